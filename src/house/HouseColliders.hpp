#pragma once

#include <string>

#include "platform/core/Core.hpp"

namespace vastyn {

// Every solid piece of a house (slab, ramp, landing, wall, scenery) is a child
// object of its own carrying one box: placed at `center` (local to the parent),
// turned by `degrees` about z, `size` wide and high, on physics layer `layer`.
class HouseColliders {
public:
    static eng::GameObject& addBox(eng::GameObject& parent, std::string name, eng::Vec2 center, eng::Vec2 size,
                                   float degrees, int layer);
};

}  // namespace vastyn
