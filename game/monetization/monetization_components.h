#pragma once
// Registration of the ad layer's component types and its configuration asset type.

void registerMonetizationComponents();
