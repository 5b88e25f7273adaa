/*
 * Runs the boss on two flags, _run for his gait and _dyspnea for his panting, with the panting
 * ahead in what is shown. Run and Walk always record the gait but change the animation only when
 * he is not panting; the end of the breaths then shows the gait recorded last. His coming alive
 * and his death are passed on to the StartBoss on "LevelData", and the corpse goes back to the
 * pool once the death animation is over.
 */
#include "zombies/ZombieBossLevel5.hpp"

#include "core/SoundsController.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/ControllerZombieBossLevel5.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/IZombieManager.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/ZombieBossLevel5Animation.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

void ZombieBossLevel5::onCreate() {
    BaseZombie::onCreate();
    eng::GameObject& self = gameObject();
    _zombieBossAnimation = self.getComponent<ZombieBossLevel5Animation>();
    _zombieController = self.getComponent<ControllerZombieBossLevel5>();
    // Subscribed once, at creation, so that a hit reported by the health object slows the boss
    // through Push.
    if (eng::GameObject* health = self.findChild(zombie::kHealth))
        if (auto* h = health->getComponent<ZombieHealth>())
            h->Hitting.subscribe(this, [this] { Push(); });
    _startBoss = engine().componentAt<StartBoss>("LevelData");
}

void ZombieBossLevel5::onEnable() {
    // A slow-down cut off by the return to the pool must not slow the next fight.
    setPace(1, 1);
    BaseZombie::onEnable();
    // The return to the pool can cut off a sequence before it clears its flag, so a new fight
    // begins with none of them set.
    _push = _dyspnea = _run = false;
    setLegsEnabled(true);
}

void ZombieBossLevel5::Live() {
    BaseZombie::Live();
    // The sequence comes from StartBoss but is started on the boss; without that component he
    // comes alive and nothing more happens here.
    if (_startBoss) startSequence(_startBoss->LiveBoss());
}

// Hurts the hero at once, with no striking frame and no distance measured here: being on the same
// platform is enough, and the direction is not used.
void ZombieBossLevel5::Attack(eng::Vec2) {
    PlayerInfo* hero = _playerInfo.get();
    if (_death || !hero || hero->currentPlatform != _currentPlatform) return;
    if (IPlayerHealth* health = hero->playerHealth()) health->TakingDamage(damage);
}

// --- running and walking ---------------------------------------------------------

void ZombieBossLevel5::playRun() {
    // The growl belongs to the animation, not to Run, so it sounds again when a run is taken up
    // after panting.
    playOneShot(clipGrowl, 1);
    if (_zombieBossAnimation)
        _zombieBossAnimation->RunAnimation(animRun.sprites, animRun.timeOnFrame());
}

void ZombieBossLevel5::Run() {
    if (_run) return;
    _run = true;
    // While he pants only the flag changes; PlayAnimMove shows the run when the breaths are over.
    if (!_dyspnea) playRun();
}

void ZombieBossLevel5::Walk() {
    if (!_run) return;
    _run = false;
    if (!_dyspnea) PlayMoveAnimation();
}

void ZombieBossLevel5::PlayAnimMove() {
    if (_run)
        playRun();
    else
        PlayMoveAnimation();
}

eng::SequenceHandle ZombieBossLevel5::StartDyspnea() {
    // A new charge chosen while it pants ends its run here too: it waits for
    // the breaths already going, rather than a second set clearing the flag
    // while the first still plays.
    if (_dyspneaHandle.running()) return _dyspneaHandle;
    _dyspneaHandle = startSequence(CoroutineDyspnea());
    return _dyspneaHandle;
}

eng::Sequence ZombieBossLevel5::CoroutineDyspnea() {
    // Started on a dead boss, the sequence ends at once and leaves both the flag and the death
    // animation alone.
    if (_death) co_return;
    _dyspnea = true;
    if (_zombieAnimation)
        _zombieAnimation->StartLoopAnimation(animStartDyspnea.sprites,
                                             animStartDyspnea.timeOnFrame());
    co_await eng::WaitForSeconds{animStartDyspnea.duration};
    // The whole pause is the start plus all breaths: a start of 1 s and 3 breaths of 0.5 s take
    // 2.5 s.
    for (int i = 0; i < countDyspnea; ++i) {
        if (_zombieBossAnimation)
            _zombieBossAnimation->DyspneaAnimation(animDyspnea.sprites, animDyspnea.timeOnFrame());
        co_await eng::WaitForSeconds{animDyspnea.duration};
    }
    _dyspnea = false;
    // The gait may have changed during the breaths, so it is read from _run now and not remembered
    // from the start.
    if (!_death) PlayAnimMove();
}

// --- hits, bookcases, death --------------------------------------------------------

void ZombieBossLevel5::Push() {
    // Unlike the standard zombie he is not thrown back; a hit only slows his animation and his
    // movement for a while.
    startSlowDown(kSlowDownSeconds, kSlowAnimation, kSlowSpeed);
}

void ZombieBossLevel5::ContactBookcase(eng::Collider& collision) {
    // Standing cases that fell, or cases that lay there from the start: either
    // is smashed, whichever is on the touched box's parent.
    eng::GameObject* parent = collision.gameObject().parent();
    // A box without a parent cannot belong to a bookcase, so touching it does nothing.
    if (!parent) return;
    if (auto* b = parent->getComponent<Bookcase>())
        b->DestroyBookcase();
    else if (auto* lying = parent->getComponent<BookcaseDroped>())
        lying->DestroyBookcase();
}

void ZombieBossLevel5::Death(bool headshot) {
    // A second death would start a second corpse sequence, which would report the death and hand
    // the boss to the pool twice.
    if (_death) return;
    BaseZombie::Death(headshot);
    _stopMove = true;
    setVelocity({0, 0});
    // A corpse does not pant: the breaths would play over its fall.
    stopSequence(_dyspneaHandle);
    _dyspnea = false;
    play(animDeath);
    startSequence(CoroutineCorpse());
}

eng::Sequence ZombieBossLevel5::CoroutineCorpse() {
    // He leaves the active zombies at once but joins the inactive ones only after the death
    // animation, so he is not offered for reuse while his body is still falling.
    if (_zombieManager && _iZombieController)
        _zombieManager->RemoveActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    co_await eng::WaitForSeconds{animDeath.duration};
    if (_startBoss) _startBoss->DeathBoss();
    if (_zombieManager && _iZombieController)
        _zombieManager->AddNotActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    // Comes last, since the return to the pool can cut off this object's sequences, this one
    // included.
    gameObject().setActive(false);
}

ZombieBossLevel5::State ZombieBossLevel5::state() const {
    // The object is inactive both before he comes and after his body is gone; StartBoss tells the
    // two apart.
    if (!gameObject().activeInHierarchy())
        return _startBoss && _startBoss->died() ? State::Dead : State::Pooled;
    if (_corpse) return State::Dead;
    if (!_alive) return State::WalkingIn;
    // Tested before the panting and the gait, so during the presentation neither is reported.
    if (_startBoss && _startBoss->presentation()) return State::Presentation;
    if (_dyspnea) return State::Dyspnea;
    return _run ? State::Run : State::Walk;
}

const char* ZombieBossLevel5::stateName(State s) {
    switch (s) {
        case State::Pooled:
            return "waiting";
        case State::WalkingIn:
            return "walkingIn";
        case State::Presentation:
            return "presentation";
        case State::Walk:
            return "walk";
        case State::Run:
            return "run";
        case State::Dyspnea:
            return "dyspnea";
        case State::Dead:
            return "dead";
    }
    return "waiting";
}

}  // namespace vastyn
