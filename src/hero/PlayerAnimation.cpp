#include "hero/PlayerAnimation.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/IAnimationWeapons.hpp"
#include "hero/IReloadCallback.hpp"
#include "hero/IWeaponFrames.hpp"
#include "hero/PlayerController.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/JoystickAttack.hpp"

namespace vastyn {

namespace {

eng::SpriteRenderer* rendererOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

// Seconds per frame of `duration` over `frames`; an empty set has none.
double perFrame(float duration, size_t frames) {
    return frames > 0 ? duration / static_cast<double>(frames) : 0.0;
}

}  // namespace

const char* PlayerAnimation::bodyName(Body body) {
    switch (body) {
        case Body::Idle:
            return "idle";
        case Body::Run:
            return "run";
        case Body::Aim:
            return "aim";
        case Body::Reload:
            return "reload";
        case Body::Switch:
            return "switch";
        case Body::Action:
            return "action";
    }
    return "idle";
}

const char* PlayerAnimation::legsName(Legs legs) {
    switch (legs) {
        case Legs::Idle:
            return "idle";
        case Legs::Run:
            return "run";
        case Legs::None:
            return "none";
    }
    return "none";
}

PlayerAnimation::Legs PlayerAnimation::legsState() const {
    if (_legsCycle.running()) return Legs::Run;
    const eng::SpriteRenderer* legs = _spriteRendererLegs.get();
    return legs && legs->sprite() ? Legs::Idle : Legs::None;
}

void PlayerAnimation::onCreate() {
    eng::GameObject& self = gameObject();
    _spriteRendererBody = rendererOf(&self);
    _spriteRendererLegs = rendererOf(self.findChild(hero::kLegs));
    _spriteRendererWeapon = rendererOf(self.findChild(hero::kWeaponPoint));
    _playerController = self.getComponent<PlayerController>();
}

void PlayerAnimation::findCollaborators() {
    eng::Engine& e = engine();
    if (!_managerWeapons) _managerWeapons = e.componentAt<IAnimationWeapons>(hero::kWeapons);
    if (!_joystickAttack) _joystickAttack = e.componentAt<JoystickAttack>(controls::kAttackPanel);
}

void PlayerAnimation::onStart() {
    findCollaborators();
    BeginLegsIdle();
    BeginBodyIdle();
    StartManagerLeg();
    StartManagerBody();
    if (JoystickAttack* j = _joystickAttack.get()) {
        j->StartAimingEvent.subscribe(this, [this] { StartAiming(); });
        j->EndAimingEvent.subscribe(this, [this] { EndAiming(); });
        j->StartAttackEvent.subscribe(this, [this] { StartAttack(); });
        j->EndAttackEvent.subscribe(this, [this] { EndAttack(); });
    }
    if (IAnimationWeapons* w = _managerWeapons.get())
        w->switchWeaponEvent().subscribe(this, [this] { SwitchWeapon(); });
    if (const IWeaponFrames* w = weapon()) setWeapon(w->GetLastSpriteAttack());
}

void PlayerAnimation::onDisable() {
    // Its sequences stop with it; whatever they were doing, he is left visible
    // and with no reload pending.
    setAlpha(1);
    _reloadAmmo = false;
    _animationBodyRun = false;
}

const IWeaponFrames* PlayerAnimation::weapon() const {
    const IAnimationWeapons* w = _managerWeapons.get();
    return w ? w->currentWeaponFrames() : nullptr;
}

bool PlayerAnimation::moving() const {
    return _playerController && _playerController->moving();
}

bool PlayerAnimation::runs() const {
    return _playerController && _playerController->run;
}

void PlayerAnimation::setBody(const eng::SpritePtr& sprite) {
    if (eng::SpriteRenderer* r = _spriteRendererBody.get()) r->setSprite(sprite);
}

void PlayerAnimation::setLegs(const eng::SpritePtr& sprite) {
    if (eng::SpriteRenderer* r = _spriteRendererLegs.get()) r->setSprite(sprite);
}

void PlayerAnimation::setWeapon(const eng::SpritePtr& sprite) {
    if (eng::SpriteRenderer* r = _spriteRendererWeapon.get()) r->setSprite(sprite);
}

void PlayerAnimation::setAlpha(float alpha) {
    for (eng::SpriteRenderer* r :
         {_spriteRendererBody.get(), _spriteRendererLegs.get(), _spriteRendererWeapon.get()})
        if (r) r->setColor({1, 1, 1, alpha});
}

eng::SpritePtr PlayerAnimation::runFrame(int k) const {
    const IWeaponFrames* w = weapon();
    if (!w) return nullptr;
    std::span<const eng::SpritePtr> run = w->GetSpritesRunAnimation();
    // The content check keeps a weapon's run at least as long as the legs';
    // a shorter one repeats rather than reading past its end.
    return run.empty() ? nullptr : run[static_cast<size_t>(k) % run.size()];
}

// --- cycles ------------------------------------------------------------------

eng::Sequence PlayerAnimation::LoopCycle(eng::SpriteRenderer* renderer,
                                         std::span<const eng::SpritePtr> frames,
                                         double timeOnFrame) {
    if (frames.empty()) co_return;
    for (size_t k = 0;; k = (k + 1) % frames.size()) {
        renderer->setSprite(frames[k]);
        co_await eng::WaitForSeconds{timeOnFrame};
    }
}

eng::Sequence PlayerAnimation::OnePassCycle(std::span<const eng::SpritePtr> frames,
                                            double timeOnFrame) {
    // The last frame stays.
    for (const eng::SpritePtr& f : frames) {
        setBody(f);
        co_await eng::WaitForSeconds{timeOnFrame};
    }
}

void PlayerAnimation::BeginLegsIdle() {
    setLegs(spriteLegsIdle);
}

void PlayerAnimation::BeginBodyIdle() {
    StopAnimBody();
    _body = Body::Idle;
    const IWeaponFrames* w = weapon();
    eng::SpriteRenderer* body = _spriteRendererBody.get();
    if (!w || !body) return;
    _bodyCycle =
        startSequence(LoopCycle(body, w->GetSpritesIdleAnimation(), w->GetDurationIdleAnimation()));
}

eng::Sequence PlayerAnimation::LegsRunCycle() {
    const size_t n = spritesLegsRun.size();
    if (n == 0) co_return;
    const double t = perFrame(durationRun, n);
    _currentLegsFrame = 0;
    for (;;) {
        const int k = _currentLegsFrame;
        setLegs(spritesLegsRun[static_cast<size_t>(k)]);
        _legsShown = k;
        if (_animationBodyRun)
            if (eng::SpritePtr f = runFrame(k)) setBody(f);
        _currentLegsFrame = (k + 1) % static_cast<int>(n);
        co_await eng::WaitForSeconds{t};
    }
}

// --- managers ----------------------------------------------------------------

// Both managers apply the joystick's state when they start, standing as well
// as running: a move or a reload that hands the hero back to them leaves its
// own last frame otherwise, until he happens to start or stop running.
eng::Sequence PlayerAnimation::LegManager() {
    bool first = true;
    bool was = false;
    for (;;) {
        const bool now = moving();
        if (first || now != was) {
            if (now) {
                if (runs()) {
                    StopAnimLeg();
                    _legsCycle = startSequence(LegsRunCycle());
                }
            } else {
                StopAnimLeg();
                BeginLegsIdle();
            }
        }
        first = false;
        was = now;
        co_await eng::NextFrame{};
    }
}

eng::Sequence PlayerAnimation::BodyManager() {
    bool first = true;
    bool was = false;
    for (;;) {
        const bool now = moving();
        if (first || now != was) {
            if (now) {
                if (runs()) {
                    StopAnimBody();
                    _body = Body::Run;
                    // In step with the legs when they are running already.
                    if (eng::SpritePtr f = runFrame(_legsCycle.running() ? _legsShown : 0))
                        setBody(f);
                    _animationBodyRun = true;
                } else {
                    _animationBodyRun = false;
                }
            } else {
                _animationBodyRun = false;
                BeginBodyIdle();
            }
        }
        first = false;
        was = now;
        co_await eng::NextFrame{};
    }
}

void PlayerAnimation::StartManagerBody() {
    stopSequence(_bodyManager);
    // While the player aims the weapon's arms are drawn: a move that ends
    // mid-aim hands the body back to its pose without arms; the end of the
    // aiming starts the manager.
    if (JoystickAttack* j = _joystickAttack.get(); j && j->aiming()) {
        StopAnimBody();
        setBody(spriteStaticBody);
        _body = Body::Aim;
        return;
    }
    _bodyManager = startSequence(BodyManager());
}

void PlayerAnimation::StartManagerLeg() {
    stopSequence(_legManager);
    _legManager = startSequence(LegManager());
}

void PlayerAnimation::StopManagerBody() {
    stopSequence(_bodyManager);
    _animationBodyRun = false;
}

void PlayerAnimation::StopManagerLeg() {
    stopSequence(_legManager);
}

void PlayerAnimation::StopAnimBody() {
    stopSequence(_bodyCycle);
    // Reload frames are always the body cycle: once it is cut no reload plays,
    // whoever cut it, so the flag can never outlive its frames.
    _reloadAmmo = false;
}

void PlayerAnimation::StopAnimLeg() {
    stopSequence(_legsCycle);
}

// --- aiming and firing -------------------------------------------------------

void PlayerAnimation::StartAiming() {
    StopManagerBody();
    // Aiming cancels a reload: its callback never runs.
    StopAnimBody();
    setBody(spriteStaticBody);
    _body = Body::Aim;
}

void PlayerAnimation::EndAiming() {
    // A reload ends the aiming; its frames carry on.
    if (_reloadAmmo) return;
    BeginBodyIdle();
    StartManagerBody();
}

void PlayerAnimation::StartAttack() {
    stopSequence(_attackCycle);
    const IWeaponFrames* w = weapon();
    eng::SpriteRenderer* r = _spriteRendererWeapon.get();
    if (!w || !r) return;
    // One whole cycle lasts one shot interval.
    _attackCycle = startSequence(
        LoopCycle(r, w->GetSpritesAttackAnimation(), w->GetDurationAttackAnimation()));
}

void PlayerAnimation::EndAttack() {
    stopSequence(_attackCycle);
    if (const IWeaponFrames* w = weapon()) setWeapon(w->GetLastSpriteAttack());
}

void PlayerAnimation::SwitchWeapon() {
    StopManagerBody();
    StopAnimBody();
    if (const IWeaponFrames* w = weapon()) setWeapon(w->GetLastSpriteAttack());
    JoystickAttack* j = _joystickAttack.get();
    if (j && j->attack()) {
        _body = Body::Aim;
        StartAttack();
    } else if (j && j->aiming()) {
        StartAiming();
    } else {
        // The pose is the body cycle, so a reload the new weapon begins at once
        // replaces it instead of being cut by its end.
        _body = Body::Switch;
        _bodyCycle = startSequence(SwitchPose());
    }
}

eng::Sequence PlayerAnimation::SwitchPose() {
    setBody(spriteSwitchWeapon);
    co_await eng::WaitForSeconds{kSwitchPoseSeconds};
    _bodyCycle = {};
    StartManagerBody();
}

// --- reloads -----------------------------------------------------------------

void PlayerAnimation::StartReloadAmmo(IReloadCallback* callback,
                                      std::span<const eng::SpritePtr> sprites, float timeOnFrame) {
    if (_reloadAmmo) return;
    StopManagerBody();
    StopAnimBody();
    eng::Ref<IReloadCallback> cb(callback);
    if (sprites.empty()) {
        // No frames to wait for: the reload is over as it begins.
        StartManagerBody();
        if (cb) cb->ReloadAmmo();
        return;
    }
    _reloadAmmo = true;
    _body = Body::Reload;
    _bodyCycle = startSequence(ReloadCycle(cb, sprites, timeOnFrame));
}

eng::Sequence PlayerAnimation::ReloadCycle(eng::Ref<IReloadCallback> callback,
                                           std::span<const eng::SpritePtr> frames,
                                           double timeOnFrame) {
    for (const eng::SpritePtr& f : frames) {
        // The frames belong to the weapon; gone with it, nothing is left to load.
        if (!callback) co_return;
        setBody(f);
        co_await eng::WaitForSeconds{timeOnFrame};
    }
    _bodyCycle = {};
    _reloadAmmo = false;
    StartManagerBody();
    if (callback) callback->ReloadAmmo();
}

void PlayerAnimation::StopReloadAmmo() {
    if (!_reloadAmmo) return;
    StopAnimBody();
    StartManagerBody();
}

void PlayerAnimation::CancelReload() {
    if (_reloadAmmo) StopAnimBody();
}

// --- the hero's moves --------------------------------------------------------

void PlayerAnimation::BeginAction(std::span<const eng::SpritePtr> frames, double timeOnFrame) {
    StopManagerBody();
    StopManagerLeg();
    StopAnimBody();
    StopAnimLeg();
    setLegs(nullptr);
    _body = Body::Action;
    // The current body cycle, so that stopping the body's animation cuts it.
    _bodyCycle = startSequence(OnePassCycle(frames, timeOnFrame));
}

void PlayerAnimation::JumpIntoThePit() {
    BeginAction(spritesJumpIntoThePit, kPitFrameSeconds);
}

void PlayerAnimation::EndJumpIntoThePit() {
    StopAnimBody();
    setBody(spritesEndJumpIntoThePit);
}

void PlayerAnimation::JumpOver() {
    BeginAction(spritesJumpOver, perFrame(_durationJumpOver, spritesJumpOver.size()));
}

void PlayerAnimation::Somesault() {
    BeginAction(spritesSomersault, perFrame(_durationSomersault, spritesSomersault.size()));
}

// --- revival -----------------------------------------------------------------

void PlayerAnimation::StartRebornEffect() {
    stopSequence(_blink);
    setAlpha(1);
    _blink = startSequence(RebornEffect());
}

eng::Sequence PlayerAnimation::RebornEffect() {
    co_await eng::WaitForSeconds{kBlinkSeconds};
    for (int i = 0; i < kBlinks; ++i) {
        setAlpha(0);
        co_await eng::WaitForSeconds{kBlinkSeconds};
        setAlpha(1);
        co_await eng::WaitForSeconds{kBlinkSeconds};
    }
}

}  // namespace vastyn
