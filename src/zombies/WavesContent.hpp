#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color.hpp"

namespace vastyn {

struct ZombiesContent;

// A level's waves file (content/waves/levelNN.json, named by levels.json): the
// zombie types it uses (templates of zombies.json, by index), a pool per type,
// the experience factor and tints of its zombies, its waves in playing order
// (each with its entries and the ammunition drop chance), its boss, and what
// its zombies drop (how long a box lies, the small med kits).
struct WavesContent {
    // One entry of a wave: `count` zombies of `type`, the first `delay` s into
    // the wave, then one every `interval` s. A wave's entries spawn side by side.
    struct Entry {
        int type = 0;
        int count = 1;
        float interval = 0;
        float delay = 0;
    };
    struct Wave {
        std::vector<Entry> zombies;
        // The chance in percent that a zombie killed in this wave drops ammunition.
        float ammoChance = 0;
    };
    // Who comes with which wave, through which of the house's doors (by name).
    struct Boss {
        std::string zombie;
        int wave = 0;
        std::string door;
        float delay = 0;
    };

    std::vector<std::string> types;
    // Per type, how many of it the level makes: the most present at once.
    std::vector<int> pools;
    float coeffXpPerKill = 1;
    // A zombie that comes alive with sorting order n is tinted with entry n.
    std::vector<eng::Color> colorSortingOrder;
    std::vector<Wave> waves;
    std::optional<Boss> boss;

    // Seconds an ammunition box lies before it fades.
    float ammoLifeTime = 20;
    // The small med kits: how many the level makes (also the most that lie at
    // once), the seconds one lies before it fades, the chance in percent that
    // a killed zombie drops one.
    struct MedKits {
        int pool = 4;
        float timeLife = 10;
        float chance = 30;
    };
    MedKits medKits;

    // The tints a file names: orders 0 to 2 (the standard zombie takes 1 and
    // 2, the fat zombie 0 to 2).
    static constexpr size_t kTints = 3;

    // Anything wrong is an error naming the file, the wave and the entry. With
    // `zombies`, every type must name one of its templates.
    static WavesContent parse(const std::string& text, const std::string& file,
                              const ZombiesContent* zombies, std::vector<std::string>& errors);
    static WavesContent load(const std::filesystem::path& path, const std::string& file,
                             const ZombiesContent* zombies, std::vector<std::string>& errors);
};

}  // namespace vastyn
