#pragma once
// Constants the truck and its trailer share, so both brake and roll by the same rules.

namespace vehicle_constants {

inline constexpr float kGravity = 9.81f;             ///< m/s²
inline constexpr float kRollingResistance = 0.012f;  ///< share of the weight, as a brake force
inline constexpr float kHoldBrake = 0.8f;            ///< share of the weight a parked vehicle's brakes hold

}  // namespace vehicle_constants
