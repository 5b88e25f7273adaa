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

    // The weapon type a template carries: what a shot is, its elite perk, how
    // it reloads. Melee is for tests; no catalogue weapon uses it.
    enum class Type { Pistol, SG, Shotgun, ShotgunTier3, Automatic, Sniper, Melee };
    static const char* typeName(Type t);
    // Bullets (one piercing ray a shot) or pellets (a fan a shot).
    static bool firesBullets(Type t) {
        return t == Type::Pistol || t == Type::SG || t == Type::Automatic || t == Type::Sniper;
    }
    static bool firesPellets(Type t) { return t == Type::Shotgun || t == Type::ShotgunTier3; }

    struct Weapon {
        int id = 0;           // the catalogue's key, saved with the progress
        int weaponClass = 0;  // 0 to 4, also the weapon's slot in a level
        int level = 0;        // 0 to 2 within its class
        Type type = Type::Pistol;
        // Damage, shots per minute, spread in hundredths, magazine size. A
        // shotgun's damage is a whole shot's, shared out among its pellets.
        std::array<int, 4> stats{};
        int healthBullet = 100;     // bullets: what a bullet can pass through
        float pushForce = 1;        // the camera's kick per bullet or shot
        int shells = 1;             // pellets: a fan's pellets
        float killingDistance = 5;  // pellets: their reach in units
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
