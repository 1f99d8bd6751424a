#pragma once
// The story objects (content/levels/story.json): what the mission script switches by index
// (dummy trailers, route arrows, drop points, traffic trucks, the filling views). Level n of
// both modes lies in the same region, so one set serves both modes.

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

#include <vector>

namespace levelgen {

/// Which level's region holds each element of the mission script's arrays.
struct StoryIndex {
    static constexpr int dummyTrailerLevel[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 4};
    static constexpr int arrowLevel[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    /// [0] is never revealed: it stands far from every course.
    static constexpr int dropPointLevel[9] = {0, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr int trafficLevel[3] = {2, 4, 7};
};

/// The file's document; throws std::runtime_error when a level the story needs has no bay
/// or no traffic run.
json storyFile(const std::vector<Course>& all);

}  // namespace levelgen
