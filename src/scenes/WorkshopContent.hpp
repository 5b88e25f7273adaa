#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

struct WeaponsContent;

// The workshop's part of content/weapons.json: the top-level "workshop"
// (navigation and background settings) and each weapon's "workshop" (its
// name, price, hero level, what a first launch owns and chooses, its picture,
// its elite text and its four modules).
struct WorkshopContent {
    static constexpr int kModules = 4;

    struct Weapon {
        int id = 0;
        int weaponClass = 0, level = 0;  // from the weapon itself
        std::string name;                // string key
        int price = 0;
        int heroLevel = 1;
        bool owned = false, selected = false;
        bool locked = true;   // the unlock has yet to play
        std::string picture;  // "atlas/sprite": at rest and two shot frames
        std::string elite;    // string key of the elite shot's text
        // Per module (module k upgrades stat k): its upgrade value, its price
        // in details, its text's key and its marker's place over the picture.
        std::vector<int> values, prices;
        std::vector<std::string> texts;
        std::vector<eng::Vec2> positions;
    };

    int maxLevelWeapon = 2;
    float offsetInfoPanel = 12;
    float offsetBackground = 8;
    eng::Vec3 offsetSelectClassWeaponPosition{0, 14, 0};
    eng::Vec2 offSetSelectWeaponStat{0, 10};
    int countActiveImage = 8;
    // In the order of weapons.json.
    std::vector<Weapon> weapons;

    const Weapon* find(int id) const;

    // Each problem is a line naming the file, the weapon and the key. `known`
    // gives each weapon's class, level and stats; a weapon it lacks (in
    // error there) is passed over.
    static WorkshopContent parse(const std::string& text, const std::string& file,
                                 const WeaponsContent& known, std::vector<std::string>& errors);
    static WorkshopContent load(const std::filesystem::path& path, const std::string& file,
                                const WeaponsContent& known, std::vector<std::string>& errors);

    // The texts it names, each with where ("weapons.json, weapon 110").
    std::vector<std::pair<std::string, std::string>> textKeys() const;
};

}  // namespace vastyn
