#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// Checks content/weapons.json and the hero's own frames in hero.json, also
// against the art and sound the build made from the recipes (assetDir):
// every weapon's values; every sprite named exists with at least one frame
// (the somersault at least two); each weapon's running frames are at least as
// many as the hero's running legs, which drive them; every sound exists; the
// tracer's and the spread marks' sprites of tuning.json exist. One
// line per error, naming the file, the weapon and the key; empty when sound.
std::vector<std::string> checkWeaponContent(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& assetDir);

}  // namespace vastyn
