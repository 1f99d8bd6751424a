#pragma once
// Checked access to the scene arrays of the level scripts: an index past the end of an
// array is a scene mistake that raises the engine's error (naming the field), which ends
// only the step that needed it, never undefined behaviour.

#include "engine/core/object.h"

#include <fmt/format.h>

#include <cstddef>
#include <vector>

namespace level_detail {

template <typename T>
T& element(const std::vector<eng::Ref<T>>& array, size_t index, const char* field) {
    if (index >= array.size())
        throw eng::EngineError(
            fmt::format("`{}`[{}] is past the end of the array ({} elements)", field, index, array.size()));
    return *array[index];
}

}  // namespace level_detail
