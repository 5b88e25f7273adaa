#pragma once

namespace vastyn {

// Authored values of the level's joysticks.
struct ControlsTuning {
    // How far each knob travels from its base, in world units of the level
    // camera, inside the joystick's field: a range r shows as r * 540 / size
    // screen pixels at 1080 lines, so it follows the camera's size (1.6 at
    // size 6.8 is about 127).
    float movementStickRange = 1.1f;
    float attackStickRange = 1.1f;
    // Seconds of real time the on-screen controls take to fade out once the
    // player uses keys, the mouse or a controller.
    float touchControlsFade = 0.4f;
};

}  // namespace vastyn
