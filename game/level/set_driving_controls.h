#pragma once
// Hands the truck to the driver or takes it away, always with these five steps in this
// order and the same value:
//   1. the DashboardDisplay on GamePlay::Instance->DrivingCanvas enabled or disabled;
//   2. the MobileButtons on that canvas enabled or disabled;
//   3. the view camera of the driving camera (the first child of the first child of
//      TruckLoad::Instance->Cam) enabled or disabled;
//   4. the VehicleController of PlayerCollisionControl::Instance->Player: canControl = on;
//   5. GamePlay::Instance->ControlBtns activated or deactivated.
// A missing piece raises the engine's null-reference error at the step that needs it; the
// steps before it have taken effect.

void SetDrivingControls(bool on);
