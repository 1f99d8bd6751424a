/*
 * Exposes a label's string to reflection as its single field, `text`.
 */
#include "engine/ui/ui.h"

namespace eng {

void Text::reflect(Fields& f) { f.field("text", text_); }

}  // namespace eng
