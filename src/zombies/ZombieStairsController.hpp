#pragma once

#include "platform/core/Core.hpp"
#include "zombies/IZombieController.hpp"

namespace vastyn {

class IStairs;

// What every zombie brain keeps of the stairs: the legs' layer on a flight's
// halves (so they walk on its ramps and not the slab), whether it is on a
// flight and on its upper half, and the small actions a walk runs there.
class ZombieStairsController : public eng::Component, public IZombieController {
public:
    // The legs' layers: on the floors only, on a flight's lower half, on its upper half.
    int layerDefault = 12;
    int layerDownerStairs = 13;
    int layerUpperStairs = 14;

    int numberZombie() const override { return _numberZombie; }
    void setNumberZombie(int value) override { _numberZombie = value; }

    void EnterStairs();
    void ExitStairs();
    void UpStairs();
    void DownStairs();

    bool onStairs() const { return _onStairs; }
    bool onUpStairs() const { return _onUpStairs; }
    eng::Vec2 posVec2() const { return transform().position().xy(); }

protected:
    // Finds the legs among the zombie's children; from the created hook.
    void findLegs();
    void setLegsLayer(int layer);
    // The floor at the other end of `stairs`, seen from `platform`.
    static int farEnd(const IStairs& stairs, int platform);

    eng::Ref<eng::GameObject> _goLegs;
    bool _onStairs = false;
    bool _onUpStairs = false;

private:
    int _numberZombie = 0;
};

}  // namespace vastyn
