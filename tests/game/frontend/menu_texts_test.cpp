// What a new player reads in the menu: the level list names its mode, a locked level shows
// a lock picture (a badge, drawn as a padlock) beside its number, and the showroom gives
// every price and the balance in one unit: the coin sign of the price tag ("4000$").
#include "engine/ui/ui_layout.h"
#include "tests/game/frontend/menu_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::succeeded;

/// The texts of the labels and button captions the screen shows now.
std::vector<std::string> shownTexts(const eng::Engine& engine) {
    std::vector<std::string> out;
    for (const eng::UiItem& item : eng::layoutUi(engine).placed)
        if (item.kind == eng::UiItem::Kind::Label || item.kind == eng::UiItem::Kind::Button)
            out.push_back(item.text);
    return out;
}

bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct ModeCase {
    const char* mode;
    const char* title;
    const char* other;
};

TEST(MenuTexts, TheLevelListNamesItsModeAndLockedLevelsShowALockPicture) {
    for (const ModeCase& c : {ModeCase{"Outdoor", "Outdoor levels", "Indoor levels"},
                              ModeCase{"Indoor", "Indoor levels", "Outdoor levels"}}) {
        SCOPED_TRACE(c.mode);
        MenuScene s;
        s.load();
        ASSERT_TRUE(succeeded(s.press("MainMenuSelection", "play")));
        s.frame();
        ASSERT_TRUE(succeeded(s.press("truckSelection", "select")));
        s.frame();
        ASSERT_TRUE(succeeded(s.press("Modeselection", c.mode)));
        s.frame();
        const auto texts = shownTexts(s.engine);
        EXPECT_TRUE(shows(texts, c.title));
        EXPECT_FALSE(shows(texts, c.other));
        int locked = 0, open = 0;
        for (const eng::UiItem& item : eng::layoutUi(s.engine).placed) {
            if (item.kind != eng::UiItem::Kind::Button || item.id.find("Levels/Level") == std::string::npos)
                continue;
            EXPECT_EQ(item.text.find("lock"), std::string::npos) << item.text;
            (item.badge == "lock" ? locked : open) += 1;
        }
        EXPECT_EQ(open, 1);  // level 1 on a fresh store
        EXPECT_EQ(locked, 14);
    }
}

TEST(MenuTexts, TheShowroomGivesPricesAndTheBalanceInTheCoinSign) {
    MenuScene s;
    s.load();
    ASSERT_TRUE(succeeded(s.press("MainMenuSelection", "play")));
    s.frame();
    for (const char* price : {"4000$", "6000$", "25000$"}) {
        SCOPED_TRACE(price);
        ASSERT_TRUE(succeeded(s.press("CarNumberIncrease")));
        s.frame();
        const auto texts = shownTexts(s.engine);
        // The price tag and the card say the same, and no price is given in another unit.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), price), 2) << price;
        for (const std::string& t : texts) EXPECT_EQ(t.find("coins"), std::string::npos) << t;
        // The balance: caption, number and the same sign.
        EXPECT_TRUE(shows(texts, "Coins"));
        EXPECT_TRUE(shows(texts, s.coinLabel()));
        EXPECT_TRUE(shows(texts, "$"));
    }
}

}  // namespace
