/*
 * Checks how a mesh renderer chooses between a material shared with others and an instance of its
 * own. Changes to the shared material show on both renderers until one calls material(), which
 * clones it for that renderer alone. Assigning another material, by setter or by reflected field,
 * makes the instance obsolete. Both renderers start on the same red material.
 */
#include "engine/core/core.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() {
        registerRenderComponents();
        red->setColor({1, 0, 0, 1});
        blue->setColor({0, 0, 1, 1});
        a = &engine.createObject("A").addComponent<MeshRenderer>();
        b = &engine.createObject("B").addComponent<MeshRenderer>();
        a->setSharedMaterial(red.get());
        b->setSharedMaterial(red.get());
    }
    Engine engine;
    // The fixture keeps the materials alive through these pointers and hands the renderers plain
    // ones.
    std::shared_ptr<Material> red = std::make_shared<Material>();
    std::shared_ptr<Material> blue = std::make_shared<Material>();
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(MeshRendererTest, SharedMaterialChangeShowsOnEveryUser) {
    red->setColor({0, 1, 0, 1});
    EXPECT_EQ(a->renderedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b->renderedMaterial()->color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(MeshRendererTest, FirstWriteThroughMaterialMakesOwnInstance) {
    EXPECT_FALSE(a->hasInstanceMaterial());
    // The call to material() makes the clone, before the offset is written, so even a read through
    // it leaves an instance behind.
    a->material().setTextureOffset({0.25f, 0.0f});
    EXPECT_TRUE(a->hasInstanceMaterial());
    EXPECT_EQ(a->renderedMaterial()->textureOffset(), glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(b->renderedMaterial()->textureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(red->textureOffset(), glm::vec2(0.0f));
    // Later writes reuse the same instance.
    Material* first = &a->material();
    EXPECT_EQ(&a->material(), first);
    // The shared reference still points to the original; the instance is kept beside it.
    EXPECT_EQ(a->sharedMaterial(), red.get());
}

TEST_F(MeshRendererTest, AssigningAMaterialDropsTheInstance) {
    a->material().setColor({0, 0, 0, 1});
    a->setMaterial(blue.get());
    EXPECT_FALSE(a->hasInstanceMaterial());
    EXPECT_EQ(a->sharedMaterial(), blue.get());
    // The same pointer, not a clone: blue is rendered directly until material() is called again.
    EXPECT_EQ(a->renderedMaterial(), blue.get());
}

TEST_F(MeshRendererTest, FieldWriteOfAnotherMaterialInvalidatesTheInstance) {
    a->material().setColor({0, 0, 0, 1});
    Fields fields = reflectFields(*a);
    // This write goes through the reflected reference and not through setMaterial, yet the black
    // instance made from red must no longer be used.
    auto* ref = static_cast<RefBase*>(fields.findField("material")->at(0));
    ref->assign(blue.get());
    EXPECT_EQ(a->renderedMaterial(), blue.get());
    // A new instance is cloned from blue here, so its colour is blue's and not the old black.
    EXPECT_EQ(a->material().color(), blue->color());
}

// There is nothing to clone, so material() throws, while renderedMaterial() just returns null.
TEST_F(MeshRendererTest, InstanceWithoutMaterialIsANullReference) {
    a->setSharedMaterial(nullptr);
    EXPECT_THROW(a->material(), NullReference);
    EXPECT_EQ(a->renderedMaterial(), nullptr);
}

TEST_F(MeshRendererTest, CopyKeepsSharedMaterialButNotTheInstance) {
    a->material().setColor({0, 0, 0, 1});
    GameObject& copy = engine.instantiate(a->gameObject());
    auto* r = copy.getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // The copy starts from red even though its source was rendering a black instance.
    EXPECT_EQ(r->sharedMaterial(), red.get());
    EXPECT_FALSE(r->hasInstanceMaterial());
}

}  // namespace
}  // namespace eng
