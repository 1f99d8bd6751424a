#pragma once
// Checks of an `eng::Status` or `eng::Result` in tests: `ASSERT_TRUE(succeeded(r))` passes
// when it holds no failure, and otherwise prints why it failed.

#include "engine/core/result.h"

#include <gtest/gtest.h>

namespace testsupport {

template <class T>
::testing::AssertionResult succeeded(const eng::Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.error();
}

}  // namespace testsupport
