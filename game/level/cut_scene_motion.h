#pragma once
// A short scripted move for cut-scenes, filling views and traffic runs: each time the
// component becomes enabled and active it carries its target (its own object when unset)
// along `points` over `duration` seconds of scaled time, at an even speed along the path,
// turned to face the way it goes when `faceMotion` is set. At the end it stays at the last
// point. Points are local positions in the target's parent space.

#include "engine/core/component.h"
#include "engine/core/time.h"

#include <glm/glm.hpp>

#include <vector>

class CutSceneMotion : public eng::Component {
    ENG_COMPONENT(CutSceneMotion)
public:
    /// The object moved; unset: this component's own object.
    eng::Ref<eng::GameObject> target;
    /// The path, at least two points (fewer: the target only jumps to the single point).
    std::vector<glm::vec3> points;
    /// Seconds from the first point to the last; 0 or less jumps to the end.
    float duration = 5.0f;
    /// Turn the target about the vertical axis to face along the path.
    bool faceMotion = true;

    /// Fraction of the path covered, 0 to 1.
    float progress() const;
    /// The point at fraction `s` (0 to 1) of the path length.
    glm::vec3 pointAt(float s) const;

    void OnEnable() override;
    void Update() override;
    void reflect(eng::Fields& f) override;

private:
    void place(float s);
    eng::GameObject& moved() const;

    eng::Ticks elapsed_ = 0;
};
