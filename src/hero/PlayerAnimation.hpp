#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "hero/IAnimationWeapons.hpp"
#include "hero/IPlayerActionAnimation.hpp"
#include "hero/IPlayerRebornEffect.hpp"
#include "hud/IReloadAnimation.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

class IReloadCallback;
class IWeaponFrames;
class JoystickAttack;
class PlayerController;

// The hero's frame-by-frame animation on `_Player`: the body (his own
// renderer), the legs ("Legs") and the weapon in his hands ("WeaponPoint",
// shown while aiming). Two managers watch the movement joystick every frame
// and swap standing and running cycles; aiming, firing, reloads, weapon
// switches, his scripted moves and the revival blink interrupt them. Most
// body frames are the current weapon's.
class PlayerAnimation : public eng::Behaviour<PlayerAnimation>,
                        public IPlayerActionAnimation,
                        public IPlayerRebornEffect,
                        public IReloadAnimation {
public:
    // What the body and the legs show, for the state report.
    enum class Body { Idle, Run, Aim, Reload, Switch, Action };
    enum class Legs { Idle, Run, None };

    static constexpr double kSwitchPoseSeconds = 0.15;
    static constexpr double kPitFrameSeconds = 0.1;
    static constexpr double kBlinkSeconds = 0.1;
    static constexpr int kBlinks = 15;

    // Authored settings. The weapon set is found at its place in the level
    // when not set.
    eng::Ref<IAnimationWeapons> _managerWeapons;
    eng::SpritePtr spriteLegsIdle;
    std::vector<eng::SpritePtr> spritesLegsRun;
    float durationRun = 0.64f;  // the whole running cycle
    eng::SpritePtr spriteStaticBody;
    eng::SpritePtr spriteSwitchWeapon;
    std::vector<eng::SpritePtr> spritesJumpIntoThePit;
    eng::SpritePtr spritesEndJumpIntoThePit;
    std::vector<eng::SpritePtr> spritesJumpOver;
    std::vector<eng::SpritePtr> spritesSomersault;
    void setDurationJumpOver(float seconds) { _durationJumpOver = seconds; }
    void setDurationSomersault(float seconds) { _durationSomersault = seconds; }

    // Found when the component is created.
    eng::SpriteRenderer* spriteRendererBody() const { return _spriteRendererBody.get(); }
    eng::SpriteRenderer* spriteRendererLegs() const { return _spriteRendererLegs.get(); }
    eng::SpriteRenderer* spriteRendererWeapon() const { return _spriteRendererWeapon.get(); }
    // Index in the running cycle that the legs show next; the body follows it.
    int currentLegsFrame() const { return _currentLegsFrame; }
    bool animationBodyRun() const { return _animationBodyRun; }
    Body bodyState() const { return _body; }
    Legs legsState() const;
    static const char* bodyName(Body body);
    static const char* legsName(Legs legs);

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override { remap(_managerWeapons); }

    // The attack joystick's four events.
    void StartAiming();
    void EndAiming();
    void StartAttack();
    void EndAttack();
    // The weapon manager's switch event: the new weapon is already current.
    void SwitchWeapon();

    // Plays `sprites`, `timeOnFrame` seconds each, unless a reload plays
    // already; after the last one the body manager takes over again and
    // `callback` moves the bullets. Aiming, a switch, a move or
    // StopReloadAmmo cut it short, and then the callback does not run.
    void StartReloadAmmo(IReloadCallback* callback, std::span<const eng::SpritePtr> sprites,
                         float timeOnFrame);
    // IReloadAnimation: the attack joystick cuts a reload short; the body
    // manager takes over at once.
    bool reloadAmmo() const override { return _reloadAmmo; }
    void StopReloadAmmo() override;
    // A move that begins mid-reload drops it: no bullets, no callback, and
    // no body manager either, since the move owns the body.
    void CancelReload();

    // IPlayerActionAnimation
    void JumpIntoThePit() override;
    void EndJumpIntoThePit() override;
    void JumpOver() override;
    void Somesault() override;
    void StartManagerBody() override;
    void StartManagerLeg() override;
    void StopManagerBody() override;
    void StopManagerLeg() override;
    void StopAnimBody() override;
    void StopAnimLeg() override;
    float durationJumpOver() const override { return _durationJumpOver; }
    float durationSomersault() const override { return _durationSomersault; }
    // At least the two steps of the roll's push, so that it lasts its duration without its art.
    int somersaultFrames() const override {
        return std::max(2, static_cast<int>(spritesSomersault.size()));
    }

    // IPlayerRebornEffect: the blink after a revival, 3.1 s, ending visible.
    void StartRebornEffect() override;

private:
    eng::Sequence LoopCycle(eng::SpriteRenderer* renderer, std::span<const eng::SpritePtr> frames,
                            double timeOnFrame);
    eng::Sequence OnePassCycle(std::span<const eng::SpritePtr> frames, double timeOnFrame);
    eng::Sequence LegsRunCycle();
    eng::Sequence LegManager();
    eng::Sequence BodyManager();
    eng::Sequence ReloadCycle(eng::Ref<IReloadCallback> callback,
                              std::span<const eng::SpritePtr> frames, double timeOnFrame);
    eng::Sequence SwitchPose();
    eng::Sequence RebornEffect();

    const IWeaponFrames* weapon() const;
    void BeginLegsIdle();
    void BeginBodyIdle();
    void BeginAction(std::span<const eng::SpritePtr> frames, double timeOnFrame);
    void setBody(const eng::SpritePtr& sprite);
    void setLegs(const eng::SpritePtr& sprite);
    void setWeapon(const eng::SpritePtr& sprite);
    void setAlpha(float alpha);
    // The weapon's running frame that goes with legs frame k.
    eng::SpritePtr runFrame(int k) const;
    bool moving() const;
    bool runs() const;
    void findCollaborators();

    eng::Ref<eng::SpriteRenderer> _spriteRendererBody;
    eng::Ref<eng::SpriteRenderer> _spriteRendererLegs;
    eng::Ref<eng::SpriteRenderer> _spriteRendererWeapon;
    eng::Ref<PlayerController> _playerController;
    eng::Ref<JoystickAttack> _joystickAttack;
    float _durationJumpOver = 0.5f;
    float _durationSomersault = 0.6f;
    bool _animationBodyRun = false;
    bool _reloadAmmo = false;
    int _currentLegsFrame = 0;
    int _legsShown = 0;
    Body _body = Body::Idle;

    eng::SequenceHandle _legsCycle;
    eng::SequenceHandle _bodyCycle;
    eng::SequenceHandle _legManager;
    eng::SequenceHandle _bodyManager;
    eng::SequenceHandle _attackCycle;
    eng::SequenceHandle _blink;
};

}  // namespace vastyn
