#include "hero/PlayerAction.hpp"

#include "core/SoundsController.hpp"
#include "hero/HeroPaths.hpp"
#include "hero/IPlayerActionAnimation.hpp"
#include "hero/IPlayerActionWeapons.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerController.hpp"
#include "hero/PlayerEnergy.hpp"
#include "hero/PlayerInfo.hpp"
#include "hud/ButtonAction.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/InterfaceController.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

void PlayerAction::onCreate() {
    _player = gameObject().getComponent<Player>();
    _playerInfo = gameObject().getComponent<PlayerInfo>();
    _playerEnergy = gameObject().getComponent<PlayerEnergy>();
    _playerAnimation = gameObject().getComponent<IPlayerActionAnimation>();
}

void PlayerAction::onStart() {
    if (eng::GameObject* o = engine().find(controls::kButtonSomersault))
        if (auto* button = o->getComponent<eng::Button>()) button->onClick.subscribe(this, [this] { Somersault(); });
    findCollaborators();
}

void PlayerAction::findCollaborators() {
    if (!buttonAction)
        if (eng::GameObject* o = engine().find(controls::kButtonAction)) buttonAction = o->getComponent<ButtonAction>();
    // The weapons come into the level after the hero; look again until they are there.
    if (!_weapons) _weapons = engine().findComponent<IPlayerActionWeapons>();
}

const char* PlayerAction::moveName(Move move) {
    switch (move) {
        case Move::Ladder: return "ladder";
        case Move::Pit: return "pit";
        case Move::JumpOver: return "jumpOver";
        case Move::Somersault: return "somersault";
        case Move::None: break;
    }
    return nullptr;
}

// --- ladders -----------------------------------------------------------------

void PlayerAction::LadderUp(eng::Vec2 startPos, eng::Vec2 endPos, int platform) {
    startSequence(CoroutineLadderUp(startPos, endPos, platform));
}

void PlayerAction::LadderDown(eng::Vec2 startPos, eng::Vec2 endPos, int platform) {
    startSequence(CoroutineLadderDown(startPos, endPos, platform));
}

void PlayerAction::StartLadder(const eng::SpritePtr& bodySprite, eng::Vec2 startPos) {
    _move = Move::Ladder;
    findCollaborators();
    if (_playerAnimation) {
        _playerAnimation->StopManagerBody();
        _playerAnimation->StopManagerLeg();
        _playerAnimation->StopAnimBody();
        _playerAnimation->StopAnimLeg();
    }
    // Stopping the body frames cut a running reload; left flagged, a touch on
    // the attack joystick would take it for a reload to cancel and unlock
    // input halfway up the ladder.
    if (_weapons) _weapons->CancelReload();
    setBodySprite(bodySprite);
    setLegsSprite(nullptr);

    InterfaceController::clickAvailable = false;
    setStopMove(true);
    setVelocity({0, 0});
    setDamageResist(true);
    // Gravity 0 first: the legs' contacts end as they go, and that sets the scale.
    if (_player) _player->setCurrentMaxGravityScale(0);
    setLegsEnabled(false);

    place(startPos);
    if (buttonAction) buttonAction->InactiveButton();
}

void PlayerAction::LandFromLadder(int platform) {
    if (_playerInfo) _playerInfo->setCurrentPlatform(platform);
    setLegsEnabled(true);
    if (_player) _player->setCurrentMaxGravityScale(Player::kMaxGravityScale);
    setDamageResist(false);
}

void PlayerAction::ReleaseFromLadder() {
    InterfaceController::clickAvailable = true;
    setStopMove(false);
    restartManagers();
    EndMove();
}

eng::Sequence PlayerAction::CoroutineLadderUp(eng::Vec2 startPos, eng::Vec2 endPos, int platform) {
    StartLadder(spriteAnimStartAscentLadder, startPos);
    size_t k = 0;
    // Counted here rather than read back: the body's round trip through the
    // physics may shave a hair off each step.
    eng::Vec2 p = startPos;
    while (p.y < endPos.y) {
        co_await eng::WaitForSeconds{kLadderStepSeconds};
        if (k < spriteAnimAscentLadder.size()) setBodySprite(spriteAnimAscentLadder[k]);
        k = 1 - k;
        p.y += kLadderStep;
        place(p);
    }
    place(endPos);
    setBodySprite(spriteAnimEndAscentLadder);
    co_await eng::WaitForSeconds{kLadderTopSeconds};
    LandFromLadder(platform);
    // The feet meet the floor in the step before input comes back.
    co_await eng::NextFixedStep{};
    ReleaseFromLadder();
}

