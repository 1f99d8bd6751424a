#pragma once
// The mode 1 scenery under /Environment (content/levels/environment.json): rows of trees
// beside each course and a hill beyond it.

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

#include <vector>

namespace levelgen {

json environmentFile(const std::vector<Course>& all);

}  // namespace levelgen
