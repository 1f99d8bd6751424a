#pragma once
// Gives any truck body the look of the truck the player chose: when it starts it takes the
// mesh renderer of its own object as `Body` and, 0.01 s later, sets its material and shows
// the matching design object.

#include "engine/core/component.h"
#include "engine/render/render.h"

#include <vector>

class AttachMaterialChange : public eng::Component {
    ENG_COMPONENT(AttachMaterialChange)
public:
    /// One design object per truck, index MainMenu.carNumber − 1.
    std::vector<eng::Ref<eng::GameObject>> TruckDesign;
    /// One body material per truck, same index.
    std::vector<eng::Ref<eng::Material>> TruckMat;

    eng::Sequence TruckChange();

    void Start() override;
    void reflect(eng::Fields& f) override;

private:
    eng::Ref<eng::MeshRenderer> Body;
};
