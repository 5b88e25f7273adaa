#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class PhysicsWorld;
}

namespace vastyn {

// The house's part of content/tuning.json: the physics layers of what the house
// is built of and of the feet that walk on it, and the thickness of slabs and
// ramps. Other sections of the file belong to other parts of the game.
struct HouseTuning {
    struct Layers {
        int feetOnFloor = 12;     // fixed: zones and zombies rely on it
        int feetOnLowerRamp = 13; // on a flight, below its landing
        int feetOnUpperRamp = 14; // on a flight, above its landing
        int floorSlab = 8;
        int stairsLowerRamp = 9;
        int stairsUpperRamp = 10;
        int stairsLanding = 11;
        int wall = 15;
        int scenery = 16;
        int zones = 18;           // stair, ladder and pit zones: the hero's feet alone touch them
    };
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
    // Other pairs are left alone.
    void applyLayers(eng::PhysicsWorld& world) const;

    static HouseTuning parse(const std::string& text, const std::string& displayName,
                             std::vector<std::string>& errors);
};

}  // namespace vastyn
