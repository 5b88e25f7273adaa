#include "pickups/ManagerDropMedKit.hpp"

#include <algorithm>

#include "house/HouseMap.hpp"
#include "pickups/IDropItem.hpp"
#include "pickups/SmallMedKit.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/ZombieManager.hpp"

namespace vastyn {
namespace {

// Kits drop this high above where the zombie stood or falls to.
constexpr float kAboveFloor = 1.4f;

}  // namespace

void ManagerDropMedKit::onStart() {
    _zombieManager = gameObject().getComponent<ZombieManager>();
    if (!_zombieManager) _zombieManager = engine().componentAt<ZombieManager>("LevelData");
    const size_t count = static_cast<size_t>(std::max(countInstantiate, 0));
    _listNotActiveDropMedKit.reserve(count);
    _made.reserve(count);
    startSequence(CoroutineFill());
    if (_zombieManager)
        _zombieManager->eventDeathZombie.subscribe(this, [this](BaseZombie& z) { DeathZombie(z); });
}

eng::Sequence ManagerDropMedKit::CoroutineFill() {
    for (int i = 0; pref && i < countInstantiate; ++i) {
        eng::GameObject& copy = engine().instantiate(*pref, &gameObject());
        if (auto* kit = copy.getComponent<SmallMedKit>()) {
            kit->AddIManagerDropItem(*this);
            _listNotActiveDropMedKit.emplace_back(kit);
            _made.emplace_back(kit);
        }
        copy.setActive(false);
        co_await eng::NextFrame{};
    }
}

void ManagerDropMedKit::DeathZombie(BaseZombie& zombie) {
    eng::Random& random = engine().random();
    if (!random.chance(chanceDropMedKit)) return;
    const eng::Vec2 at = zombie.posVec2();
    // One killed in mid-air over a pit drops its kit above the floor below.
    const float floor = zombie.fly() ? HouseMap::storeyY(zombie.currentPlatform()) : at.y;
    const eng::Vec2 end{at.x, floor + kAboveFloor};
    const eng::Vec2 start{at.x + random.range(-0.3f, 0.3f), at.y + kAboveFloor};
    DropMedKit(start, end);
}

void ManagerDropMedKit::DropMedKit(eng::Vec2 startPos, eng::Vec2 endPos) {
    IDropItem* kit = nullptr;
    while (!kit && !_listNotActiveDropMedKit.empty()) {
        kit = _listNotActiveDropMedKit.front().get();
        _listNotActiveDropMedKit.erase(_listNotActiveDropMedKit.begin());
    }
    if (kit) {
        if (_handOuts++ == 0) _firstHandedOut = kit;
    } else {
        // Every kit lies in the level: the first handed out flies again from
        // this corpse. Before any was made there is none to take.
        kit = _firstHandedOut.get();
        if (!kit) return;
        kit->Stop();
    }
    ++_drops;
    kit->Droped(startPos, endPos, timeLife);
}

void ManagerDropMedKit::AddDropItem(IDropItem& item) {
    _listNotActiveDropMedKit.emplace_back(&item);
}

int ManagerDropMedKit::lying() const {
    int n = 0;
    for (const auto& kit : _made)
        if (kit && kit->gameObject().activeSelf()) ++n;
    return n;
}

int ManagerDropMedKit::taken() const {
    int n = 0;
    for (const auto& kit : _made)
        if (kit) n += kit->taken();
    return n;
}

}  // namespace vastyn
