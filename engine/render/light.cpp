/*
 * Maps a light's type text, a field exposed through `reflect`, to the enum. The match is exact, so
 * "spot" lights as Point, as other unknown text does; `Awake` logs a warning for it and leaves the
 * text unchanged.
 */
#include "engine/core/log.h"
#include "engine/render/render.h"

namespace eng {

Light::Type Light::type() const {
    if (type_ == "Directional") return Type::Directional;
    if (type_ == "Spot") return Type::Spot;
    return Type::Point;
}

void Light::Awake() {
    if (type_ != "Directional" && type_ != "Spot" && type_ != "Point")
        logWarning("Light on {}: unknown type '{}', lighting as \"Point\"", gameObject().path(), type_);
}

void Light::reflect(Fields& f) {
    f.field("lightType", type_);
    f.field("color", color_);
    f.field("intensity", intensity_);
    f.field("range", range_);
    f.field("spotAngle", spotAngle_);
}

}  // namespace eng
