#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// The pickups' part of content/tuning.json ("pickups"): the ammunition box's
// trigger and the sound of taking one, what each kind of med kit heals, the
// small kit's picture and trigger, and the first bonus's name and gift.
// Each level's chances and lifetimes are in its waves file.
struct PickupsTuning {
    struct AmmoBox {
        // Width and height, standing on the box's point: tall enough that the
        // hero's feet and body both reach a box on the floor.
        eng::Vec2 trigger{0.8f, 1.0f};
        std::string clip = "ammo_pickup";
    };
    struct SmallMedKit {
        int heals = 6;
        std::string sprite = "fx/fx_medkit_small";
        eng::Vec2 trigger{0.7f, 0.7f};  // centred on the kit
    };
    struct Bonus {
        std::string name = "FirstBonusMedKit";
        int medKits = 3;
    };

    AmmoBox ammoBox;
    SmallMedKit smallMedKit;
    int standartMedKitHeals = 50;
    Bonus firstBonusMedKit;

    // Anything wrong is an error naming the file and the key; every value
    // above 0. The defaults above stand in for what could not be read.
    static PickupsTuning parse(const std::string& text, const std::string& file,
                               std::vector<std::string>& errors);
    static PickupsTuning load(const std::filesystem::path& path, const std::string& file,
                              std::vector<std::string>& errors);
};

}  // namespace vastyn
