/*
 * Limits the image's fill amount to 0 to 1.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::setFillAmount(float amount) {
    // `std::clamp` would let NaN through, so the old amount is kept.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::reflect(Fields& f) {
    f.field("sprite", sprite_);
    f.field("color", color_);
    f.field("fillAmount", fillAmount_);
}

}  // namespace eng
