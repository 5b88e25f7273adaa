#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// An entrance zombies come in by. An ordinary door places a new zombie at
// door + positionSpawn (outside) and it walks in; a falling one (a hatch)
// places it at the door and drops it to positionSpawn, a world point.
class Door : public eng::Behaviour<Door> {
public:
    // Authored settings.
    eng::Ref<eng::GameObject> goPlatform;
    // An offset from the door until the first frame, then where a zombie
    // appears; for a falling door, where it lands, as authored.
    eng::Vec2 positionSpawn;
    bool fall = false;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override { remap(goPlatform); }

    int platform() const { return _platform; }
    eng::Vec2 positionDoor() const { return _positionDoor; }

private:
    int _platform = -1;
    eng::Vec2 _positionDoor;
};

}  // namespace vastyn
