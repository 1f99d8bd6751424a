#pragma once
// Loads the active scene again at the start of the next frame: by its build index, or by
// its file path when it was opened from a file (not in the build list).

void reloadActiveScene();
