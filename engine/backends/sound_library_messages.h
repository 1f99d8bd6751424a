#pragma once
// Routes the messages of SDL and the ALSA library into the debug log. Internal to the back ends.

namespace eng {

/// Call before SDL's audio starts; safe to call more than once.
void routeSoundLibraryMessages();

}  // namespace eng
