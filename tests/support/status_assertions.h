#pragma once
// Checks of an `eng::Status` or `eng::Result` in tests: `ASSERT_TRUE(succeeded(r))` passes
// when it holds no failure, and otherwise prints why it failed; `failed(r)` passes when it
// holds one, and `failedWith(r, why)` when it holds exactly that one.

#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

template <class T>
::testing::AssertionResult succeeded(const eng::Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.error();
}

template <class T>
::testing::AssertionResult failed(const eng::Result<T>& result) {
    if (!result) return ::testing::AssertionSuccess() << "failed: " << result.error();
    return ::testing::AssertionFailure() << "succeeded";
}

template <class T>
::testing::AssertionResult failedWith(const eng::Result<T>& result, const std::string& why) {
    if (result) return ::testing::AssertionFailure() << "succeeded, expected to fail with: " << why;
    if (result.error() == why) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed with: " << result.error() << "\n  expected: " << why;
}

}  // namespace testsupport
