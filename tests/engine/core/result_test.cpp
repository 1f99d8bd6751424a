/*
 * Tests a result type that holds either a value or the reason for a failure, and a status that
 * holds success or a reason. A small parser supplies both outcomes to the first tests: digits give
 * an int, while other text, the empty string included, gives a failure that quotes its input.
 */
#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

[[nodiscard]] eng::Result<int> parsePositive(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return eng::fail("'" + text + "' is not a positive number");
    // Only digits get this far, so stoi cannot stop early at a stray character.
    return std::stoi(text);
}

TEST(ResultTest, HoldsTheValueOrTheReason) {
    auto good = parsePositive("42");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 42);
    EXPECT_EQ(good.error(), "");

    auto bad = parsePositive("4x");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "'4x' is not a positive number");
    EXPECT_EQ(bad.valueOr(7), 7);
}

TEST(ResultTest, ReadingTheValueOfAFailureRaisesWithItsReason) {
    auto bad = parsePositive("");
    try {
        const int value = bad.value();
        FAIL() << "value() of a failure returned " << value;
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no value: '' is not a positive number");
    }
}

TEST(ResultTest, CarriesMoveOnlyValues) {
    eng::Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
    // Calling value() on an rvalue moves the pointer out, as a unique_ptr cannot be copied.
    std::unique_ptr<int> p = std::move(r).value();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 5);
}

TEST(ResultTest, StatusIsSuccessUnlessFailed) {
    eng::Status done = eng::ok();
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(done.error(), "");
    eng::Status failed = eng::fail("disk full");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "disk full");
    // A failure with an empty text is still a failure, unlike an empty error string.
    EXPECT_FALSE(eng::Status(eng::fail("")).ok());
}

}  // namespace
