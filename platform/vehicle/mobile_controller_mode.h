#pragma once
// The global input mode of the on-screen driving controls: arrow buttons or a steering
// wheel. It lives for the whole run (scene loads keep it); `MobileButtons` shows the
// controls of the mode in force.

/// TouchScreen (0): gas, brake and the left and right arrow buttons. SteeringWheel (2): gas,
/// brake and a steering wheel. The value is also the named static "MobileControllerMode.mode".
class MobileControllerMode {
public:
    enum Mode { TouchScreen = 0, SteeringWheel = 2 };

    static Mode current();
    /// Any other value counts as TouchScreen.
    static void set(Mode mode);
    /// Makes the mode readable and settable by name for scripts and dumps.
    static void bindStatic();

private:
    static int& value();
};
