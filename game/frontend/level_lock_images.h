#pragma once
// Opens the level buttons that the stored progress allows, once, when the menu scene
// starts: for progress p, the buttons of levels 2 to p lose their lock image and become
// interactable. The level-1 buttons are in no array (always open), and this component
// never locks a button: the scene starts every listed button locked.

#include "engine/core/component.h"

#include <vector>

class LevelLockImages : public eng::Component {
    ENG_COMPONENT(LevelLockImages)
public:
    /// The level buttons of mode 1 from level 2 upward: element k belongs to level k + 2.
    /// Each carries a button.
    std::vector<eng::Ref<eng::GameObject>> LevelButton;
    /// The same for mode 2.
    std::vector<eng::Ref<eng::GameObject>> LevelButtonTwo;
    /// The lock images of mode 1; element k lies on the button of level k + 2.
    std::vector<eng::Ref<eng::GameObject>> LockImage;
    /// The same for mode 2.
    std::vector<eng::Ref<eng::GameObject>> LockImageTwo;

    /// Progress can open levels 2 to 10, so each array needs at least 9 elements.
    static constexpr size_t kMinButtons = 9;

    void reflect(eng::Fields& f) override;
    void Start() override;

private:
    void unlock(int p);
    void unlock1(int q);
    static void open(std::vector<eng::Ref<eng::GameObject>>& buttons,
                     std::vector<eng::Ref<eng::GameObject>>& locks, int progress);
};
