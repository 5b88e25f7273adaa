#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class PlayerController;
class PlayerInfo;

// The hero as the stair zones see him: his record, his feet and the stairs
// switch of his joystick. Looked up on `_Player` the first time a zone needs
// him, so a zone works whichever of the two is placed first.
class ZoneHero {
public:
    // The layer of feet walking on a floor; zombies rely on it too.
    static constexpr int kFeetOnFloor = 12;

    // False while there is no hero.
    bool find(eng::Engine& engine);

    PlayerInfo& info() const { return *_info; }
    float x() const;
    // True: the player asks to go up.
    bool switchUp() const;
    void setFeetLayer(int layer) const;

private:
    eng::Ref<PlayerInfo> _info;
    eng::Ref<PlayerController> _controller;
};

}  // namespace vastyn
