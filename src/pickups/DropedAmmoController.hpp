#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class BaseZombie;
class DropAmmo;
class ManagerWeapons;
class WaveController;
class ZombieManager;

// The level's ammunition drops, on "LevelData" beside the waves: on every
// zombie death, with the chance of the wave then current, a box for one of
// the hero's weapons with limited ammunition jumps out of the corpse. Boxes
// come from a pool under "STATIC", made one a frame before the run; more are
// made when all are out, and pooled too once they come back.
class DropedAmmoController : public eng::Behaviour<DropedAmmoController> {
public:
    static constexpr int kPoolSize = 20;
    // Slots 1 to 4: slot 0 is the endless weapon.
    static constexpr int kFirstSlot = 1;
    static constexpr int kSlotBound = 5;

    struct Wave {
        float probabilityDropAmmoOnWave = 0;  // percent
    };

    // Authored settings.
    eng::AudioClipPtr clipPickedUpAmmo;
    eng::Ref<eng::GameObject> prefDropAmmo;
    float lifeTimeAmmo = 20;
    // Entry i while wave i is current.
    std::vector<Wave> waves;

    // Finds the waves and the zombie manager beside it and the hero's weapons.
    void onCreate() override;
    // Listens to the deaths and fills the pool.
    void onStart() override;

    void DeathZombie(BaseZombie& zombie);
    void AddDropAmmoInPool(DropAmmo& box);
    // A box for a random slot from the corpse at `startPos` to `endPos`; none
    // for a slot the hero does not carry.
    void DropRandomAmmo(eng::Vec2 startPos, eng::Vec2 endPos);

    ManagerWeapons* managerWeapons() const { return _managerWeapons.get(); }
    // A box the hero took, with its cartridges.
    void countTaken(int cartridges);

    // For the state report: boxes out (flying, lying or fading), in the pool,
    // taken in this run, and the cartridges they gave.
    int lying() const;
    int pooled() const { return static_cast<int>(_poolDropAmmo.size()); }
    int taken() const { return _taken; }
    long long cartridges() const { return _cartridges; }
    // Every box made, in the order made.
    const std::vector<eng::Ref<DropAmmo>>& boxes() const { return _boxes; }

private:
    eng::Sequence CoroutineFillPool();
    DropAmmo* make(eng::GameObject* parent);

    eng::Ref<WaveController> _waveController;
    eng::Ref<ZombieManager> _zombieManager;
    eng::Ref<ManagerWeapons> _managerWeapons;
    std::vector<eng::Ref<DropAmmo>> _poolDropAmmo;
    // Every box made, in or out of the pool.
    std::vector<eng::Ref<DropAmmo>> _boxes;
    int _taken = 0;
    long long _cartridges = 0;
};

}  // namespace vastyn
