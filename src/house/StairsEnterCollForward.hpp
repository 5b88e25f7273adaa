#pragma once

#include <vector>

#include "house/IStairs.hpp"
#include "house/ZoneHero.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// A flight's end where the floor goes on past it: the hero steps onto the
// flight only when he leaves on its side with the stairs switch pointing into
// it (up at its foot, down at its top); otherwise he walks on along the floor.
class StairsEnterCollForward : public eng::Behaviour<StairsEnterCollForward> {
public:
    // Authored settings, as for StairsEnterColl.
    std::vector<int> layerMasks;
    bool upStairs = false;

    void onCreate() override;
    void onTriggerExit(eng::Collider& other) override;

    IStairs* stairs() const { return _stairs.get(); }
    float positionX() const { return _positionX; }

private:
    eng::Ref<IStairs> _stairs;
    float _positionX = 0;
    ZoneHero _hero;
};

}  // namespace vastyn
