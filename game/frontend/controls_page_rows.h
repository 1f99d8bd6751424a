#pragma once
// The actions the Controls page lists, in its order, with the names the player reads and the
// group each belongs to (driving, or the menus).

#include <vector>

/// One row of the page: an action and the name the player reads.
struct ControlsPageRow {
    const char* action;
    const char* label;
    int group;  ///< 0 driving, 1 menus: controls are in conflict only within a group
};

/// The rows in the order the page lists them (the index of `keyLabels` and `padLabels`).
const std::vector<ControlsPageRow>& controlsPageRows();
