#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// content/weapons.json: the catalogue's weapons, each the values of one
// weapon template. Sprites are named "atlas/sprite", sounds by their name;
// durations are whole cycles in seconds.
struct WeaponsContent {
    static constexpr int kClasses = 5;
    static constexpr int kLevels = 3;

    struct Weapon {
        int id = 0;           // the catalogue's key, saved with the progress
        int weaponClass = 0;  // 0 to 4, also the weapon's slot in a level
        int level = 0;        // 0 to 2 within its class
        // Damage, shots per minute, spread in hundredths, magazine size.
        std::array<int, 4> stats{};
        bool endless = false;
        int reserve = 0;
        int dropMin = 5, dropMax = 10;  // a drop holds [dropMin, dropMax)
        float reloadDuration = 1;
        std::string reloadFrames;
        float reloadClipDelay = 0;
        eng::Vec2 positionShot;
        std::string idle, run, attack, ammo;
        float idleDuration = 1, runDuration = 0.64f;
        std::string clipShot, clipReload;

        // "weapons.json: weapon 110" and the like, for messages.
        std::string where(const std::string& file) const;
    };

    std::string clipSwitchWeapon = "weapon_switch";  // played on every change of weapon
    std::vector<Weapon> weapons;

    // Anything wrong is an error naming the file, the weapon and the key;
    // a weapon in error is left out.
    static WeaponsContent parse(const std::string& text, const std::string& file,
                                std::vector<std::string>& errors);
    static WeaponsContent load(const std::filesystem::path& path, const std::string& file,
                               std::vector<std::string>& errors);

    // The level-0 weapon of each class, in class order: what a level carries
    // until the workshop chooses. A class without one is left out.
    std::vector<const Weapon*> defaultSet() const;
};

}  // namespace vastyn
