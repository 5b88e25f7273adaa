#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class EffectHitController;
class IControllableZombie;

// A zombie's hit points, on its child "Health" above the hit areas. Every hit
// bleeds; one that leaves it alive raises Hitting (the body is pushed back),
// one that does not kills it, head hits as headshots.
class ZombieHealth : public eng::Behaviour<ZombieHealth> {
public:
    // Each level index adds this much in percent.
    static constexpr int kBonusPerLevel = 28;

    // Authored setting, raised by the level bonus when created.
    int health = 100;

    eng::Event<> Hitting;

    void onCreate() override;
    void onEnable() override;

    // Does nothing once the body is dead: a second hit in the same frame, or
    // the second area under a bookcase, finds a corpse.
    void TakingDamage(int damage, bool head, eng::Vec2 posHit, eng::Vec2 direction);
    void DeathBookcase();

    // `value` raised by the level bonus: value + value / 100 x percent, truncated.
    static int withBonus(int value, int percent);

    IControllableZombie* iControllZombie() const { return _iControllZombie.get(); }
    int currentHealth() const { return _currentHealth; }
    int percentBonus() const { return _percentBonus; }

private:
    eng::Ref<IControllableZombie> _iControllZombie;
    eng::Ref<EffectHitController> _effectHitController;
    int _percentBonus = 0;
    int _currentHealth = 0;
};

}  // namespace vastyn
