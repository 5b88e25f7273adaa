/*
 * Brings zombies into a level from pools made in advance. The start hook runs a coroutine that
 * sizes the per-type lists, then makes one pooled copy a frame. The wave event starts one spawner
 * per entry of the wave, which waits, takes the front zombie of its type's pool and sends it to a
 * random door. The Add and Remove calls then keep the lists, keyed by the same type index. The
 * lists must be sized before a wave starts, since a spawner whose type is out of range ends.
 */
#include "zombies/ZombieManager.hpp"

#include <algorithm>

#include "core/SoundsController.hpp"
#include "house/Door.hpp"
#include "house/ManagerDoors.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

// The first occurrence of `zombie` goes.
void removeFirst(ZombieManager::Zombies& list, IZombieController& zombie) {
    // Matches by address. A zombie that is not listed changes nothing, and erase keeps the order
    // of the others, which the lists promise.
    auto it = std::find_if(list.begin(), list.end(), [&](const eng::Ref<IZombieController>& z) {
        return z.get() == &zombie;
    });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void ZombieManager::onCreate() {
    _waveController = gameObject().getComponent<WaveController>();
    _managerDoors = gameObject().getComponent<ManagerDoors>();
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    if (_waveController) _waveController->eventStartWave.subscribe(this, [this] { StartWave(); });
}

void ZombieManager::onStart() {
    startSequence(CoroutineFillPools());
}

eng::Sequence ZombieManager::CoroutineFillPools() {
    eng::GameObject* parent = engine().find(zombie::kZombies);
    if (!parent) parent = &engine().createObject(zombie::kZombies);
    const size_t types = _waveController ? _waveController->prefZombies.size() : 0;
    // Until this runs both lists have no types, so the range checks in the Add and Remove calls
    // turn every type away.
    listActiveZombies.assign(types, {});
    listNotActiveZombies.assign(types, {});
    size_t everyone = 0;
    for (size_t i = 0; i < types; ++i) {
        // Room for all, and for the boss, who counts as type 0, so that
        // the lists never grow once the run is on.
        const size_t room = static_cast<size_t>(countOf(i)) + 1;
        listActiveZombies[i].reserve(room);
        listNotActiveZombies[i].reserve(room);
        everyone += room;
    }
    _replanning.reserve(everyone);

    // Counts only types that have a prefab, as the loop below makes no others. With counts 5 and 3
    // and no prefab for the second, left is 5; counting 8 would keep the pools from ever being
    // ready.
    size_t left = 0;
    for (size_t i = 0; i < types; ++i)
        if (_waveController->prefZombies[i]) left += static_cast<size_t>(countOf(i));
    _poolsReady = left == 0;
    for (size_t i = 0; i < types; ++i) {
        eng::GameObject* prefab = _waveController->prefZombies[i].get();
        for (int n = 0; prefab && n < countOf(i); ++n) {
            eng::GameObject& copy = engine().instantiate(*prefab, parent);
            auto* controller = copy.getComponent<IZombieController>();
            if (controller) {
                listNotActiveZombies[i].emplace_back(controller);
                controller->setNumberZombie(static_cast<int>(i));
            }
            copy.setActive(false);
            // Counted down before the wait, so the pools are ready in the frame that makes the
            // last copy.
            _poolsReady = --left == 0;
            co_await eng::NextFrame{};
        }
    }
}

// A type without a count gets 0. A negative count is clamped too, as the cast to size_t in the
// caller would turn -1 into a huge room. Needs _waveController, which holds because without one
// there are no types to ask about.
int ZombieManager::countOf(size_t type) const {
    const auto& counts = _waveController->maxCountZombiesOnScreen;
    return type < counts.size() ? std::max(counts[type], 0) : 0;
}

void ZombieManager::AddActiveZombie(IZombieController& zombie, int type) {
    if (type >= 0 && type < static_cast<int>(listActiveZombies.size()))
        listActiveZombies[static_cast<size_t>(type)].emplace_back(&zombie);
}

void ZombieManager::RemoveActiveZombie(IZombieController& zombie, int type) {
    if (type >= 0 && type < static_cast<int>(listActiveZombies.size()))
        removeFirst(listActiveZombies[static_cast<size_t>(type)], zombie);
}

void ZombieManager::AddNotActiveZombie(IZombieController& zombie, int type) {
    if (type >= 0 && type < static_cast<int>(listNotActiveZombies.size()))
        listNotActiveZombies[static_cast<size_t>(type)].emplace_back(&zombie);
}

void ZombieManager::RemoveNotActiveZombie(IZombieController& zombie, int type) {
    if (type >= 0 && type < static_cast<int>(listNotActiveZombies.size()))
        removeFirst(listNotActiveZombies[static_cast<size_t>(type)], zombie);
}

void ZombieManager::DeathZombie(BaseZombie& zombie) {
    // Counted before the event, so a listener that reads kills() finds this death included.
    ++_kills;
    eventDeathZombie.raise(zombie);
}

void ZombieManager::ZombieHeadshot(BaseZombie& zombie) {
    ++_headshots;
    eventHeadshotZombie.raise(zombie);
}

int ZombieManager::activeCount() const {
    size_t n = 0;
    for (const Zombies& list : listActiveZombies) n += list.size();
    return static_cast<int>(n);
}

void ZombieManager::ChoiceOfActionAllZombies() {
    auto collect = [this](std::vector<IZombieController*>& out) {
        out.clear();
        for (const Zombies& list : listActiveZombies)
            for (const auto& z : list)
                if (IZombieController* c = z.get()) out.push_back(c);
    };
    if (_replanBusy) {
        // Called again from inside a choice: a list of its own, so the outer
        // walk goes on over what it found.
        std::vector<IZombieController*> nested;
        collect(nested);
        for (IZombieController* z : nested) z->ChoiceOfAction();
        return;
    }
    // Set before the walk, so that a nested call cannot clear _replanning while the loop below is
    // iterating over it.
    _replanBusy = true;
    collect(_replanning);
    for (IZombieController* z : _replanning) z->ChoiceOfAction();
    _replanBusy = false;
}

void ZombieManager::StartWave() {
    if (!_waveController) return;
    if (!_managerDoors || _managerDoors->doors.empty()) {
        if (!_noDoorsSaid)
            eng::Log::line("ZombieManager: the house has no door for zombies; none will come");
        _noDoorsSaid = true;
        return;
    }
    const int wave = _waveController->currentWave();
    if (wave < 0 || wave >= static_cast<int>(_waveController->waves.size())) return;
    const auto& entries = _waveController->waves[static_cast<size_t>(wave)].zomiesOnWave;
    for (size_t k = 0; k < entries.size(); ++k)
        startSequence(SpawnerZombie(entries[k].numZombie, static_cast<int>(k)));
}

eng::Sequence ZombieManager::SpawnerZombie(int type, int entryIndex) {
    // The entry is looked up afresh at every step, in the wave current then: a
    // spawner that outlives its wave goes on with the same entry of the next
    // one, or ends where that wave has none.
    const WaveController::ZombiesOnWave* e = _waveController->entry(entryIndex);
    if (!e || type < 0 || type >= static_cast<int>(listNotActiveZombies.size())) co_return;
    co_await eng::WaitForSeconds{e->spawnDelay};
    for (int i = 0;; ++i) {
        e = _waveController->entry(entryIndex);
        // i runs on across waves. With a count of 3 it brings zombies for i = 0, 1 and 2 and ends
        // at 3; if the next wave's entry says 10 by then, it goes on from 3 and brings seven more,
        // still of the type it started with.
        if (!e || i >= e->generalCountZombie) co_return;
        // Every one of the type is alive, walking in or dying: wait for one back.
        while (listNotActiveZombies[static_cast<size_t>(type)].empty()) co_await eng::NextFrame{};
        Door* door = _managerDoors ? _managerDoors->getRandomDoor() : nullptr;
        if (!door) co_return;
        // Nothing waits between the empty check and the removal below, so two spawners of one type
        // cannot both pick this zombie.
        IZombieController* zombie = listNotActiveZombies[static_cast<size_t>(type)].front().get();
        if (!zombie) co_return;
        zombie->StartActivateZombie(*door);
        // Removed by identity and not as the front, so the right one goes even if the activation
        // changed the list.
        RemoveNotActiveZombie(*zombie, type);
        // Looked up again because the wait for a free zombie may have lasted into another wave,
        // whose interval then counts.
        e = _waveController->entry(entryIndex);
        if (!e) co_return;
        co_await eng::WaitForSeconds{e->spawnInterval};
    }
}

}  // namespace vastyn
