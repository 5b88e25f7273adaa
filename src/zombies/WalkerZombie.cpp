/*
 * Moves the zombie through its scripted passages as sequences, with the hit areas on the child
 * "Health" posed to match the sprites. The flags _fall, _fly and _bookcase record the passage it
 * is in; collapse() reads the first two to pick the death clip and the point the head leaves from.
 * A corpse then leaves the manager's active zombies at once and joins the inactive ones when its
 * time is up, and onEnable() clears the flags for the next use.
 */
#include "zombies/WalkerZombie.hpp"

#include <algorithm>

#include "platform/render/Sprite.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/IZombieManager.hpp"
#include "zombies/ListZombieHead.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

void WalkerZombie::onCreate() {
    BaseZombie::onCreate();
    if (_goHealth)
        if (auto* h = _goHealth->getComponent<ZombieHealth>())
            h->Hitting.subscribe(this, [this] { Push(); });
    _listZombieHead = engine().componentAt<ListZombieHead>(zombie::kZombies);
}

void WalkerZombie::onEnable() {
    BaseZombie::onEnable();
    // A zombie that died in a fall or on a bookcase may still have these set, along with its legs
    // off and its hit areas out of place.
    _push = _fall = _bookcase = _fly = false;
    setLegsEnabled(true);
    setHealthPose(_normalPoseHealth);
}

void WalkerZombie::setHealthPose(const Pose& pose) {
    if (!_goHealth) return;
    eng::Transform& t = _goHealth->transform();
    t.setLocalPosition({pose.position.x, pose.position.y, 0});
    t.setLocalEulerAngles(pose.rotation);
}

// --- fall --------------------------------------------------------------------

eng::Sequence WalkerZombie::CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition) {
    // Step in.
    _fall = true;
    // Set from the step in on, so a death before the flight itself already uses the flying clips.
    _fly = true;
    play(animFall);
    // With no gravity the body keeps to the line it is given: first the step in, then the flight.
    _currentMaxGravityScale = 0;
    SetGravityScale(0);
    setLegsEnabled(false);
    setContactEnabled(false);
    const double start = now();
    while (now() - start < animFall.duration) {
        // Set again at each physics step, so the pace holds for the whole clip whatever else
        // changed the velocity.
        setVelocity(direction * kStepInSpeed);
        co_await eng::NextFixedStep{};
    }

    // Flight, straight to the landing point.
    setVelocity({0, 0});
    if (_zombieAnimation) _zombieAnimation->StartAnimation(spritesFly, kFlyFrameSeconds);
    setHealthPose(poseHealthFallingFly);
    for (;;) {
        const eng::Vec3 p = transform().position();
        if (eng::Vec2::samePosition(p.xy(), endPosition)) break;
        const eng::Vec2 to = endPosition - p.xy();
        // At 14.5 units a second and a frame of 0.02 s the step is 0.29; with 1 unit to go the
        // body covers 29% of the gap. Once the gap is no longer than the step it is put exactly on
        // the end point, which the test above needs to end the loop.
        const float step = kFlySpeed * engine().time().deltaTime();
        const float dist = to.length();
        const eng::Vec2 next = dist <= step ? endPosition : p.xy() + to * (step / dist);
        transform().setPosition({next.x, next.y, 0});
        co_await eng::NextFrame{};
    }

    // Landing and the climb out.
    _fly = false;
    play(animFallClimb);
    setLegsEnabled(true);
    setContactEnabled(true);
    playOneShot(clipBodyDrop, kBodyDropVolume);
    setHealthPose(poseHealthFallingClimbStart);
    const float n = static_cast<float>(animFallClimb.sprites.size());
    // The time of one sprite. For 10 sprites in 1 s it is 0.1 s, and the three waits of 0.7, 0.2
    // and 0.1 s add up to the clip: the end pose covers two sprites, the normal one the last.
    const float f = n > 0 ? animFallClimb.duration / n : animFallClimb.duration;
    // The max keeps the wait from going negative for a clip of fewer than three sprites.
    co_await eng::WaitForSeconds{f * std::max(0.0f, n - 3)};
    setHealthPose(poseHealthFallingClimbEnd);
    co_await eng::WaitForSeconds{f * 2};
    setHealthPose(_normalPoseHealth);
    co_await eng::WaitForSeconds{f};

    StandartGravityScale();
    if (_iZombieController) _iZombieController->ChoiceOfAction();
    PlayMoveAnimation();
    _stopMove = false;
    _fall = false;
}

// --- bookcase ----------------------------------------------------------------

void WalkerZombie::ContactBookcase(eng::Collider&) {
    startSequence(CoroutineBookcase());
}

eng::Sequence WalkerZombie::CoroutineBookcase() {
    _bookcase = true;
    _stopMove = true;
    const eng::Vec3 p = transform().position();
    // Shifts the body at once, in the direction it faces, before the clip starts: with facing() at
    // 1 and the default offset, x 2 becomes 5.55.
    transform().setPosition({p.x + facing() * distanceOffsetOnBookcase, p.y, p.z});
    play(animBookcase);
    const float t = animBookcase.timeOnFrame();
    for (size_t i = 0; i < animBookcase.sprites.size(); ++i) {
        // With fewer poses than sprites, the last pose stays for the remaining ones.
        if (i < posesHealthBookcase.size()) setHealthPose(posesHealthBookcase[i]);
        co_await eng::WaitForSeconds{t};
    }
    setHealthPose(_normalPoseHealth);
    _bookcase = false;
    // One that died in it stays where it fell.
    if (!_death) {
        _stopMove = false;
        PlayMoveAnimation();
    }
}

// --- death -------------------------------------------------------------------

void WalkerZombie::collapse(bool headshot) {
    const eng::Vec2 at = posVec2();
    const Animation* clip = headshot ? &animDeathHeadshot : &animDeath;
    eng::Vec2 headFrom = posHead;
    // The caller must leave _fall and _fly as they were at the moment of death. Both set means
    // stepping in or flying, _fall alone the climb out.
    if (_fall && _fly) {
        clip = headshot ? &animDeathHeadshotFallingFly : &animDeathFallingFly;
        headFrom = posHeadFallingFly;
    } else if (_fall) {
        clip = headshot ? &animDeathHeadshotFallingClimb : &animDeathFallingClimb;
        headFrom = posHeadFallingClimb;
    }
    _lastDeath = clip;
    play(*clip);
    // With facing() at -1, a body at x 10 and an offset of 0.5, the head starts at 9.5.
    if (headshot && _listZombieHead) {
        // The offsets are drawn for a zombie facing right.
        _listZombieHead->PushHead({at.x + facing() * headFrom.x, at.y + headFrom.y}, spriteHead,
                                  spritesBoomHead);
    }
    _stopMove = true;
    setVelocity({0, 0});
    startSequence(CoroutineCorpse());
}

eng::Sequence WalkerZombie::CoroutineCorpse() {
    // Done before the wait, so the corpse no longer counts as active while it lies there.
    if (_zombieManager && _iZombieController)
        _zombieManager->RemoveActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    // The plain death clip's length, whichever clip was chosen above.
    co_await eng::WaitForSeconds{animDeath.duration};
    if (_zombieManager && _iZombieController)
        _zombieManager->AddNotActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    gameObject().setActive(false);
}

}  // namespace vastyn
