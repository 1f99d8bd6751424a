#pragma once
// Registration of the platform layer's component types (vehicle, tween, ads, analytics).

void registerPlatformComponents();
