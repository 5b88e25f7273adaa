#include "pickups/DropedAmmoController.hpp"

#include "hero/HeroPaths.hpp"
#include "house/HouseMap.hpp"
#include "pickups/DropAmmo.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/IControllableWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieManager.hpp"

namespace vastyn {
namespace {

// Room for the boxes made on demand beyond the pool before a list has to grow.
constexpr size_t kRoom = 2 * DropedAmmoController::kPoolSize;

}  // namespace

void DropedAmmoController::onCreate() {
    _waveController = gameObject().getComponent<WaveController>();
    _zombieManager = gameObject().getComponent<ZombieManager>();
    _managerWeapons = engine().componentAt<ManagerWeapons>(hero::kWeapons);
    _poolDropAmmo.reserve(kRoom);
    _boxes.reserve(kRoom);
}

void DropedAmmoController::onStart() {
    if (_zombieManager)
        _zombieManager->eventDeathZombie.subscribe(this, [this](BaseZombie& z) { DeathZombie(z); });
    startSequence(CoroutineFillPool());
}

DropAmmo* DropedAmmoController::make(eng::GameObject* parent) {
    if (!prefDropAmmo) return nullptr;
    eng::GameObject& copy = engine().instantiate(*prefDropAmmo, parent);
    DropAmmo* box = copy.getComponent<DropAmmo>();
    if (!box) return nullptr;
    box->setDropedAmmoController(*this);
    _boxes.emplace_back(box);
    return box;
}

eng::Sequence DropedAmmoController::CoroutineFillPool() {
    eng::GameObject* parent = engine().find("STATIC");
    for (int i = 0; i < kPoolSize; ++i) {
        if (DropAmmo* box = make(parent)) {
            box->gameObject().setActive(false);
            AddDropAmmoInPool(*box);
        }
        co_await eng::NextFrame{};
    }
}

void DropedAmmoController::AddDropAmmoInPool(DropAmmo& box) {
    _poolDropAmmo.emplace_back(&box);
}

void DropedAmmoController::DeathZombie(BaseZombie& zombie) {
    // A wave the table has no chance for drops nothing.
    const int wave = _waveController ? _waveController->currentWave() : -1;
    if (wave < 0 || wave >= static_cast<int>(waves.size())) return;
    eng::Random& random = engine().random();
    if (!random.chance(waves[static_cast<size_t>(wave)].probabilityDropAmmoOnWave)) return;
    const eng::Vec2 at = zombie.posVec2();
    // One killed in mid-air over a pit already counts the floor below as its
    // own: the box lies on that floor.
    const eng::Vec2 end{at.x, zombie.fly() ? HouseMap::storeyY(zombie.currentPlatform()) : at.y};
    const eng::Vec2 start{at.x + random.range(-0.3f, 0.3f), at.y};
    DropRandomAmmo(start, end);
}

void DropedAmmoController::DropRandomAmmo(eng::Vec2 startPos, eng::Vec2 endPos) {
    const int slot = engine().random().range(kFirstSlot, kSlotBound);
    // A slot beyond the weapons carried has no magazine to fill.
    IControllableWeapon* weapon =
        _managerWeapons ? _managerWeapons->GetNumberWeapon(slot) : nullptr;
    Magazine* magazine = weapon ? weapon->magazin() : nullptr;
    if (!magazine) return;

    DropAmmo* box = nullptr;
    while (!box && !_poolDropAmmo.empty()) {
        box = _poolDropAmmo.front().get();
        _poolDropAmmo.erase(_poolDropAmmo.begin());
    }
    // All are out: one more, which joins the pool when it first comes back.
    if (!box) box = make(nullptr);
    if (!box) return;

    if (eng::SpriteRenderer* r = box->spriteRenderer()) r->setSprite(magazine->spriteAmmo);
    box->SetWeapon(slot);
    box->gameObject().setActive(true);
    box->Drop(startPos, endPos);
}

void DropedAmmoController::countTaken(int cartridges) {
    ++_taken;
    _cartridges += cartridges;
}

int DropedAmmoController::lying() const {
    int n = 0;
    for (const auto& box : _boxes)
        if (box && box->gameObject().activeSelf()) ++n;
    return n;
}

}  // namespace vastyn
