#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "hud/ControlsTuning.hpp"
#include "platform/core/Math.hpp"

namespace eng {
class PhysicsWorld;
}

namespace vastyn {

struct PhysicsLayers;

// content/hero.json: the hero's body ("hero"), the level's joysticks
// ("controls") and the hero's own frames ("animation"; the weapons carry the rest).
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

    // Sprites are named "atlas/sprite"; durations are the whole cycle, in seconds.
    struct Animation {
        std::string spriteLegsIdle = "hero/hero_legs_idle";
        std::string spritesLegsRun = "hero/hero_legs_run";
        float durationRun = 0.64f;
        std::string spriteStaticBody = "hero/hero_body_aim";
        std::string spriteSwitchWeapon = "hero/hero_body_switch";
        std::string spritesJumpIntoThePit = "hero/hero_pit_jump";
        std::string spritesEndJumpIntoThePit = "hero/hero_pit_land";
        std::string spritesJumpOver = "hero/hero_jump_over";
        float durationJumpOver = 0.5f;
        std::string spritesSomersault = "hero/hero_somersault";
        float durationSomersault = 0.6f;

        // Each sprite with its key, for checks that name it.
        std::vector<std::pair<const char*, const std::string*>> sprites() const;
    };

    Body hero;
    ControlsTuning controls;
    Animation animation;

    // Anything wrong is an error naming the file and the key; the defaults stand in.
    static HeroTuning parse(const std::string& text, const std::string& displayName,
                            std::vector<std::string>& errors);
    static HeroTuning load(const std::filesystem::path& path, const std::string& displayName,
                           std::vector<std::string>& errors);

    // The body collider meets walls and whatever later layers allow, but not the
    // floors, ramps and landings the feet walk on, nor feet or scenery.
    void applyLayers(eng::PhysicsWorld& world, const PhysicsLayers& layers) const;
};

}  // namespace vastyn
