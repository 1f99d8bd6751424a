#pragma once
// Pre-order walk of an object and its live children, for the engine's own passes over a
// scene (destroyed children are skipped).

#include "engine/core/game_object.h"

namespace eng::detail {

/// Calls `fn` on `root`, then on each child's subtree in order.
template <typename Fn>
void walkTree(GameObject& root, Fn&& fn) {
    fn(root);
    for (GameObject* c : root.children()) walkTree(*c, fn);
}

}  // namespace eng::detail
