#pragma once
// Binds the hand-over values by their names ("MainMenu.levelNo", "MainMenu.mode",
// "MainMenu.carNumber", "MyGlobalValues.rewardType"), so the command line, scripts and
// state dumps can read and set them.

void bindHandOverStatics();
