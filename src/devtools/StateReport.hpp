#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The state of a run as JSON, written when it ends (vastyn --report FILE):
// {"frames", "time", "scene"} and one member per registered section ("hero",
// later health, weapons, wave, ...). A section returns null when its part of
// the game is not in the scene.
class StateReport {
public:
    using Section = std::function<nlohmann::json(eng::Engine&)>;

    // A later section of the same name replaces the earlier one.
    void addSection(std::string name, Section section);

    nlohmann::json build(eng::Engine& engine) const;
    // Writes build() to `path`; false and a line naming the file on failure.
    bool write(eng::Engine& engine, const std::filesystem::path& path, std::string& error) const;

private:
    std::vector<std::pair<std::string, Section>> _sections;
};

}  // namespace vastyn
