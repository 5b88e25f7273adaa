#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "weapons/IControllableHitting.hpp"

namespace vastyn {

class SoundsController;
class StartBoss;
class ZombieHealth;

// One hit area of the boss, a box below its "Health": it scales a shot's
// damage and passes it on, shows what health is left on the boss's bar, and
// takes its share of the shot's strength as authored (the level bonus raises
// the boss's health, not this). Falling bookcases do not hurt the boss.
class BossHit : public eng::Behaviour<BossHit>, public IControllableHitting {
public:
    // Authored settings.
    float coefDamage = 1.0f;
    bool head = false;
    int bulletDamage = 100;
    eng::Vec2 sizeCollider;
    eng::AudioClipPtr clipHit;

    void onCreate() override;

    int Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) override;
    eng::Vec2 SizeCollider() const override { return sizeCollider; }
    void DeathBookcase() override {}

private:
    eng::Ref<ZombieHealth> _zombieHealth;
    eng::Ref<StartBoss> _startBoss;
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
