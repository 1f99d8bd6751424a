/*
 * Carries recorded UI events to their elements in order, and hands reported actions to a single
 * replaceable observer.
 */
#include "engine/ui/ui_events.h"

#include "engine/ui/ui.h"

namespace eng {

namespace {
UiActionObserver& observer() {
    static UiActionObserver o;
    return o;
}
}  // namespace

void setUiActionObserver(UiActionObserver o) { observer() = std::move(o); }

void notifyUiAction(const UiAction& action) {
    if (observer()) observer()(action);
}

int deliverUiEvents(const std::vector<UiEvent>& events) {
    int delivered = 0;
    for (const UiEvent& e : events) {
        // References are resolved only when their event's turn comes, since an earlier event may
        // have destroyed the element. The count tells how many elements were still there, not how
        // many accepted the action.
        if (Button* b = e.button.get()) {
            b->click();
            ++delivered;
        } else if (Slider* s = e.slider.get()) {
            s->setValue(e.value);
            ++delivered;
        } else if (HoldButton* h = e.hold.get()) {
            if (e.down)
                h->pointerDown();
            else
                h->pointerUp();
            ++delivered;
        }
    }
    return delivered;
}

}  // namespace eng
