#pragma once

namespace vastyn {

// Authored values of the level's joysticks.
struct ControlsTuning {
    // How far each knob travels from its base, in world units of the level
    // camera: about 100 screen pixels at 1080 lines with its size 6, inside
    // the joystick's field.
    float movementStickRange = 1.1f;
    float attackStickRange = 1.1f;
    // Seconds of real time the on-screen controls take to fade out once the
    // player uses keys, the mouse or a controller.
    float touchControlsFade = 0.4f;
};

}  // namespace vastyn
