/*
 * Holds the page's fixed action table in one function-local static, built on the first call and
 * shared by reference with the code that lays out, labels and checks the rows.
 */
#include "game/frontend/controls_page_rows.h"

#include "game/frontend/key_shortcuts.h"
#include "game/frontend/menu_navigation.h"
#include "platform/vehicle/vehicle_controller.h"

const std::vector<ControlsPageRow>& controlsPageRows() {
    // Kept const for the whole run because rowOf hands out pointers into it.
    static const std::vector<ControlsPageRow> rows = {
        {VehicleActions::kSteerLeft, "Steer left", 0},
        {VehicleActions::kSteerRight, "Steer right", 0},
        {VehicleActions::kGas, "Gas", 0},
        {VehicleActions::kBrake, "Brake", 0},
        {VehicleActions::kHandbrake, "Hand brake", 0},
        {kHornAction, "Horn", 0},
        {kPauseAction, "Pause", 0},
        {MenuNavigation::kUp, "Menu up", 1},
        {MenuNavigation::kDown, "Menu down", 1},
        {MenuNavigation::kLeft, "Menu left", 1},
        {MenuNavigation::kRight, "Menu right", 1},
        {MenuNavigation::kPress, "Select", 1},
        {MenuNavigation::kBack, "Back", 1},
    };
    return rows;
}
