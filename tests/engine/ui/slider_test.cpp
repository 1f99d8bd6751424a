/*
 * Moves a slider and checks the value it keeps and the calls it makes. setValue clamps to the
 * range, stores the result and passes it to the bound operation of the fixture's Receiver; it
 * returns false when the value is refused or the call fails. The stored value and the call are
 * separate outcomes: the call can fail, or be left out with setValueWithoutNotify, and the value
 * still changes.
 */
#include "engine/ui/ui.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

using testing::Receiver;
using testing::UiTest;

class SliderTest : public UiTest {
protected:
    SliderTest() {
        GameObject& controller = engine.createObject("Controller");
        receiver = &controller.addComponent<Receiver>();
        sliderObject = &engine.createObject("Music");
        slider = &sliderObject->addComponent<Slider>();
        // No argument is bound, since the slider passes its own value.
        slider->bind(&controller, "Receiver", "SetVolume");
    }

    GameObject* sliderObject = nullptr;
    Receiver* receiver = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, SetValueClampsStoresAndCallsBoundOperation) {
    struct Case {
        float min, max, value, stored;
    };
    // For {4, 2, 5} the range becomes 2..4 and 5 is clamped to 4; infinity clamps to the maximum
    // like any large number.
    const Case cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 1, 1.5f, 1.0f}, {0, 1, -2.0f, 0.0f},
        {2, 4, 3.0f, 3.0f},   {2, 4, 0.0f, 2.0f}, {0, 1, std::numeric_limits<float>::infinity(), 1.0f},
        {4, 2, 5.0f, 4.0f},  // a range given backwards is put in order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " <- " << c.value);
        // Cleared before setRange, so the single expected call also shows that changing the range
        // does not notify.
        receiver->calls.clear();
        slider->setRange(c.min, c.max);
        EXPECT_TRUE(slider->setValue(c.value));
        EXPECT_FLOAT_EQ(slider->value(), c.stored);
        EXPECT_EQ(receiver->calls, std::vector<std::string>{fmt::format("SetVolume {}", c.stored)});
    }
}

TEST_F(SliderTest, EveryMoveNotifiesEvenWithoutChange) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(SliderTest, NanIsIgnoredAndLogged) {
    slider->setValue(0.75f);
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to be
    // refused before the store.
    EXPECT_FALSE(slider->setValue(std::nanf("")));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The one call comes from the 0.75 above.
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_TRUE(logged({"Slider on /Music", "not a number"}));
}

TEST_F(SliderTest, WithoutNotifyStoresOnly) {
    // A new slider runs from 0 to 1, so 3 is still clamped to 1.
    slider->setValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(SliderTest, OperationWithoutArgumentIsCalled) {
    slider->bind(&receiver->gameObject(), "Receiver", "Pause");
    EXPECT_TRUE(slider->setValue(0.1f));
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Pause"});
}

TEST_F(SliderTest, StringOperationIsAnErrorNamingSlider) {
    slider->bind(&receiver->gameObject(), "Receiver", "Select");
    EXPECT_FALSE(slider->setValue(0.1f));
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_TRUE(logged({"Error in Slider on /Music (Receiver.Select)", "takes a string"}));
    // The value is still stored: the slider moved, only the call failed.
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
}

TEST_F(SliderTest, ErrorInOperationIsLoggedAndNextMoveWorks) {
    slider->bind(&receiver->gameObject(), "Receiver", "Broken");
    EXPECT_FALSE(slider->setValue(0.3f));
    EXPECT_TRUE(logged({"Error in Slider on /Music (Receiver.Broken): null reference"}));
    slider->bind(&receiver->gameObject(), "Receiver", "SetVolume");
    EXPECT_TRUE(slider->setValue(0.4f));
    EXPECT_EQ(receiver->calls.back(), "SetVolume 0.4");
}

TEST_F(SliderTest, SlidableNeedsActiveEnabledInteractable) {
    EXPECT_TRUE(slider->slidable());
    slider->setInteractable(false);
    EXPECT_FALSE(slider->slidable());
    // Restored first, so the inactive object is the sole reason for the next refusal.
    slider->setInteractable(true);
    sliderObject->setActive(false);
    EXPECT_FALSE(slider->slidable());
}

TEST_F(SliderTest, ReflectsFieldsInDeclaredOrder) {
    const Fields f = reflectFields(*slider);
    std::vector<std::string> names;
    for (auto& info : f.fields()) names.push_back(info.name);
    EXPECT_EQ(names, (std::vector<std::string>{"value", "minValue", "maxValue", "interactable", "target",
                                               "component", "operation"}));
    EXPECT_FLOAT_EQ(slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
}

}  // namespace
}  // namespace eng
