#pragma once
// Registration of the level scene's component types (flow, set-up, mission script, truck
// look, timer, and the scripted motions of its cut-scenes).

void registerLevelComponents();
