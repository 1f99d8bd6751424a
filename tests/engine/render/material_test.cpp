/*
 * Loads materials from fixture content through the shared asset library and checks the values that
 * come out, the defaults for absent keys and how failures are reported. A bad file yields a null
 * pointer and a log line, while asking a loaded material for an unknown texture property throws.
 * The tests also hold that texture offsets are kept per property, with the unnamed accessors
 * reading and writing the main texture's, and that changing a clone leaves its source alone.
 */
#include "engine/core/log.h"
#include "engine/data/data.h"
#include "engine/render/render.h"
#include "tests/support/fixture_content.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The fixture base is constructed first, then the render components are registered, so both are
// done before a test body loads anything.
class MaterialTest : public ::testing::Test, protected testsupport::FixtureContent {
protected:
    MaterialTest() : FixtureContent("render") { registerRenderComponents(); }
};

TEST_F(MaterialTest, LoadsColourTextureAndOffset) {
    auto m = AssetLibrary::instance().load<Material>("truck_red");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->assetName(), "truck_red");
    EXPECT_FLOAT_EQ(m->color().r, 0.8f);
    EXPECT_FLOAT_EQ(m->color().g, 0.1f);
    EXPECT_EQ(m->texture(), "truck_body");
    EXPECT_FLOAT_EQ(m->textureOffset().x, 0.5f);
}

TEST_F(MaterialTest, MissingKeysTakeDefaults) {
    auto m = AssetLibrary::instance().load<Material>("plain");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), glm::vec4(1.0f));
    EXPECT_EQ(m->texture(), "");
    EXPECT_EQ(m->textureOffset(), glm::vec2(0.0f));
}

TEST_F(MaterialTest, BadValueFailsWithFileAndKey) {
    EXPECT_EQ(AssetLibrary::instance().load<Material>("bad_color"), nullptr);
    bool named = false;
    // File and key must stand in the same log line; two separate lines naming one each would not
    // pass. The index counts from zero, so [1] is the colour's second component.
    for (const auto& line : log->lines())
        named = named || (line.find("bad_color.json") != std::string::npos &&
                          line.find("`color`[1]") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(MaterialTest, CloneCopiesValuesAndIsIndependent) {
    auto m = AssetLibrary::instance().load<Material>("truck_red");
    ASSERT_NE(m, nullptr);
    auto copy = m->clone();
    EXPECT_EQ(copy->color(), m->color());
    EXPECT_EQ(copy->assetName(), "truck_red (Instance)");
    // The clone is changed only after its values were compared, so the source still reading 0.5
    // shows that the two share no offset.
    copy->setTextureOffset({1.0f, 2.0f});
    EXPECT_FLOAT_EQ(m->textureOffset().x, 0.5f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Adds nothing to the fixture; it gives the texture property tests a suite name of their own with
// the same setup.
class MaterialTexturesTest : public MaterialTest {};

TEST_F(MaterialTexturesTest, TexturePropertiesByNameWithTheirOwnOffsets) {
    auto m = AssetLibrary::instance().load<Material>("conveyor");
    ASSERT_NE(m, nullptr);
    // Comparing vectors depends on order, so the names must come back sorted, not merely be
    // present.
    EXPECT_EQ(m->textureProperties(), (std::vector<std::string>{"_DetailTex", "_MainTex", "_Mask"}));
    EXPECT_EQ(m->texture(Material::kMainTexture), "stripes");
    EXPECT_EQ(m->textureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(m->texture("_DetailTex"), "arrows");
    EXPECT_EQ(m->textureOffset("_DetailTex"), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(m->textureOffset("_Mask"), glm::vec2(0.0f));

    m->setTextureOffset("_MainTex", {3.0f, 0.0f});
    // The write went in by name and is read back without one: both forms must reach the same
    // offset, and the detail texture's must not move.
    EXPECT_EQ(m->textureOffset(), glm::vec2(3.0f, 0.0f));
    EXPECT_EQ(m->textureOffset("_DetailTex"), glm::vec2(0.0f, 0.5f));
}

TEST_F(MaterialTexturesTest, EveryMaterialHasTheMainTextureProperty) {
    Material plain;
    EXPECT_TRUE(plain.hasTexture("_MainTex"));
    plain.setTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_EQ(plain.textureOffset(), glm::vec2(0.5f, 0.0f));
}

TEST_F(MaterialTexturesTest, UnknownPropertyIsAnErrorNamingMaterialAndProperty) {
    auto m = AssetLibrary::instance().load<Material>("plain");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->hasTexture("_BumpMap"));
    // Caught by hand because the message is checked too, not just the exception's type.
    try {
        m->setTextureOffset("_BumpMap", {1.0f, 0.0f});
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "material 'plain' has no texture property '_BumpMap'");
    }
    // Differs from the main texture's name only in case, so lookup must be case-sensitive.
    EXPECT_THROW((void)m->textureOffset("_mainTex"), EngineError);
    // Asked again after the failed write, which must not have added the property.
    EXPECT_FALSE(m->hasTexture("_BumpMap"));
}

TEST_F(MaterialTexturesTest, CloneCarriesEveryPropertyIndependently) {
    auto m = AssetLibrary::instance().load<Material>("conveyor");
    ASSERT_NE(m, nullptr);
    auto copy = m->clone();
    copy->setTextureOffset("_DetailTex", {1.0f, 1.0f});
    EXPECT_EQ(copy->texture("_DetailTex"), "arrows");
    EXPECT_EQ(m->textureOffset("_DetailTex"), glm::vec2(0.0f, 0.5f));
}

TEST_F(MaterialTexturesTest, BadTextureEntryNamesFileAndProperty) {
    EXPECT_EQ(AssetLibrary::instance().load<Material>("bad_textures"), nullptr);
    bool named = false;
    // The expected text gives the whole path to the fault: the property inside the textures, then
    // its offset's second component.
    for (const auto& line : log->lines())
        named = named || (line.find("bad_textures.json") != std::string::npos &&
                          line.find("`textures`._DetailTex: `offset`[1]") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace eng
