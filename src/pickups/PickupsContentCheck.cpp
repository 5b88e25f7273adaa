/*
 * Checks the small kit's sprite name and the box's sound name against what was built. Each failure
 * adds a message to `errors` and the check goes on, so one call can report both.
 */
#include "pickups/PickupsContentCheck.hpp"

#include "platform/render/Atlas.hpp"

namespace vastyn {

void checkPickupArt(const PickupsTuning& tuning, const std::string& file,
                    const std::function<const eng::Atlas*(std::string_view)>& atlas,
                    const std::filesystem::path& assetDir, std::vector<std::string>& errors) {
    const std::string& sprite = tuning.smallMedKit.sprite;
    const std::string where = file + ": pickups.smallMedKit.sprite \"" + sprite + "\"";
    // The first slash splits the name: "a/b/c" asks atlas "a" for sprite "b/c". The tests below go
    // from name to atlas to sprite, and the first to fail gives the one message.
    const size_t slash = sprite.find('/');
    if (slash == std::string::npos) {
        errors.push_back(where + " must be named as atlas/sprite");
    } else if (const eng::Atlas* a = atlas(sprite.substr(0, slash)); !a) {
        errors.push_back(where + ": atlas \"" + sprite.substr(0, slash) +
                         "\" is not in the built art");
    } else if (!a->find(sprite.substr(slash + 1))) {
        errors.push_back(where + " is not in the built art");
    }

    const std::string& clip = tuning.ammoBox.clip;
    // Either format is enough; only a clip with neither file is an error.
    if (!std::filesystem::exists(assetDir / "sound" / (clip + ".wav")) &&
        !std::filesystem::exists(assetDir / "sound" / (clip + ".ogg")))
        errors.push_back(file + " at pickups.ammoBox.clip names the sound \"" + clip +
                         "\", which the build does not make");
}

}  // namespace vastyn
