#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/PhysicsLayers.hpp"

namespace eng {
class PhysicsWorld;
}

namespace vastyn {

// The house's part of content/tuning.json: the physics layers of what the house
// is built of and of the feet that walk on it, and the thickness of slabs and
// ramps. Other sections of the file belong to other parts of the game.
struct HouseTuning {
    // The table lives in core, where the hero and the zombies read it too.
    using Layers = PhysicsLayers;
    static constexpr int kGroupZombies = PhysicsLayers::kGroupZombies;
    static constexpr int kGroupHeroZones = PhysicsLayers::kGroupHeroZones;
    static constexpr int kGroupZombieStops = PhysicsLayers::kGroupZombieStops;
    struct Geometry {
        float slabThickness = 0.5f;
        float rampThickness = 0.25f;
    };

    Layers physicsLayers;
    Geometry houseGeometry;

    // Reads the two sections; anything wrong is an error naming the file and key,
    // and the defaults above stand in for what could not be read.
    static HouseTuning load(const std::filesystem::path& path, const std::string& displayName,
                            std::vector<std::string>& errors);
    // Names the layers and sets which of them touch: feet on a floor stand on
    // slabs, feet on a flight on its ramps and landings, every foot meets walls,
    // scenery is for shots alone, and the zones meet the feet and nothing else.
    // Feet never meet feet; a lying bookcase stops feet and meets the zombies'
    // contact circles (and the hero's body); hit areas meet nothing, heads only
    // slabs and walls; pickups only the feet (the hero's body is his tuning's
    // to add); zombies never reach the hero's zones, and the zombies' stops
    // stop nothing else. Other pairs are left alone.
    void applyLayers(eng::PhysicsWorld& world) const;

    static HouseTuning parse(const std::string& text, const std::string& displayName,
                             std::vector<std::string>& errors);
};

}  // namespace vastyn
