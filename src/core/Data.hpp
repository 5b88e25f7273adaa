#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// What the menu hands to the level it starts: the tutorial flag, the weapon of
// each slot and the level's music. Lives on the persistent object `Data`.
class Data : public eng::Behaviour<Data> {
public:
    bool tutorial = false;
    // One weapon template per slot, in slot order; the workshop replaces them
    // with the selected weapons and the level copies each one.
    std::vector<eng::Ref<eng::GameObject>> prefabsWeapons;
    eng::AudioClipPtr clipMusic;
};

}  // namespace vastyn
