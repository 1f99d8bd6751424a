/*
 * Converts the ad networks' current screen into boxes for the window to draw over the game's UI.
 * adOverlayOf reads the network simulation and the facade's loading panel, has layoutAdOverlay
 * place the boxes, and passes the result to toUiOverlay, which adds colours, text scales and click
 * ids. Nothing is kept here between calls.
 */
#include "app/desktop/ad_overlay_view.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/monetization/my_pkg_manager.h"
#include "platform/ads/ad_network_simulation.h"

#include <optional>
#include <string>
#include <utility>

namespace app {

namespace {

const glm::vec4 kBannerFill{0.96f, 0.85f, 0.30f, 0.97f};
const glm::vec4 kBannerBorder{0.35f, 0.25f, 0.05f, 1.0f};
const glm::vec4 kDarkText{0.12f, 0.10f, 0.05f, 1.0f};
const glm::vec4 kFullScreenFill{0.06f, 0.07f, 0.12f, 0.97f};
const glm::vec4 kButtonFill{0.85f, 0.22f, 0.20f, 1.0f};
const glm::vec4 kLoadingFill{0.10f, 0.11f, 0.16f, 1.0f};
const glm::vec4 kLoadingBorder{1.0f, 1.0f, 1.0f, 0.35f};
const glm::vec4 kWhite{1.0f};

eng::CanvasRect rectOf(const ads::AdOverlayBox& b) { return {b.min, b.max}; }

}  // namespace

eng::UiOverlay toUiOverlay(const ads::AdOverlay& overlay) {
    eng::UiOverlay out;
    out.blocksInput = overlay.blocksInput;
    for (const auto& c : overlay.covered) out.keepClear.push_back(rectOf(c));
    for (const auto& b : overlay.boxes) {
        eng::OverlayBox box;
        box.rect = rectOf(b);
        box.text = b.text;
        // A case sets only some of the fields; the rest keep the defaults of a new OverlayBox.
        switch (b.role) {
            case ads::AdOverlayBox::Role::Banner:
                box.fill = kBannerFill;
                box.border = kBannerBorder;
                box.textColor = kDarkText;
                break;
            case ads::AdOverlayBox::Role::Loading:
                box.fill = kLoadingFill;
                box.border = kLoadingBorder;
                box.textScale = 1.6f;
                break;
            case ads::AdOverlayBox::Role::FullScreen: box.fill = kFullScreenFill; break;
            // A caption that starts at y 299 gets scale 1.6, one at y 300 gets 1.0.
            case ads::AdOverlayBox::Role::Caption: box.textScale = b.min.y < 300 ? 1.6f : 1.0f; break;
            case ads::AdOverlayBox::Role::Countdown: box.textScale = 1.4f; break;
            case ads::AdOverlayBox::Role::Button:
                box.fill = kButtonFill;
                box.textColor = kWhite;
                // The action's number serves as the click id, so a click can be turned back into
                // its action; no other role sets one.
                box.clickId = static_cast<int>(b.action);
                break;
        }
        out.boxes.push_back(std::move(box));
    }
    return out;
}

namespace {

/// The facade's loading panel while it is up; null while it is not.
eng::GameObject* loadingPanel() {
    const auto* facade = VelornMonetization::MyPkgManager::Instance.get();
    eng::GameObject* panel = facade ? facade->loadingAds.get() : nullptr;
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

eng::UiOverlay adOverlayOf(const eng::Engine& engine) {
    const auto* network = engine.system<ads::AdNetworkSimulation>();
    if (!network) return {};
    // The loading panel is drawn by the overlay, in the place it finds for it, and not a
    // second time by the UI where the scene put it.
    eng::GameObject* panel = loadingPanel();
    std::optional<std::string> text;
    if (panel) {
        const auto* label = panel->getComponentInChildren<eng::Text>();
        // An empty string still tells the layout that the panel is up, just without a label; no
        // value at all means it is not up.
        text = label ? label->text() : std::string();
    }
    eng::UiOverlay out =
        toUiOverlay(ads::layoutAdOverlay(network->screen(), network->fullScreenSeconds(), text));
    // The same pointer decides the text and this entry, so the panel is listed only when the
    // layout was given its text.
    if (panel) out.drawnHere.emplace_back(panel);
    return out;
}

}  // namespace app
