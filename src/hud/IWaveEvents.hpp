#pragma once

#include "platform/core/Event.hpp"

namespace vastyn {

// The start of each wave as the HUD's wave counter hears it. The wave
// controller on "LevelData" implements it.
class IWaveEvents {
public:
    virtual ~IWaveEvents() = default;
    virtual eng::Event<>& startWaveEvent() = 0;
};

}  // namespace vastyn
