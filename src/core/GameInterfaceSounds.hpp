#pragma once

#include "core/SoundsController.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The level's interface sounds and the way to play them.
class GameInterfaceSounds : public eng::Behaviour<GameInterfaceSounds> {
public:
    eng::AudioClipPtr clipClick;
    // The revival countdown's tick.
    eng::AudioClipPtr clipTimer;

    void onCreate() override;
    SoundsController* soundsController() const { return _soundsController.get(); }

private:
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
