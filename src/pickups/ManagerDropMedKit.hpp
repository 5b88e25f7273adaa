#pragma once

#include <vector>

#include "pickups/IManagerDropItem.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class BaseZombie;
class IDropItem;
class SmallMedKit;
class ZombieManager;

// The level's small med kits, on "LevelData": countInstantiate of them, made
// one a frame before the run; a dying zombie drops one with chanceDropMedKit.
// With every kit lying, the next drop takes the first kit handed out in the
// run, wherever it lies, even when an older one lies elsewhere.
class ManagerDropMedKit : public eng::Behaviour<ManagerDropMedKit>, public IManagerDropItem {
public:
    // Authored settings.
    eng::Ref<eng::GameObject> pref;
    int countInstantiate = 4;
    float timeLife = 10;
    float chanceDropMedKit = 30;  // percent

    // Finds the zombie manager, listens to the deaths and makes the kits.
    void onStart() override;

    void DeathZombie(BaseZombie& zombie);
    // Hands a kit out from `startPos` to `endPos`; none when no kit was made.
    void DropMedKit(eng::Vec2 startPos, eng::Vec2 endPos);
    // IManagerDropItem: a kit back from the level, taken or faded.
    void AddDropItem(IDropItem& item) override;

    // For the state report: kits out, idle, and taken in this run.
    int lying() const;
    int pooled() const { return static_cast<int>(_listNotActiveDropMedKit.size()); }
    int taken() const;
    // The first kit handed out in this run (none yet), and how many hand-outs there were.
    IDropItem* firstHandedOut() const { return _firstHandedOut.get(); }
    int handOuts() const { return _handOuts; }
    // Kits dropped in this run.
    int drops() const { return _drops; }
    // Every kit made, in the order made.
    const std::vector<eng::Ref<SmallMedKit>>& kits() const { return _made; }

private:
    eng::Sequence CoroutineFill();

    eng::Ref<ZombieManager> _zombieManager;
    // Idle kits, in the order they came back.
    std::vector<eng::Ref<IDropItem>> _listNotActiveDropMedKit;
    // Every hand-out is remembered in order and none forgotten, so the first
    // of them is all a drop with no idle kit ever reads: that one is kept,
    // not a list that grows all run.
    eng::Ref<IDropItem> _firstHandedOut;
    int _handOuts = 0;
    int _drops = 0;
    std::vector<eng::Ref<SmallMedKit>> _made;
};

}  // namespace vastyn
