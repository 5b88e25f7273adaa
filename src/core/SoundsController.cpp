/*
 * Plays effects and music through two audio players, looked up once at creation on the children
 * "General" and "Music". The other methods go through those references, and without a player they
 * do nothing or report a volume of 0. The fade is a coroutine that lowers the music volume frame
 * by frame, with a guard object to restore it if the coroutine is cut short.
 */
#include "core/SoundsController.hpp"

namespace vastyn {
namespace {

eng::AudioPlayer* playerOf(eng::GameObject& owner, const char* child) {
    eng::GameObject* o = owner.findChild(child);
    return o ? o->getComponent<eng::AudioPlayer>() : nullptr;
}

// Puts the music volume back if the fade is stopped before its end (its owner
// deactivated, the scene changed), so the next music does not start half muted.
struct RestoreVolumeIfCut {
    eng::Ref<eng::AudioPlayer> player;
    float volume;
    bool finished = false;
    ~RestoreVolumeIfCut() {
        if (!finished && player) player->setVolume(volume);
    }
};

}  // namespace

void SoundsController::onCreate() {
    engine().dontDestroyOnLoad(gameObject());
    _audioSourceGeneral = playerOf(gameObject(), "General");
    _audioSourceMusic = playerOf(gameObject(), "Music");
}

float SoundsController::getVolumeAudioSourceGeneral() const {
    return _audioSourceGeneral ? _audioSourceGeneral->volume() : 0.0f;
}

void SoundsController::SetValueVolumeGeneral(float value) {
    if (_audioSourceGeneral) _audioSourceGeneral->setVolume(value);
}

void SoundsController::SetValueVolumeMusic(float value) {
    if (_audioSourceMusic) _audioSourceMusic->setVolume(value);
}

void SoundsController::PlayOneShot(const eng::AudioClipPtr& clip, float scaleVolume) {
    if (_audioSourceGeneral) _audioSourceGeneral->playOneShot(clip, scaleVolume);
}

void SoundsController::PlayMusic(const eng::AudioClipPtr& clip) {
    if (!_audioSourceMusic) return;
    _audioSourceMusic->setClip(clip);
    _audioSourceMusic->play();
}

eng::Sequence SoundsController::SmoothDecayMusic(float duration) {
    eng::Ref<eng::AudioPlayer> music = _audioSourceMusic;
    if (!music) co_return;
    eng::Engine& e = engine();
    RestoreVolumeIfCut guard{music, music->volume()};
    const float v = guard.volume;
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        // A duration of zero or less gives u = 1 at once and avoids the division. With a duration
        // of 2 and a volume of 0.8, half a second in gives u = 0.25 and a volume of 0.6.
        u = duration > 0 ? static_cast<float>((e.time().time() - start) / duration) : 1.0f;
        if (!music) co_return;
        music->setVolume((1 - u) * v);
        co_await eng::NextFrame{};
    }
    guard.finished = true;
    if (!music) co_return;
    // Stopped before the volume goes back up, so the old clip is not heard again at full level.
    music->stop();
    music->setVolume(v);
}

}  // namespace vastyn
