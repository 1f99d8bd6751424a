/*
 * Polls a VehicleController each frame, caches rounded readings for the getters and copies them
 * into the labels that are wired. While no vehicle is known it searches the scene at intervals and
 * keeps the one it finds. Enabling and disabling the component switches the panel object along
 * with it.
 */
#include "platform/vehicle/dashboard_display.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

namespace {
constexpr float kLookUpInterval = 0.5f;
}

void DashboardDisplay::reflect(eng::Fields& f) {
    f.field("vehicle", vehicle)
        .field("panel", panel)
        .field("speedText", speedText)
        .field("gearText", gearText)
        .field("rpmText", rpmText);
}

void DashboardDisplay::showPanel(bool on) {
    eng::GameObject* p = panel.get();
    if (!p) return;
    for (const eng::GameObject* o = &gameObject(); o; o = o->parent())
        if (o == p) return;  // never switch itself off
    p->setActive(on);
}

void DashboardDisplay::OnEnable() { showPanel(true); }

void DashboardDisplay::OnDisable() { showPanel(false); }

void DashboardDisplay::Update() {
    VehicleController* vc = vehicle.get();
    if (!vc) {
        // The timer starts at 0, so the first frame searches at once; unscaled time keeps the
        // retries going at time scale 0.
        lookUpTimer_ -= eng::Time::unscaledDeltaTime();
        if (lookUpTimer_ > 0.0f) return;
        lookUpTimer_ = kLookUpInterval;
        vc = eng::Engine::current().findObjectOfType<VehicleController>();
        if (!vc) return;
        vehicle = vc;
    }
    speed_ = static_cast<int>(std::lround(vc->speedKmh()));
    gear_ = vc->gearLabel();
    // 1447 rpm becomes 144.7, then 145, then 1450.
    rpm_ = static_cast<int>(std::lround(vc->rpm() / 10.0f)) * 10;
    if (eng::Text* t = speedText.get()) t->setText(std::to_string(speed_));
    if (eng::Text* t = gearText.get()) t->setText(gear_);
    if (eng::Text* t = rpmText.get()) t->setText(std::to_string(rpm_));
}
