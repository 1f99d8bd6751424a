#pragma once
// The on-screen dashboard: speed, gear and engine speed of the player's truck, as values
// and, where labels are wired, as text.

#include "engine/core/component.h"

#include <string>

namespace eng {
class Text;
}
class VehicleController;

/// Fields (all optional): `vehicle` (unset: the first VehicleController in the scene),
/// `panel` (an object shown while the component is enabled and hidden while not),
/// `speedText`, `gearText`, `rpmText` (labels written every frame: "42", "3" or "R", "1450").
class DashboardDisplay : public eng::Component {
    ENG_COMPONENT(DashboardDisplay)
public:
    eng::Ref<VehicleController> vehicle;
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> speedText;
    eng::Ref<eng::Text> gearText;
    eng::Ref<eng::Text> rpmText;

    /// Speed in whole km/h, the gear's label, engine speed rounded to 10 rpm; as of the last frame.
    int speed() const { return speed_; }
    const std::string& gear() const { return gear_; }
    int rpm() const { return rpm_; }

    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void showPanel(bool on);

    int speed_ = 0;
    std::string gear_ = "1";
    int rpm_ = 0;
    float lookUpTimer_ = 0.0f;
};
