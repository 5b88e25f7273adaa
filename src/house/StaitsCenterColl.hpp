#pragma once

#include <vector>

#include "house/Stairs.hpp"
#include "house/ZoneHero.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// A zone on a flight's landing, on a child of the flight, where the hero
// changes floor: whichever way he leaves it, the stairs switch says whether
// he goes on up (upper ramp, upper floor) or down (lower ramp, lower floor).
class StaitsCenterColl : public eng::Behaviour<StaitsCenterColl> {
public:
    // Authored settings: the feet's layer going on up ([0]) and going down ([1]).
    std::vector<int> layerMasks;

    void onCreate() override;
    void onTriggerExit(eng::Collider& other) override;

    int upPlatform() const { return _stairs ? _stairs->getPlatforms().y : -1; }
    int downPlatform() const { return _stairs ? _stairs->getPlatforms().x : -1; }
    Stairs* stairs() const { return _stairs.get(); }

private:
    eng::Ref<Stairs> _stairs;
    ZoneHero _hero;
};

}  // namespace vastyn
