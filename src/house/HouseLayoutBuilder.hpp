#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "house/HouseMap.hpp"
#include "house/HouseTuning.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// What a level needs of its house: the layout template, which the level copies
// into its scene as "LevelData", and where the hero stands at the start.
struct HouseLayout {
    eng::GameObject* prefLevelData = nullptr;
    eng::Vec3 positionVastyn;
};

// Turns a house map into its layout template. The layout is meant to be copied
// at the world origin: drops keep their points in world coordinates.
//
// Registration order: floors by storey; then flights by storey and left edge;
// then drops the same way. Flights before drops makes each floor's route search
// try stairs first, so stairs-only routes exist wherever stairs allow.
class HouseLayoutBuilder {
public:
    // The map must have passed the validator.
    static HouseLayout build(eng::Engine& engine, const HouseMap& map, const HouseTuning& tuning);

    // Loads, validates and builds; none (and the errors) when the map is unsound.
    static std::optional<HouseLayout> load(eng::Engine& engine, const std::filesystem::path& path,
                                           const std::string& displayName, const HouseTuning& tuning,
                                           std::vector<std::string>& errors);
};

}  // namespace vastyn
