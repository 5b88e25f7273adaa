#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// `vastyn --level N`: once the menu has faded in, shows level N on the main
// page (locked or not) and presses play, so the level is handed over exactly
// as the player's press would (the tutorial on its first start included,
// unless left out). On the menu's main camera object.
class CommandLineLevelStart : public eng::Behaviour<CommandLineLevelStart> {
public:
    int level = 0;
    bool tutorial = true;

    void onStart() override { startSequence(WaitForMenuThenStart()); }

private:
    eng::Sequence WaitForMenuThenStart();
};

}  // namespace vastyn
