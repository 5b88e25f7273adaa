#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hud/ControlsTuning.hpp"
#include "platform/core/Math.hpp"

namespace eng {
class PhysicsWorld;
}

namespace vastyn {

struct HouseTuning;

// content/hero.json: the hero's body ("hero") and the level's joysticks ("controls").
struct HeroTuning {
    struct Body {
        float speed = 5.0f;                   // running speed, units per second
        float mass = 1.0f;                    // how far the somersault's push carries him
        float legsRadius = 0.4f;              // the feet's circle, resting on the origin
        float contactRadius = 0.5f;           // the body's circle
        float contactHeight = 1.3f;           // its centre above the feet
        int contactLayer = 17;                // the body's physics layer
        eng::Vec2 weaponPoint{0.03f, 1.75f};  // the hand holding the weapon
        eng::Vec2 laser{0.55f, 0.06f};        // the muzzle, from the hand
    };

    Body hero;
    ControlsTuning controls;

    // Anything wrong is an error naming the file and the key; the defaults stand in.
    static HeroTuning parse(const std::string& text, const std::string& displayName,
                            std::vector<std::string>& errors);
    static HeroTuning load(const std::filesystem::path& path, const std::string& displayName,
                           std::vector<std::string>& errors);

    // The body collider meets walls and whatever later layers allow, but not the
    // floors, ramps and landings the feet walk on, nor feet or scenery.
    void applyLayers(eng::PhysicsWorld& world, const HouseTuning& house) const;
};

}  // namespace vastyn
