/*
 * Builds a frame's drawable description of the UI by walking the object tree depth first from each
 * root. On the way down the walk carries whether an ancestor had a position and which group is
 * open, and these decide whether an element's item lands in the placed list or in a group.
 * Controls absorb their caption, badges and hold buttons into one item, and images become boxes
 * that refer to later placed items by index. Groups are collected inside the walker and reach the
 * layout only when finish() runs after the last root.
 */
#include "engine/ui/ui_layout.h"

#include "engine/ui/notices.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>

namespace eng {

namespace {

// Null stands for both a missing and a disabled component. The object's own activity is not tested
// here, so callers check activeInHierarchy separately.
template <typename T>
T* live(const GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The comparison is exact and includes z: a local position of (0, 0, 0.001) already counts as a
// position.
bool atOwnPosition(const GameObject& o) { return o.transform().localPosition() == glm::vec3(0.0f); }

/// A child that is a caption of its parent control: a text at the control's own position.
bool isCaption(const GameObject& child) {
    return child.activeInHierarchy() && atOwnPosition(child) && live<Text>(child) && !live<Button>(child) &&
           !live<Slider>(child);
}

/// A child that is a small picture on its parent button: an image with nothing else on it.
bool isBadge(const GameObject& child) {
    return child.activeInHierarchy() && live<Image>(child) && !live<Text>(child) && !live<Button>(child) &&
           child.childCount() == 0;
}

// The first caption child wins even when its text is empty, so the object's name is used only when
// there is neither such a child nor an enabled text on the object.
std::string caption(const GameObject& o) {
    for (GameObject* child : o.children())
        if (isCaption(*child)) return live<Text>(*child)->text();
    if (Text* own = live<Text>(o)) return own->text();
    return o.name();
}

class Walker {
public:
    Walker(UiLayout& out, const std::vector<Ref<GameObject>>& leaveOut) : out_(out), leaveOut_(leaveOut) {}

    // visit() does not test activity itself; this check and the one in its child loop do it before
    // each descent.
    void root(GameObject& root) {
        if (!root.activeInHierarchy()) return;
        visit(root, false, nullptr);
    }

    /// Hands the groups that show something to the layout.
    void finish() {
        // An unplaced image goes to the placed list, so a group whose objects hold nothing but
        // images ends up empty and is dropped here.
        for (UiGroup& g : groups_)
            if (!g.items.empty()) out_.groups.push_back(std::move(g));
        groups_.clear();
    }

private:
    void visit(GameObject& o, bool parentPlaced, UiGroup* group) {
        // Returning here also leaves out everything below the object, since its children are
        // reached only through this call. A destroyed reference yields null and matches nothing.
        for (const Ref<GameObject>& left : leaveOut_)
            if (left.get() == &o) return;
        // Placement is inherited: a label at local zero under a moved parent is still placed.
        const bool placed = parentPlaced || !atOwnPosition(o);
        // Only a direct child of a root opens a group; deeper objects receive it through the
        // parameter. With Canvas/Menu/Row/Play all at zero, Play lands in the group "Menu".
        if (!group && !placed && o.parent() && !o.parent()->parent()) group = groupFor(o);
        // A root's own unplaced elements get a group of their own; its children make theirs.
        UiGroup* own = group;
        if (!placed && !o.parent() && hasOwnElement(o)) own = groupFor(o);
        // The last fallback is reached only by an unplaced root without an element of its own,
        // which adds nothing through this reference.
        std::vector<UiItem>& items = placed ? out_.placed : (own ? own->items : out_.placed);

        bool control = false;
        Button* b = live<Button>(o);
        // The slider test keeps an object with both a slider and a hold button for the slider
        // branch below; without it the object would become a button item.
        if (b || (!live<Slider>(o) && hasHold(o))) {
            UiItem item = base(o, UiItem::Kind::Button, "button");
            item.text = caption(o);
            for (GameObject* child : o.children())
                if (isBadge(*child))
                    item.badge += (item.badge.empty() ? "" : " ") + badgeName(*live<Image>(*child));
            addHolds(o, item);
            // This must follow addHolds, which sets item.enabled from the holds. With no holds
            // item.enabled is still its default of true, so the emptiness check keeps an
            // unclickable button from showing as enabled.
            if (b) item.enabled = b->clickable() || (!item.holds.empty() && item.enabled);
            item.button = b;
            item.focused = b && b == UiFocus::get();
            items.push_back(std::move(item));
            control = true;
        } else if (Slider* s = live<Slider>(o)) {
            UiItem item = base(o, UiItem::Kind::Slider, "slider");
            item.text = caption(o);
            item.enabled = s->slidable();
            item.slider = s;
            item.value = s->value();
            item.minValue = s->minValue();
            item.maxValue = s->maxValue();
            addHolds(o, item);
            items.push_back(std::move(item));
            control = true;
        } else if (Text* t = live<Text>(o); t && !t->text().empty()) {
            UiItem item = base(o, UiItem::Kind::Label, "label");
            item.text = t->text();
            items.push_back(std::move(item));
        }

        // A backdrop image frames what is placed inside it; only placed items have a place.
        std::vector<UiItem>& framed = out_.placed;
        // An index rather than a pointer, because visiting the children appends to the same vector
        // and may reallocate it. SIZE_MAX means that this object made no box.
        size_t box = SIZE_MAX;
        if (Image* image = live<Image>(o); image && !control) {
            box = framed.size();
            UiItem item = base(o, UiItem::Kind::Box, "box");
            item.color = image->color();
            item.centred = !placed;
            framed.push_back(std::move(item));
        }
        for (GameObject* child : o.children()) {
            if (!child->activeInHierarchy()) continue;
            // Their text and names are already in the control's item, so visiting them would show
            // them twice.
            if (control && (isCaption(*child) || isBadge(*child))) continue;
            visit(*child, placed, group);
        }
        // Everything the children placed now sits directly after the box: a box at index 4
        // followed by three items gets first 5 and last 8. An empty box is the last element, so
        // erasing it shifts no index held by another box.
        if (box != SIZE_MAX) {
            framed[box].first = box + 1;
            framed[box].last = framed.size();
            // Nothing to frame: no box.
            if (framed[box].first == framed[box].last) framed.erase(framed.begin() + static_cast<long>(box));
        }
    }

    UiItem base(const GameObject& o, UiItem::Kind kind, const char* what) const {
        UiItem item;
        item.kind = kind;
        item.id = o.path() + "#" + what;
        const glm::vec3 p = o.transform().position();
        item.position = {p.x, p.y};
        const glm::vec3 s = o.transform().lossyScale();
        // The sign is dropped, so a mirrored object keeps its size: -2 gives 2, 0.1 gives 0.25 and
        // 20 gives 8. A value that is not finite gives 1.
        auto factor = [](float v) { return std::isfinite(v) ? std::clamp(std::abs(v), 0.25f, 8.0f) : 1.0f; };
        item.scale = {factor(s.x), factor(s.y)};
        return item;
    }

    static bool hasHold(const GameObject& o) {
        for (HoldButton* h : o.getComponents<HoldButton>())
            if (h->enabled()) return true;
        return false;
    }

    /// The object's enabled hold buttons on `item`. A hold-only item is usable while any
    /// of them can be held (or one is still held, so the pointer can let it go).
    static void addHolds(const GameObject& o, UiItem& item) {
        bool usable = false;
        for (HoldButton* h : o.getComponents<HoldButton>()) {
            if (!h->enabled()) continue;
            item.holds.emplace_back(h);
            item.held = item.held || h->held();
            usable = usable || h->holdable() || h->held();
        }
        // Without an enabled hold button the item keeps the enabled state it came with.
        if (!item.holds.empty()) item.enabled = usable;
    }

    static std::string badgeName(const Image& image) {
        // The file name without folder or extension: "icons/lock.png" gives "lock".
        const std::string stem = std::filesystem::path(image.sprite()).stem().string();
        return stem.empty() ? "image" : stem;
    }

    UiGroup* groupFor(GameObject& o) {
        groups_.push_back(UiGroup{o.name(), hasPanel(o), {}});
        return &groups_.back();
    }

    static bool hasOwnElement(const GameObject& o) {
        return live<Button>(o) || live<Slider>(o) || live<Text>(o) || hasHold(o);
    }

    static bool hasPanel(const GameObject& o) {
        if (live<Panel>(o) && o.activeInHierarchy()) return true;
        for (GameObject* child : o.children())
            if (child->activeInHierarchy() && hasPanel(*child)) return true;
        return false;
    }

    // Both references are borrowed and must outlive the walker.
    UiLayout& out_;
    const std::vector<Ref<GameObject>>& leaveOut_;
    // A deque keeps the groups in place while later ones are added during the walk.
    std::deque<UiGroup> groups_;
};

}  // namespace

namespace {
Ref<Button>& focusedButton() {
    static Ref<Button> focus;
    return focus;
}
}  // namespace

void UiFocus::set(Button* button) { focusedButton() = button; }

Button* UiFocus::get() { return focusedButton().get(); }

UiLayout layoutUi(const Engine& engine, const std::vector<Ref<GameObject>>& leaveOut) {
    UiLayout layout;
    Walker walker(layout, leaveOut);
    for (GameObject* root : engine.roots()) walker.root(*root);
    walker.finish();
    layout.notices = Notices::visible(engine.unscaledTimeTicks());
    return layout;
}

}  // namespace eng
