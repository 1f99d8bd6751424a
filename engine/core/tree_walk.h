#pragma once
// Pre-order walks of an object and its live children, for the engine's own read-only passes
// over a scene (destroyed children are skipped; the callback must not change the tree).

#include "engine/core/game_object.h"

namespace eng::detail {

/// Calls `fn` on `root`, then on each child's subtree in order.
template <typename Fn>
void walkTree(GameObject& root, Fn&& fn) {
    fn(root);
    root.forEachChild([&](GameObject& c) { walkTree(c, fn); });
}

/// As walkTree, over the objects active in hierarchy only: an inactive object's subtree is
/// skipped whole, so no object looks up its ancestors.
template <typename Fn>
void walkActiveTree(GameObject& root, Fn&& fn) {
    if (!root.activeInHierarchy()) return;
    auto walk = [&](auto& self, GameObject& o) -> void {
        fn(o);
        o.forEachChild([&](GameObject& c) {
            if (c.activeSelf()) self(self, c);
        });
    };
    walk(walk, root);
}

}  // namespace eng::detail
