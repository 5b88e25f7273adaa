#pragma once

#include <utility>
#include <vector>

#include "hero/IZombieReplanning.hpp"
#include "platform/core/Core.hpp"
#include "zombies/IZombieManager.hpp"

namespace vastyn {

class ManagerDoors;
class WaveController;

// The zombie side of a level run, on "LevelData" beside the waves and the
// doors: a pool per zombie type (filled one zombie a frame before the run),
// a spawner per entry of each wave bringing zombies in through random doors,
// the living zombies, re-planned whenever the hero changes floor, and every
// death and killing headshot passed on as an event.
class ZombieManager : public eng::Behaviour<ZombieManager>,
                      public IZombieManager,
                      public IZombieReplanning {
public:
    using Zombies = std::vector<eng::Ref<IZombieController>>;

    // Authored settings: the factor each zombie's experience is multiplied
    // by, and the tints by sorting order.
    void setCoeffXpPerKill(float value) { _coeffXpPerKill = value; }
    void setColorSortingOrder(std::vector<eng::Color> colors) {
        _colorSortingOrder = std::move(colors);
    }

    // Raised once per death, then, when the killing hit was a head hit, the headshot.
    eng::Event<BaseZombie&> eventDeathZombie;
    eng::Event<BaseZombie&> eventHeadshotZombie;

    // By type: the living, in the order they came alive, and the pooled, in
    // the order they came back. A zombie walking in or dying is in neither.
    std::vector<Zombies> listActiveZombies;
    std::vector<Zombies> listNotActiveZombies;

    void onCreate() override;
    void onStart() override;

    // IZombieManager
    SoundsController* soundsController() const override { return _soundsController.get(); }
    float coeffXpPerKill() const override { return _coeffXpPerKill; }
    const std::vector<eng::Color>& colorSortingOrder() const override { return _colorSortingOrder; }
    void AddActiveZombie(IZombieController& zombie, int type) override;
    void RemoveActiveZombie(IZombieController& zombie, int type) override;
    void AddNotActiveZombie(IZombieController& zombie, int type) override;
    void RemoveNotActiveZombie(IZombieController& zombie, int type);
    void DeathZombie(BaseZombie& zombie) override;
    void ZombieHeadshot(BaseZombie& zombie) override;

    // IZombieReplanning: every living zombie chooses again, type by type, in
    // the order they came alive.
    void ChoiceOfActionAllZombies() override;

    void StartWave();

    // Every pool is full.
    bool poolsReady() const { return _poolsReady; }
    // The living zombies of every type.
    int activeCount() const;
    // The deaths and killing headshots passed on so far.
    int kills() const { return _kills; }
    int headshots() const { return _headshots; }

private:
    eng::Sequence CoroutineFillPools();
    eng::Sequence SpawnerZombie(int type, int entryIndex);
    // How many the pool of `type` makes.
    int countOf(size_t type) const;

    eng::Ref<WaveController> _waveController;
    eng::Ref<SoundsController> _soundsController;
    eng::Ref<ManagerDoors> _managerDoors;
    float _coeffXpPerKill = 1;
    std::vector<eng::Color> _colorSortingOrder;
    // The living zombies as a re-plan found them: choosing changes no list
    // today, but a choice that did must not skip or repeat anyone.
    std::vector<IZombieController*> _replanning;
    bool _replanBusy = false;
    bool _poolsReady = false;
    bool _noDoorsSaid = false;
    int _kills = 0;
    int _headshots = 0;
};

}  // namespace vastyn