eng::Sequence PlayerAction::CoroutineLadderDown(eng::Vec2 startPos, eng::Vec2 endPos, int platform) {
    StartLadder(spriteAnimDecentLadder, startPos);
    // A little hop up, then an accelerating fall straight down the ladder.
    float y0 = startPos.y;
    float y1 = startPos.y + kHopHeight;
    double t0 = now();
    for (;;) {
        const float u = static_cast<float>((now() - t0) / kHopSeconds);
        if (u >= 1) break;
        place({startPos.x, y0 * (1 - u) + y1 * u});
        co_await eng::NextFrame{};
    }
    y0 = y1;
    y1 = endPos.y;
    t0 = now();
    for (;;) {
        const float u = static_cast<float>((now() - t0) / kDescentSeconds);
        if (u >= 1) break;
        const float v = u * u * u;
        place({startPos.x, y0 * (1 - v) + y1 * v});
        co_await eng::NextFrame{};
    }
    // The ladder's foot is straight below: its top x is not used on the way down.
    place({startPos.x, endPos.y});
    LandFromLadder(platform);
    // The feet meet the floor in the step before input comes back.
    co_await eng::NextFixedStep{};
    ReleaseFromLadder();
}

// --- pits --------------------------------------------------------------------

void PlayerAction::JumpIntoThePit(eng::Vec2 p1, eng::Vec2 p2, int platform) {
    face(p2.x > transform().position().x ? 1.0f : -1.0f);
    setVelocity({0, 0});
    // The controller keeps running: the jump writes the position every frame,
    // so a held joystick can turn the hero but not steer him.
    startSequence(CoroutineJumpIntoThePit(p1, p2, platform));
}

eng::Sequence PlayerAction::CoroutineJumpIntoThePit(eng::Vec2 p1, eng::Vec2 p2, int platform) {
    _move = Move::Pit;
    InterfaceController::clickAvailable = false;
    if (_playerAnimation) _playerAnimation->JumpIntoThePit();
    if (_player) _player->setCurrentMaxGravityScale(0);
    setLegsEnabled(false);
    setContactEnabled(false);
    setDamageResist(true);
    co_await eng::WaitForSeconds{kPitTakeOffSeconds};

    playOneShot(clipVoiceJump, 1.0f);
    const eng::Vec2 p0 = transform().position().xy();
    const double t0 = now();
    for (;;) {
        const float u = static_cast<float>((now() - t0) / kPitFlightSeconds);
        if (u >= 1) break;
        const eng::Vec2 a = p0 * (1 - u) + p1 * u;
        const eng::Vec2 b = p1 * (1 - u) + p2 * u;
        place(a * (1 - u) + b * u);
        co_await eng::NextFrame{};
    }

    if (_playerInfo) _playerInfo->setCurrentPlatform(platform);
    place(p2);
    if (_playerAnimation) _playerAnimation->EndJumpIntoThePit();
    setLegsEnabled(true);
    setContactEnabled(true);
    if (_player) _player->setCurrentMaxGravityScale(Player::kMaxGravityScale);
    playOneShot(clipDrop, 1.0f);
    co_await eng::WaitForSeconds{kPitLandingSeconds};

    restartManagers();
    setDamageResist(false);
    InterfaceController::clickAvailable = true;
    EndMove();
}

// --- jump over a bookcase ----------------------------------------------------

void PlayerAction::JumpOver(float x) {
    const eng::Vec3 p = transform().position();
    // He lands beyond the bookcase at once; the frames cover the jump.
    if (x > p.x) {
        face(1.0f);
        place({x + kJumpOverDistance, p.y});
    } else if (x < p.x) {
        face(-1.0f);
        place({x - kJumpOverDistance, p.y});
    }
    setVelocity({0, 0});
    if (_playerAnimation) _playerAnimation->JumpOver();
    setDamageResist(true);
    const float duration = _playerAnimation ? _playerAnimation->durationJumpOver() : defaultDurationJumpOver;
    startSequence(CoroutineJumpOver(duration));
}

eng::Sequence PlayerAction::CoroutineJumpOver(float duration) {
    _move = Move::JumpOver;
    InterfaceController::clickAvailable = false;
    setStopMove(true);
    co_await eng::WaitForSeconds{duration};
    restartManagers();
    setDamageResist(false);
    setStopMove(false);
    InterfaceController::clickAvailable = true;
    EndMove();
}

