#pragma once

#include "platform/audio/AudioClip.hpp"
#include "zombies/ZombieAnimation.hpp"

namespace vastyn {

class SoundsController;

// The boss's sprite player: its run stamps (a footstep on two frames of the
// cycle) and its breaths, each with its sound.
class ZombieBossLevel5Animation
    : public eng::Behaviour<ZombieBossLevel5Animation, ZombieAnimation> {
public:
    // Authored settings.
    eng::AudioClipPtr clipFootstep;
    int numberFrameFootstep0 = 1;
    int numberFrameFootstep1 = 5;
    eng::AudioClipPtr clipDyspnea;

    void onCreate() override;

    // Loops the run, a footstep whenever one of the two frames comes up.
    void RunAnimation(const Frames& sprites, float timeOnFrame);
    // One breath: its sound, and the frames once.
    void DyspneaAnimation(const Frames& sprites, float timeOnFrame);

private:
    eng::Sequence Run(const Frames* sprites, float timeOnFrame);
    eng::Sequence Dyspnea(const Frames* sprites, float timeOnFrame);
    void playOneShot(const eng::AudioClipPtr& clip);

    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
