/*
 * Reads the "pickups" section of the tuning JSON into a PickupsTuning that starts out holding the
 * struct's defaults. load fetches the file's text and hands it to parse, which goes through one
 * nested object for each kind of pickup. Problems are added to the caller's errors list and a
 * value is returned either way, so that list is what tells a full read from one that fell back on
 * defaults.
 */
#include "pickups/PickupsTuning.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"
#include "zombies/JsonFields.hpp"

namespace vastyn {
namespace {

using nlohmann::json;

constexpr int kMostHeal = 10000;
constexpr int kMostGift = 1000;
constexpr float kLargestTrigger = 10;

void trigger(JsonFields& f, eng::Vec2& out) {
    const json* v = f.get("trigger");
    if (!v) return;
    // The order matters: && stops at the first failure, so elements are indexed only in a
    // two-element array and converted only when they are numbers. [0.8, 10] passes, [0, 1] and [1,
    // 10.5] do not.
    const bool ok = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number() &&
                    (*v)[0].get<float>() > 0 && (*v)[1].get<float>() > 0 &&
                    (*v)[0].get<float>() <= kLargestTrigger &&
                    (*v)[1].get<float>() <= kLargestTrigger;
    if (!ok) return f.wrong("trigger", "[width, height], each above 0 and at most 10");
    // Reached only when both numbers pass, so a bad pair leaves the earlier trigger whole instead
    // of half replaced.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace

PickupsTuning PickupsTuning::parse(const std::string& text, const std::string& file,
                                   std::vector<std::string>& errors) {
    PickupsTuning t;
    json doc;
    const json* section = eng::parseSection(text, file, "pickups", doc, errors);
    if (!section) return t;
    JsonFields top(*section, file, "pickups", errors);
    // A null here skips the block, and the box keeps its defaults.
    if (const json* v = top.object("ammoBox")) {
        JsonFields f(*v, file, "pickups.ammoBox", errors);
        trigger(f, t.ammoBox.trigger);
        f.name("clip", t.ammoBox.clip);
    }
    if (const json* v = top.object("smallMedKit")) {
        JsonFields f(*v, file, "pickups.smallMedKit", errors);
        f.integer("heals", t.smallMedKit.heals, 1, kMostHeal);
        f.name("sprite", t.smallMedKit.sprite);
        trigger(f, t.smallMedKit.trigger);
    }
    if (const json* v = top.object("standartMedKit")) {
        JsonFields f(*v, file, "pickups.standartMedKit", errors);
        f.integer("heals", t.standartMedKitHeals, 1, kMostHeal);
    }
    if (const json* v = top.object("firstBonusMedKit")) {
        JsonFields f(*v, file, "pickups.firstBonusMedKit", errors);
        f.name("name", t.firstBonusMedKit.name);
        f.integer("medKits", t.firstBonusMedKit.medKits, 1, kMostGift);
    }
    return t;
}

PickupsTuning PickupsTuning::load(const std::filesystem::path& path, const std::string& file,
                                  std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(file + ": cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, file, errors);
}

}  // namespace vastyn
