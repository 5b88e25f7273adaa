#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assetgen/AtlasBuilder.hpp"
#include "assetgen/AtlasRecipe.hpp"
#include "assetgen/MusicRecipe.hpp"
#include "assetgen/SoundRecipe.hpp"

namespace assetgen {

// Reads every recipe under content/art and content/sound, renders atlases, sounds and
// music loops, and lets an artist's file of the same name take the place of what it
// would generate.
class Generator {
public:
    // Output files by path relative to the asset folder ("art/hero.png"), sorted.
    using Files = std::map<std::string, std::vector<uint8_t>>;

    explicit Generator(std::filesystem::path contentDir);

    const std::vector<AtlasRecipe>& atlases() const { return atlases_; }
    const std::vector<SoundRecipe>& sounds() const { return sounds_; }
    const std::vector<MusicRecipe>& music() const { return music_; }

    // Every name --only accepts: atlases, sounds and music loops.
    std::set<std::string> names() const;

    // Renders what `only` names (everything when empty) into memory. The built atlases
    // are kept for the contact sheet.
    Files generate(const std::set<std::string>& only = {},
                   std::vector<BuiltAtlas>* built = nullptr) const;

    // Writes files whose bytes changed; with prune, deletes generated files of ours
    // (png, json, wav under art/ and sound/) that are no longer produced.
    static void write(const Files& files, const std::filesystem::path& outDir, bool prune);

private:
    std::string display(const std::filesystem::path& file) const;

    std::filesystem::path contentDir_;
    std::vector<AtlasRecipe> atlases_;
    std::vector<SoundRecipe> sounds_;
    std::vector<MusicRecipe> music_;
    std::map<std::string, std::filesystem::path> artOverrides_;    // by file name
    std::map<std::string, std::filesystem::path> soundOverrides_;  // by file name
};

}  // namespace assetgen
