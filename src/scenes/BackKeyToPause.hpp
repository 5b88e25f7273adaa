#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// Puts the back key (Escape, the phone's back key, a controller's Start) on
// the level's pause button, and on the pause panel's "Play" while the panel is
// shown, through the input's on-screen button adapter: the key presses the
// button the way a finger would. On `_Game`.
class BackKeyToPause : public eng::Behaviour<BackKeyToPause> {
public:
    void onEnable() override;
    void onDisable() override;

private:
    int _control = 0;
};

}  // namespace vastyn
