#pragma once

namespace vastyn {

// The global input lock of the level's controls: while false, the joysticks
// and buttons ignore input. The hero's scripted moves clear it and set it again.
class InterfaceController {
public:
    static bool clickAvailable;
};

}  // namespace vastyn
