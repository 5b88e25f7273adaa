/*
 * Plays the boss's run as an endless loop and its breath as a single pass, each with its own
 * sound. Both public calls note the frame set in _current and hand a fresh coroutine to restart.
 * The coroutines hold only a pointer to the caller's frames, so that set must outlive the
 * playback. Without a SoundsController on "Sounds" the frames play silently.
 */
#include "zombies/ZombieBossLevel5Animation.hpp"

#include "core/SoundsController.hpp"

namespace vastyn {

void ZombieBossLevel5Animation::onCreate() {
    ZombieAnimation::onCreate();
    _soundsController = engine().componentAt<SoundsController>("Sounds");
}

void ZombieBossLevel5Animation::playOneShot(const eng::AudioClipPtr& clip) {
    if (_soundsController) _soundsController->PlayOneShot(clip, 1);
}

void ZombieBossLevel5Animation::RunAnimation(const Frames& sprites, float timeOnFrame) {
    _current = &sprites;
    restart(Run(&sprites, timeOnFrame));
}

void ZombieBossLevel5Animation::DyspneaAnimation(const Frames& sprites, float timeOnFrame) {
    _current = &sprites;
    restart(Dyspnea(&sprites, timeOnFrame));
}

eng::Sequence ZombieBossLevel5Animation::Run(const Frames* sprites, float timeOnFrame) {
    if (sprites->empty()) {
        show(nullptr);
        co_return;
    }
    // The index wraps: six frames give 0 to 5, then 0 again. With stamps at 1 and 5 that makes two
    // footsteps a cycle, and a stamp number of -1 matches no frame.
    for (size_t f = 0;; f = (f + 1) % sprites->size()) {
        const int frame = static_cast<int>(f);
        if (frame == numberFrameFootstep0 || frame == numberFrameFootstep1)
            playOneShot(clipFootstep);
        show((*sprites)[f]);
        // The scale is read anew for each frame, so a change made mid-run counts from the next
        // wait.
        co_await eng::WaitForSeconds{timeOnFrame * scaleLoopAnimation};
    }
}

eng::Sequence ZombieBossLevel5Animation::Dyspnea(const Frames* sprites, float timeOnFrame) {
    playOneShot(clipDyspnea);
    if (sprites->empty()) show(nullptr);
    for (const eng::SpritePtr& s : *sprites) {
        show(s);
        co_await eng::WaitForSeconds{timeOnFrame * scaleLoopAnimation};
    }
}

}  // namespace vastyn