// --- somersault --------------------------------------------------------------

void PlayerAction::Somersault() {
    if (!InterfaceController::clickAvailable || !_playerEnergy || !_player) return;
    if (_playerEnergy->currentEnergy() <= energyOnSomersault) return;
    _playerEnergy->EnergyConsumption(energyOnSomersault);
    _somersaultHandle = startSequence(CoroutineSomersault(_player->directionOfView()));
}

eng::Sequence PlayerAction::CoroutineSomersault(eng::Vec2 dir) {
    _move = Move::Somersault;
    const int f = _playerAnimation ? _playerAnimation->somersaultFrames() : defaultSomersaultFrames;
    const float duration = _playerAnimation ? _playerAnimation->durationSomersault() : defaultDurationSomersault;
    const double t1 = f > 0 ? duration / static_cast<double>(f) : 0.0;

    InterfaceController::clickAvailable = false;
    if (_playerAnimation) _playerAnimation->Somesault();
    setStopMove(true);
    setVelocity({0, 0});
    setDamageResist(true);
    _somersault = true;
    co_await eng::WaitForSeconds{t1};

    // With the controller stopped nothing overwrites the push: he slides on.
    if (_player && _player->rigid()) _player->rigid()->addImpulse(dir * kSomersaultImpulse);
    co_await eng::WaitForSeconds{t1};

    playOneShot(clipSomersault, 0.5f);
    co_await eng::WaitForSeconds{t1 * (f - 2)};

    restartManagers();
    setStopMove(false);
    setDamageResist(false);
    _somersault = false;
    InterfaceController::clickAvailable = true;
    EndMove();
}

void PlayerAction::StopSomersault() {
    stopSequence(_somersaultHandle);
    // The roll's frames go first: the managers then put back the standing or
    // running cycle, which cutting the body's animation afterwards would freeze.
    if (_playerAnimation) _playerAnimation->StopAnimBody();
    restartManagers();
    setStopMove(false);
    setDamageResist(false);
    setVelocity({0, 0});
    _somersault = false;
    InterfaceController::clickAvailable = true;
    EndMove();
}

// --- shared ------------------------------------------------------------------

void PlayerAction::EndMove() {
    _move = Move::None;
    findCollaborators();
    // A move may have cut a reload short; an empty weapon would otherwise stay
    // empty until the player thinks of the reload button.
    if (_weapons && _weapons->currentBulletsInMagazine() < 1) _weapons->ReloadAmmo();
}

void PlayerAction::restartManagers() {
    if (!_playerAnimation) return;
    _playerAnimation->StartManagerBody();
    _playerAnimation->StartManagerLeg();
}

void PlayerAction::place(eng::Vec2 p) { transform().setPosition({p.x, p.y, 0}); }

void PlayerAction::face(float directionX) {
    transform().setEulerAngles({0, directionX > 0 ? 0.0f : 180.0f, 0});
    if (_player) _player->setDirectionOfView({directionX, 0});
}

void PlayerAction::setVelocity(eng::Vec2 v) {
    if (_player && _player->rigid()) _player->rigid()->setVelocity(v);
}

void PlayerAction::setDamageResist(bool value) {
    if (_player && _player->playerHealth()) _player->playerHealth()->setDamageResist(value);
}

void PlayerAction::setStopMove(bool value) {
    if (_player && _player->playerController()) _player->playerController()->stopMove = value;
}

void PlayerAction::setBodySprite(const eng::SpritePtr& sprite) {
    if (auto* r = gameObject().getComponent<eng::SpriteRenderer>()) r->setSprite(sprite);
}

void PlayerAction::setLegsSprite(const eng::SpritePtr& sprite) {
    if (eng::GameObject* legs = gameObject().findChild(hero::kLegs))
        if (auto* r = legs->getComponent<eng::SpriteRenderer>()) r->setSprite(sprite);
}

void PlayerAction::setLegsEnabled(bool value) {
    if (_player && _player->collLegs()) _player->collLegs()->setEnabled(value);
}

void PlayerAction::setContactEnabled(bool value) {
    if (_player && _player->collContact()) _player->collContact()->setEnabled(value);
}

void PlayerAction::playOneShot(const eng::AudioClipPtr& clip, float volume) {
    if (_player && _player->soundsController()) _player->soundsController()->PlayOneShot(clip, volume);
}

double PlayerAction::now() const { return engine().time().time(); }

}  // namespace vastyn
