#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// Names the floor the hero starts the level on; sits on "LevelData".
class StartPlayerPlatform : public eng::Behaviour<StartPlayerPlatform> {
public:
    void remapRefs(eng::RefRemap& remap) override { remap(goPlayerPlatform); }

    eng::Ref<eng::GameObject> goPlayerPlatform;
};

}  // namespace vastyn
