#pragma once

#include "house/Door.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "zombies/UIBossHealthBarrController.hpp"

namespace vastyn {

class CameraController;
class MoveCameraUnscaledTime;
class SoundsController;
class WaveController;
class ZombieBossLevel5;

// Brings a level's boss into its wave, on "LevelData" beside the waves: he is
// counted into his wave (which ends only with his death), comes a while after
// it starts through his own door while the level's music fades, and is shown
// to the player in a short camera flight with the game frozen before the
// fight, his music and his health bar begin.
class StartBoss : public eng::Behaviour<StartBoss> {
public:
    // The level's music fades out over this long as the boss comes.
    static constexpr double kMusicFadeSeconds = 2.0;
    // The boss is drawn over everything while he is shown, then with the zombies.
    static constexpr int kPresentationOrder = 10;
    static constexpr int kFightOrder = 3;
    // The flight: the camera's size at its end, and the share of the gap it closes a second.
    static constexpr float kPresentationSize = 6.0f;
    static constexpr float kPresentationSpeed = 0.8f;

    // Authored settings. prefBoss is the template until the first frame, then the copy.
    eng::Ref<eng::GameObject> prefUiBossHealthBarr;
    eng::Ref<eng::GameObject> prefBoss;
    int numberWave = 0;
    eng::Ref<Door> spawnDoor;
    float delaySpawn = 0;
    eng::AudioClipPtr clipPresentation;
    eng::AudioClipPtr clipMusicBoss;

    // The fight starts (the presentation is over), and the boss's corpse is gone.
    eng::Event<> eventStartBoss;
    eng::Event<> eventDeathBoss;

    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override { remap(spawnDoor); }

    // At every wave's start: on the boss's wave, counts him in and sends him.
    void NewWave();
    // The presentation, run by the boss as he comes alive.
    eng::Sequence LiveBoss();
    void DeathBoss();

    UIBossHealthBarrController* uiBossHealthBarrController() const {
        return _uiBossHealthBarrController.get();
    }
    void setUiBossHealthBarrController(UIBossHealthBarrController* bar) {
        _uiBossHealthBarrController = bar;
    }

    // The boss copy, once made.
    ZombieBossLevel5* boss() const;
    // On his way from the wave's start to his door.
    bool sent() const { return _sent; }
    bool presentation() const { return _presentation; }
    bool died() const { return _died; }

private:
    eng::Sequence CoroutineSpawn();

    eng::Ref<WaveController> _waveController;
    eng::Ref<SoundsController> _soundsController;
    eng::Ref<CameraController> _cameraController;
    eng::Ref<MoveCameraUnscaledTime> _moveCameraUnscaledTime;
    eng::Ref<UIBossHealthBarrController> _uiBossHealthBarrController;
    bool _sent = false;
    bool _presentation = false;
    bool _died = false;
};

}  // namespace vastyn
