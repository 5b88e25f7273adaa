#pragma once

#include "core/IPlayerDeath.hpp"
#include "hero/IPlayerHealth.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class IHealthBarr;
class SoundsController;

// The hero's hit points. A hit that empties them kills him once and freezes
// the game (time scale 0); the revival panel listens to eventDeathVastyn and
// takes over from there.
class PlayerHealth : public eng::Behaviour<PlayerHealth>,
                     public IPlayerHealth,
                     public IPlayerDeath {
public:
    static constexpr const char* kHealthBarrPath =
        "Canvases/CanvasInfoPanel/Field/Barrs/HealthBarr";

    // Authored settings.
    int health = 100;
    eng::AudioClipPtr clipTakingDamage;

    eng::Event<> eventDeathVastyn;
    eng::Event<>& deathEvent() override { return eventDeathVastyn; }

    void onCreate() override;
    void onEnable() override;

    void TakingDamage(int damage) override;
    // Does not look at death: med kits check it before they heal.
    void RegenHealth(int value);
    // Alive again at full health.
    void Reborn() override;

    // While on, hits are dropped without a sound.
    void setDamageResist(bool value) override { _damageResist = value; }
    bool damageResist() const override { return _damageResist; }
    bool death() const { return _death; }
    int currentHealth() const { return _currentHealth; }

private:
    eng::Ref<IHealthBarr> _uiHealthBarrController;
    eng::Ref<SoundsController> _soundsController;
    int _currentHealth = 0;
    bool _damageResist = false;
    bool _death = false;
};

}  // namespace vastyn
