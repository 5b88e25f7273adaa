#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// The shooting's part of content/tuning.json ("shooting"): which physics
// layers a shot can hit, and the tracers. Other sections of the file belong
// to other parts of the game.
struct ShootingTuning {
    // Layers every shot ray is cast against: floor slabs, walls, scenery and,
    // once they come, the zombies' hit areas.
    std::vector<int> enemyLayer{8, 15, 16};
    // Tracers made in advance while the level starts, one a frame.
    int countShootingLine = 24;
    // The tracer's frames ("atlas/sprite"), shown in turn over tracerDuration.
    std::string tracerTextures = "fx/tracer";
    float tracerDuration = 0.12f;
    // The tracer's width in units before each shot's factor (0.75 for a
    // bullet, 0.25 for a pellet that hits, 0.4 for one that misses).
    float tracerWidth = 0.16f;
    // The two marks of the spread indicator.
    std::string indicatorMark = "fx/indicator_mark";

    uint32_t enemyLayerMask() const;

    // Reads the section; anything wrong is an error naming the file and the
    // key, and the defaults above stand in for what could not be read.
    static ShootingTuning parse(const std::string& text, const std::string& file,
                                std::vector<std::string>& errors);
    static ShootingTuning load(const std::filesystem::path& path, const std::string& file,
                               std::vector<std::string>& errors);
};

}  // namespace vastyn
