#pragma once
// The values that pass from the menu scene to the level scene. They live for the whole
// run, survive scene loads and are not persisted; at process start they are 0.
//
// The menu class exposes them as `MainMenu::levelNo`, `MainMenu::mode` and
// `MainMenu::carNumber` (references to these), and they are bound by those names for the
// command line, scripts and state dumps. The level scene reads them here, so it does not
// depend on the menu component.

struct HandOver {
    /// The level number within the chosen mode, 1 to 15. The menu sets 1 each time it starts.
    static inline int levelNo = 0;
    /// The chosen mode: 1 "Outdoor", 2 "Indoor"; 0 until a mode has been chosen in this run.
    static inline int mode = 0;
    /// The showroom position of the chosen truck, 1 to 4. The menu sets 1 each time it starts.
    static inline int carNumber = 0;
};
