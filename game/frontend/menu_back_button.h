#pragma once
// Marks a button as the Back button of the panel it is on: the menus' "MenuBack" action
// (Backspace, the controller's B) clicks the one on screen (menu_navigation.h). Placed on the
// menu's Back buttons in the scene file, and on the Controls page's own. It has no fields.

#include "engine/core/component.h"

class MenuBackButton final : public eng::Component {
    ENG_COMPONENT(MenuBackButton)
};
