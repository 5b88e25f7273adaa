/*
 * Loads the weapons, the hero's animation and the shooting tuning, then looks up the sprites and
 * sounds they name in the folders the build wrote. BuiltArt reads an atlas index at its first use
 * and keeps the frame counts; needFrames and needSound turn a failed lookup into an error line.
 * The hero and weapon loaders, BuiltArt and the helpers share one list of errors, so messages come
 * out in the order the checks run. A fault adds its line and the run goes on.
 */
#include "weapons/WeaponsContentCheck.hpp"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "hero/HeroTuning.hpp"
#include "weapons/ShootingTuning.hpp"
#include "weapons/WeaponsContent.hpp"

namespace vastyn {
namespace {

// The frame counts of the sprites of each atlas the build wrote, read once each.
class BuiltArt {
public:
    BuiltArt(std::filesystem::path assetDir, std::vector<std::string>& errors)
        : dir_(std::move(assetDir)), errors_(errors) {}

    // Frames of "atlas/sprite"; none when the atlas or the sprite is missing
    // (a missing atlas is reported once here).
    std::optional<size_t> frames(const std::string& atlasAndSprite) {
        // Splits at the first slash: "hero/run" is sprite "run" of atlas "hero". A name without a
        // slash gives none, with no message from here.
        const size_t slash = atlasAndSprite.find('/');
        if (slash == std::string::npos) return std::nullopt;
        const auto* atlas = load(atlasAndSprite.substr(0, slash));
        if (!atlas) return std::nullopt;
        auto it = atlas->find(atlasAndSprite.substr(slash + 1));
        // Zero, not none, sets a sprite missing from a readable atlas apart from an unreadable
        // atlas: needFrames reports the first and stays silent on the second, which load has
        // reported.
        if (it == atlas->end()) return size_t{0};
        return it->second;
    }
    bool hasSound(const std::string& name) const {
        return std::filesystem::exists(dir_ / "sound" / (name + ".wav")) ||
               std::filesystem::exists(dir_ / "sound" / (name + ".ogg"));
    }

private:
    const std::map<std::string, size_t>* load(const std::string& atlas) {
        auto found = atlases_.find(atlas);
        if (found != atlases_.end()) return found->second ? &*found->second : nullptr;
        // The empty entry goes in before the file is read, so a failure is remembered too: the
        // next call finds it, returns null and adds no second message.
        auto& slot = atlases_[atlas];
        const std::filesystem::path index = dir_ / "art" / (atlas + ".json");
        std::ifstream in(index, std::ios::binary);
        // With exceptions off, malformed JSON comes back as a discarded value and gets the same
        // error as a file that cannot be opened.
        nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (!in || doc.is_discarded() || !doc.contains("sprites")) {
            errors_.push_back("art/" + atlas + ".json: no such atlas in the built art (" +
                              dir_.string() + "); is content/art/" + atlas +
                              ".atlas.json there, and the build done?");
            return nullptr;
        }
        std::map<std::string, size_t> counts;
        for (const auto& s : doc["sprites"])
            if (s.contains("name") && s.contains("frames"))
                counts[s["name"].get<std::string>()] = s["frames"].size();
        slot = std::move(counts);
        // The pointer stays good while other atlases are added, since a std::map does not move its
        // elements.
        return &*slot;
    }

    std::filesystem::path dir_;
    std::vector<std::string>& errors_;
    // No entry means not tried yet; an entry without a value means tried and failed.
    std::map<std::string, std::optional<std::map<std::string, size_t>>> atlases_;
};

// An error unless `name` has at least `least` frames; its count otherwise.
std::optional<size_t> needFrames(BuiltArt& art, const std::string& where, const char* key,
                                 const std::string& name, size_t least,
                                 std::vector<std::string>& errors) {
    if (name.empty()) return std::nullopt;  // already reported by the file's own reading
    std::optional<size_t> n = art.frames(name);
    if (!n) return std::nullopt;
    if (*n == 0) {
        errors.push_back(where + "." + key + " names \"" + name +
                         "\", which the built art does not have");
        return std::nullopt;
    }
    if (*n < least) {
        errors.push_back(where + "." + key + " \"" + name + "\" has " + std::to_string(*n) +
                         (*n == 1 ? " frame" : " frames") + "; it needs at least " +
                         std::to_string(least));
        return std::nullopt;
    }
    return n;
}

// An empty name passes without a message; any other needs a .wav or an .ogg of that name.
void needSound(const BuiltArt& art, const std::string& what, const std::string& name,
               std::vector<std::string>& errors) {
    if (!name.empty() && !art.hasSound(name))
        errors.push_back(what + " names the sound \"" + name + "\", which the build does not make");
}

}  // namespace

std::vector<std::string> checkWeaponContent(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& assetDir) {
    std::vector<std::string> errors;
    const HeroTuning hero = HeroTuning::load(contentDir / "hero.json", "hero.json", errors);
    const WeaponsContent weapons =
        WeaponsContent::load(contentDir / "weapons.json", "weapons.json", errors);
    BuiltArt art(assetDir, errors);

    const HeroTuning::Animation& a = hero.animation;
    for (auto [key, name] : a.sprites()) {
        // The somersault is recognised by its address, so `a` must be the very object whose field
        // pointers sprites() hands out, not a copy.
        const size_t least = name == &a.spritesSomersault ? 2 : 1;  // the roll's push takes two
        needFrames(art, "hero.json: animation", key, *name, least, errors);
    }
    // Zero when the legs' atlas or sprite is missing; the max below then asks for one frame, so
    // that fault is not repeated for each weapon. With 8 leg frames, a run of 6 is an error.
    const size_t legs = art.frames(a.spritesLegsRun).value_or(0);

    for (const WeaponsContent::Weapon& w : weapons.weapons) {
        // Gives messages such as "weapons.json: weapon 110: art.idle names ...".
        const std::string where = w.where("weapons.json");
        needFrames(art, where + ": art", "idle", w.idle, 1, errors);
        // The legs' running cycle drives the body's running frames by index.
        needFrames(art, where + ": art", "run", w.run, std::max<size_t>(1, legs), errors);
        needFrames(art, where + ": art", "attack", w.attack, 1, errors);
        needFrames(art, where + ": art", "ammo", w.ammo, 1, errors);
        needFrames(art, where + ": reload", "frames", w.reloadFrames, 1, errors);
        needSound(art, where + ": clips.shot", w.clipShot, errors);
        needSound(art, where + ": clips.reload", w.clipReload, errors);
    }
    needSound(art, "weapons.json: clipSwitchWeapon", weapons.clipSwitchWeapon, errors);

    // The tracers and the spread marks; the section's own faults are tuning.json's row.
    std::vector<std::string> tuningErrors;
    const ShootingTuning shooting =
        ShootingTuning::load(contentDir / "tuning.json", "tuning.json", tuningErrors);
    // A missing atlas is still reported, since art writes to errors and not to tuningErrors.
    needFrames(art, "tuning.json: shooting", "tracerTextures", shooting.tracerTextures, 1, errors);
    needFrames(art, "tuning.json: shooting", "indicatorMark", shooting.indicatorMark, 1, errors);
    return errors;
}

}  // namespace vastyn
