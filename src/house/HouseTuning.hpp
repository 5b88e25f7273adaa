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
        int feetOnFloor = 12;      // fixed: zones and zombies rely on it
        int feetOnLowerRamp = 13;  // on a flight, below its landing
        int feetOnUpperRamp = 14;  // on a flight, above its landing
        int floorSlab = 8;
        int stairsLowerRamp = 9;
        int stairsUpperRamp = 10;
        int stairsLanding = 11;
        int wall = 15;
        int scenery = 16;
        int zones = 18;          // stair, ladder and pit zones: the hero's feet alone touch them
        int zombieHit = 19;      // zombies' hit areas (tag "E"): for rays and the bookcase's circle
        int zombieContact = 20;  // the circle that finds a lying bookcase before the feet meet it
        int bookcase = 21;       // a lying bookcase's box (tag "B")
        int zombieHead = 22;     // a flying head: it bursts on slabs and walls
        int pickup = 23;  // ammunition boxes and small med kits: the hero's feet and body take them
    };
    // Collision groups. Zombie legs walk on the feet's layers, yet the zones,
    // the bookcases' triggers and the pickups act on whatever meets them: they
    // are the hero's alone.
    static constexpr int kGroupZombies = 1;
    static constexpr int kGroupHeroZones = 2;
    // What stops zombies alone (the ends of the flights' aprons).
    static constexpr int kGroupZombieStops = 3;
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
