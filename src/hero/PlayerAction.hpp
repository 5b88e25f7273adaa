#pragma once

#include <vector>

#include "hero/IPlayerAction.hpp"
#include "hud/ButtonAction.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

class IPlayerActionAnimation;
class IPlayerActionWeapons;
class Player;
class PlayerEnergy;
class PlayerInfo;

// The hero's scripted moves on `_Player`: up and down ladders, into pits,
// over bookcases, and the somersault. While one runs, input is locked, the
// controller leaves the body alone (except in a pit jump), he takes no damage
// and his standing and running frames are stopped.
class PlayerAction : public eng::Behaviour<PlayerAction>, public IPlayerAction {
public:
    enum class Move { None, Ladder, Pit, JumpOver, Somersault };

    static constexpr double kLadderStepSeconds = 0.2;
    static constexpr float kLadderStep = 1.0f;
    static constexpr double kLadderTopSeconds = 0.12;
    static constexpr double kHopSeconds = 0.1;
    static constexpr float kHopHeight = 0.15f;
    static constexpr double kDescentSeconds = 0.5;
    static constexpr double kPitTakeOffSeconds = 0.2;
    static constexpr double kPitFlightSeconds = 0.6;
    static constexpr double kPitLandingSeconds = 0.15;
    static constexpr float kJumpOverDistance = 2.2f;
    static constexpr float kSomersaultImpulse = 12.0f;

    // Authored settings. The action button is found at its place in the
    // controls when not set.
    eng::Ref<ButtonAction> buttonAction;
    int energyOnSomersault = 30;
    eng::SpritePtr spriteAnimDecentLadder;
    eng::SpritePtr spriteAnimStartAscentLadder;
    std::vector<eng::SpritePtr> spriteAnimAscentLadder;  // elements 0 and 1, alternately
    eng::SpritePtr spriteAnimEndAscentLadder;
    eng::AudioClipPtr clipDrop;
    eng::AudioClipPtr clipVoiceJump;
    eng::AudioClipPtr clipSomersault;
    // The jump-over and somersault timings while the hero has no animation
    // to take them from.
    float defaultDurationJumpOver = 0.5f;
    float defaultDurationSomersault = 0.6f;
    int defaultSomersaultFrames = 6;

    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override { remap(buttonAction); }

    void LadderUp(eng::Vec2 startPos, eng::Vec2 endPos, int platform);
    void LadderDown(eng::Vec2 startPos, eng::Vec2 endPos, int platform);
    void JumpIntoThePit(eng::Vec2 p1, eng::Vec2 p2, int platform);
    void JumpOver(float x);
    void Somersault();
    void StopSomersault() override;

    bool somersault() const override { return _somersault; }
    Player* player() const { return _player.get(); }
    // The move running now, for the state report.
    Move currentMove() const { return _move; }
    static const char* moveName(Move move);

private:
    eng::Sequence CoroutineLadderUp(eng::Vec2 startPos, eng::Vec2 endPos, int platform);
    eng::Sequence CoroutineLadderDown(eng::Vec2 startPos, eng::Vec2 endPos, int platform);
    eng::Sequence CoroutineJumpIntoThePit(eng::Vec2 p1, eng::Vec2 p2, int platform);
    eng::Sequence CoroutineJumpOver(float duration);
    eng::Sequence CoroutineSomersault(eng::Vec2 dir);

    // The shared opening and close of both ladder moves.
    void StartLadder(const eng::SpritePtr& bodySprite, eng::Vec2 startPos);
    void LandFromLadder(int platform);
    void ReleaseFromLadder();
    // Every move's last step.
    void EndMove();

    void place(eng::Vec2 p);
    void face(float directionX);
    void setVelocity(eng::Vec2 v);
    void setDamageResist(bool value);
    void setStopMove(bool value);
    void setBodySprite(const eng::SpritePtr& sprite);
    void setLegsSprite(const eng::SpritePtr& sprite);
    void setLegsEnabled(bool value);
    void setContactEnabled(bool value);
    void restartManagers();
    void playOneShot(const eng::AudioClipPtr& clip, float volume);
    void findCollaborators();
    double now() const;

    eng::Ref<Player> _player;
    eng::Ref<PlayerInfo> _playerInfo;
    eng::Ref<PlayerEnergy> _playerEnergy;
    eng::Ref<IPlayerActionAnimation> _playerAnimation;
    eng::Ref<IPlayerActionWeapons> _weapons;
    bool _somersault = false;
    Move _move = Move::None;
    eng::SequenceHandle _somersaultHandle;
};

}  // namespace vastyn
