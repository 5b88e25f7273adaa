/*
 * Runs the boss's entrance as a chain: the wave start event leads to NewWave(), which counts him
 * in and starts CoroutineSpawn(); after the delay that wakes the boss copy and hands him to his
 * controller with the door. LiveBoss() then freezes the game for the camera flight and ends by
 * raising eventStartBoss, which sets the health bar filling. DeathBoss() passes his end on through
 * eventDeathBoss.
 */
#include "zombies/StartBoss.hpp"

#include "core/CameraController.hpp"
#include "core/MoveCameraUnscaledTime.hpp"
#include "core/SoundsController.hpp"
#include "house/Door.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/ControllerZombieBossLevel5.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

void StartBoss::onCreate() {
    _waveController = gameObject().getComponent<WaveController>();
}

void StartBoss::onStart() {
    eng::Engine& e = engine();
    _cameraController = e.componentAt<CameraController>("Main Camera");
    _moveCameraUnscaledTime = e.componentAt<MoveCameraUnscaledTime>("Main Camera");
    _soundsController = e.componentAt<SoundsController>("Sounds");
    if (prefUiBossHealthBarr) {
        if (eng::GameObject* panel = e.find("Canvases/CanvasInfoPanel"))
            e.instantiate(*prefUiBossHealthBarr, panel);
        else
            eng::Log::line("StartBoss: no 'Canvases/CanvasInfoPanel' for the boss's health bar");
    }
    // The copy is made ahead and kept inactive until his wave. From here prefBoss means the copy,
    // which boss() relies on.
    if (prefBoss) {
        eng::GameObject* zombies = e.find(zombie::kZombies);
        if (!zombies) zombies = &e.createObject(zombie::kZombies);
        eng::GameObject& copy = e.instantiate(*prefBoss, zombies);
        copy.setActive(false);
        prefBoss = &copy;
    }
    if (_waveController) _waveController->eventStartWave.subscribe(this, [this] { NewWave(); });
}

// Null while prefBoss is still the template, so callers cannot act on the prefab by mistake.
ZombieBossLevel5* StartBoss::boss() const {
    eng::GameObject* o = prefBoss.get();
    return o && !o->isTemplate() ? o->getComponent<ZombieBossLevel5>() : nullptr;
}

void StartBoss::NewWave() {
    // The event comes at the start of other waves too; they are ignored here.
    if (!_waveController || _waveController->currentWave() != numberWave) return;
    // Done at once and not after the delay, so that the wave cannot run out of zombies to kill
    // while the boss is still on his way.
    _waveController->setSpawnerZombie(1);
    startSequence(CoroutineSpawn());
}

eng::Sequence StartBoss::CoroutineSpawn() {
    _sent = true;
    co_await eng::WaitForSeconds{delaySpawn};
    if (_soundsController) startSequence(_soundsController->SmoothDecayMusic(kMusicFadeSeconds));
    // Looked up after the wait, so it reflects what exists when he is due.
    ZombieBossLevel5* body = boss();
    ControllerZombieBossLevel5* controller = body ? body->zombieController() : nullptr;
    if (!controller || !spawnDoor) {
        eng::Log::line("StartBoss: no boss or no door for him; his wave cannot end");
        co_return;
    }
    // He is made active before his controller is told to start.
    prefBoss->setActive(true);
    controller->StartActivateZombie(*spawnDoor);
}

eng::Sequence StartBoss::LiveBoss() {
    eng::Engine& e = engine();
    ZombieBossLevel5* body = boss();
    if (!body) co_return;
    // The flight spans many frames, in which the boss may be destroyed. This reference shows
    // whether the plain pointer may still be used afterwards.
    eng::Ref<ZombieBossLevel5> ref = body;
    _presentation = true;
    if (eng::SpriteRenderer* r = body->spriteRenderer()) r->setSortingOrder(kPresentationOrder);
    if (_cameraController) _cameraController->setEnabled(false);
    if (_soundsController) _soundsController->PlayOneShot(clipPresentation, 1);
    // The wait below must therefore run on unscaled time; one on game time would not end.
    e.time().setTimeScale(0);

    if (MoveCameraUnscaledTime* flight = _moveCameraUnscaledTime.get()) {
        // Aims at the boss plus the offset the camera controller uses, or at the boss himself when
        // there is no controller.
        const eng::Vec3 offset =
            _cameraController ? _cameraController->offsetPosition() : eng::Vec3{};
        co_await flight->startSequence(flight->MoveCamera(body->transform().position() + offset,
                                                          kPresentationSize, kPresentationSpeed));
    }
    if (!ref) co_return;

    // The pause panel may have opened while the boss was shown: it keeps the
    // game frozen, and its Play resumes it.
    eng::GameObject* pause = e.find("Canvases/CanvasPause");
    // A pause panel that does not exist counts as closed.
    if (!pause || !pause->activeSelf()) e.time().setTimeScale(1);
    if (_cameraController) _cameraController->setEnabled(true);
    _presentation = false;
    if (ControllerZombieBossLevel5* controller = body->zombieController())
        controller->ChoiceOfAction();
    if (_soundsController) _soundsController->PlayMusic(clipMusicBoss);
    eventStartBoss.raise();
    if (eng::SpriteRenderer* r = body->spriteRenderer()) r->setSortingOrder(kFightOrder);
}

void StartBoss::DeathBoss() {
    _died = true;
    eventDeathBoss.raise();
}

}  // namespace vastyn
