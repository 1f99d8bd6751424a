#pragma once
// The text a generated file is written with: two-space indents, short lists of plain values
// on one line ([x, y, z] positions), so the files stay readable and diff well.

#include "tools/levelgen/scene_objects.h"

#include <string>

namespace levelgen {

/// `doc` as the file's text, ending in a newline.
std::string render(const json& doc);

}  // namespace levelgen
