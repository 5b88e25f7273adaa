// content/zombies.json and the pools in tuning.json: what a designer gets told,
// and the shipped zombies built with the shipped art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/render/Assets.hpp"
#include "support/Errors.hpp"
#include "support/Harness.hpp"
#include "zombies/ControllerZombieBossLevel5.hpp"
#include "zombies/FatZombie.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombieBuilder.hpp"
#include "zombies/ZombiesContent.hpp"
#include "zombies/ZombiesContentCheck.hpp"

namespace {

namespace fs = std::filesystem;
// Both folders come from macros the build must define, so the tests find the files whatever
// directory they are started from.
const fs::path kContent = VASTYN_CONTENT_DIR;
const fs::path kAssets = VASTYN_ASSET_DIR;

// Each call parses the file afresh, so a caller may alter its copy without touching another's. A
// missing or malformed file makes the extraction throw, which fails the calling test.
nlohmann::json shipped() {
    nlohmann::json j;
    std::ifstream(kContent / "zombies.json") >> j;
    return j;
}

using vtest::joined;

// One error list serves both loads. It is checked after each, so a message that first turns up at
// the second check comes from tuning.json. The health and pool sizes are pinned to the shipped
// values: retuning them in the content means changing them here too.
TEST(ZombiesContent, TheShippedFileIsSound) {
    std::vector<std::string> errors;
    auto c = vastyn::ZombiesContent::load(kContent / "zombies.json", "zombies.json", errors);
    EXPECT_EQ(joined(errors), "");
    const auto* z = c.find("standard");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->health, 100);
    EXPECT_EQ(z->hitAreas.size(), 2u);
    // The expected number comes from the loader's own list for this kind of body, so a new
    // animation name needs no new number here, only its entry in the content.
    EXPECT_EQ(z->animations.size(), vastyn::ZombiesContent::animationNames(z->body).size());
    auto pools = vastyn::PoolsTuning::load(kContent / "tuning.json", "tuning.json", errors);
    EXPECT_EQ(joined(errors), "");
    EXPECT_EQ(pools.heads, 8);
    EXPECT_EQ(pools.hitEffects, 24);
}

TEST(ZombiesContent, MistakesNameTheFileTheZombieAndTheKey) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* error;
    };
    // Each change makes one mistake in a sound file. The indices rely on the shipped order: 0 is
    // the standard zombie, 1 the fat one, 2 the boss; reordering zombies.json breaks the table.
    // Some mistakes sit exactly on a limit: a fat death of 2.5 s must be refused because the
    // duration has to be above 2.5, and a health of 0 is one below the lowest allowed.
    const Case cases[] = {
        {"a missing key", [](auto& j) { j["zombies"][0].erase("speed"); },
         "zombies.json: zombie \"standard\": missing key \"speed\""},
        {"an unknown key", [](auto& j) { j["zombies"][0]["sped"] = 1; },
         "zombies.json: zombie \"standard\": unknown key \"sped\""},
        {"a value out of range", [](auto& j) { j["zombies"][0]["health"] = 0; },
         "zombies.json: zombie \"standard\": health must be a whole number from 1 to 100000"},
        {"a nested value", [](auto& j) { j["zombies"][0]["legs"]["radius"] = "big"; },
         "zombies.json: zombie \"standard\": legs.radius must be a number above 0.05 and at most "
         "2"},
        {"an area's box",
         [](auto& j) {
             // The braces become the JSON array [0, 1]: the right shape, with a width of 0, so
             // only the range is at fault.
             j["zombies"][0]["hitAreas"][1]["size"] = {0, 1};
         },
         "zombies.json: zombie \"standard\": hitAreas[1].size must be a size [width, height] above "
         "0"},
        {"two areas of one name", [](auto& j) { j["zombies"][0]["hitAreas"][1]["name"] = "Head"; },
         "zombies.json: zombie \"standard\": hitAreas[1].name must be a name no other area"},
        {"a missing animation", [](auto& j) { j["zombies"][0]["animations"].erase("fallClimb"); },
         "zombies.json: zombie \"standard\": missing key \"animations.fallClimb\""},
        {"an animation of no length",
         [](auto& j) { j["zombies"][0]["animations"]["attack"]["duration"] = 0; },
         "zombies.json: zombie \"standard\": animations.attack.duration must be a number above 0"},
        {"an unknown body", [](auto& j) { j["zombies"][0]["body"] = "giant"; },
         "zombies.json: zombie \"standard\": body must be the kind of body, \"standard\", "
         "\"fat\" or \"boss\""},
        {"a fat corpse gone before its slow-down",
         [](auto& j) { j["zombies"][1]["animations"]["death"]["duration"] = 2.5; },
         "zombies.json: zombie \"fat\": animations.death.duration must be above 2.5 s"},
        {"a fat zombie's one damage frame",
         [](auto& j) { j["zombies"][1]["frameDealingDamage"] = 4; },
         "zombies.json: zombie \"fat\": frameDealingDamage must be a list"},
        {"damage frames out of order",
         [](auto& j) {
             // Both are whole numbers and the same two frames the shipped fat zombie uses, so the
             // falling order alone is wrong.
             j["zombies"][1]["frameDealingDamage"] = {7, 4};
         },
         "zombies.json: zombie \"fat\": frameDealingDamage must be a list of the attack's damage "
         "frames, whole numbers in rising order"},
        {"a fat zombie pushed back",
         [](auto& j) {
             // The entry is copied from the standard zombie, where it is valid, so the complaint
             // can only be that a fat body takes no such key.
             j["zombies"][1]["animations"]["hitting"] = j["zombies"][0]["animations"]["hitting"];
         },
         "zombies.json: zombie \"fat\": animations: unknown key \"hitting\""},
        {"a boss without its charge", [](auto& j) { j["zombies"][2].erase("speedInAttack"); },
         "zombies.json: zombie \"boss\": missing key \"speedInAttack\""},
        {"a boss with a head to fly",
         [](auto& j) { j["zombies"][2]["head"] = j["zombies"][0]["head"]; },
         "zombies.json: zombie \"boss\": unknown key \"head\""},
        {"a boss without his music", [](auto& j) { j["zombies"][2]["clips"].erase("music"); },
         "zombies.json: zombie \"boss\": missing key \"clips.music\""},
        {"a pose",
         [](auto& j) {
             // Two numbers where three are needed. The shipped list must hold at least three
             // poses, since indexing past the end of a JSON array here would add entries instead
             // of failing.
             j["zombies"][0]["poses"]["bookcase"][2]["rotation"] = {0, 0};
         },
         "zombies.json: zombie \"standard\": poses.bookcase[2].rotation must be [x, y, z]"},
        {"no death sound",
         [](auto& j) { j["zombies"][0]["clips"]["death"] = nlohmann::json::array(); },
         "zombies.json: zombie \"standard\": clips.death must be a list of one or more sound "
         "names"},
        {"two of one type", [](auto& j) { j["zombies"].push_back(j["zombies"][0]); },
         "zombies.json: zombie \"standard\": type must be a name no other zombie has"},
        {"the head", [](auto& j) { j["head"]["mass"] = -1; },
         "zombies.json: head.mass must be a number above 0 and at most 100"},
        {"no zombies", [](auto& j) { j["zombies"] = nlohmann::json::array(); },
         "zombies.json: zombies must list at least one zombie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for every case keeps the mistakes from piling up.
        nlohmann::json j = shipped();
        c.change(j);
        std::vector<std::string> errors;
        auto content = vastyn::ZombiesContent::parse(j.dump(), "zombies.json", errors);
        // Looking for a part of the text lets a case quote only the start of a message, and lets
        // one mistake cause further errors. The full list is printed on failure.
        EXPECT_NE(joined(errors).find(c.error), std::string::npos) << joined(errors);
    }
    std::vector<std::string> errors;
    vastyn::PoolsTuning::parse(R"({"pools": {"heads": 2, "effects": 3}})", "tuning.json", errors);
    // Here the whole text must match, so the order counts (unknown keys before missing ones), as
    // does the line break after each message, and "heads" must raise none.
    EXPECT_EQ(joined(errors),
              "tuning.json: pools: unknown key \"effects\"\ntuning.json: pools: missing key "
              "\"hitEffects\"\n");
}

// Every shipped zombie with the built art: its sets are there with the frames
// its values count on, and its template shows every animation.
TEST(ZombiesContent, EveryShippedZombieHasItsArt) {
    // The art is generated, so a checkout without it skips the test instead of failing. Only this
    // one file is looked for: once it exists, the sound folder must exist too, or listing it below
    // throws.
    if (!fs::exists(kAssets / "art" / "zombies.json"))
        GTEST_SKIP() << "no generated art in " << kAssets;
    std::vector<std::string> errors;
    auto content = vastyn::ZombiesContent::load(kContent / "zombies.json", "zombies.json", errors);
    vtest::Harness h;
    // The assets are registered before ZombieArt::fromServices runs, because that call is handed
    // nothing but the engine.
    auto& assets = h->setService(std::make_shared<eng::Assets>(kAssets));
    vastyn::checkZombieArt(
        content, "zombies.json", [&](std::string_view name) { return assets.atlas(name).get(); },
        errors);
    EXPECT_EQ(joined(errors), "");
    const vastyn::ZombieArt art = vastyn::ZombieArt::fromServices(h.engine());
    const std::set<std::string> sounds = [] {
        std::set<std::string> out;
        // Sounds are known by file name without extension, so a file boss_hit.wav would answer to
        // "boss_hit".
        for (const auto& e : fs::directory_iterator(kAssets / "sound"))
            out.insert(e.path().stem().string());
        return out;
    }();
    vastyn::checkZombieSounds(
        content, "zombies.json", [&](const std::string& n) { return sounds.count(n) > 0; }, errors);
    EXPECT_EQ(joined(errors), "");
    using Animation = vastyn::Zombie::Animation;
    // The list holds pointers because an initializer list would otherwise copy each animation with
    // its sprites. EXPECT lets the loop go on past an empty one.
    auto allDrawn = [](std::initializer_list<const Animation*> list) {
        for (const Animation* a : list) EXPECT_FALSE(a->sprites.empty());
    };
    for (const auto& z : content.zombies) {
        SCOPED_TRACE(z.type);
        eng::GameObject& t = vastyn::ZombieBuilder::buildTemplate(h.engine(), z, {}, art);
        // The component found on the template tells which kind of body was built. A kind that is
        // neither standard nor fat must be the boss, so a new body class stops the test at the
        // ASSERT below until it gets a branch.
        if (const auto* body = t.getComponent<vastyn::Zombie>()) {
            allDrawn({&body->animHitting, &body->animDeath, &body->animDeathHeadshot,
                      &body->animDeathFallingFly, &body->animDeathHeadshotFallingFly,
                      &body->animDeathFallingClimb, &body->animDeathHeadshotFallingClimb,
                      &body->animAttack, &body->animFall, &body->animFallClimb,
                      &body->animBookcase});
            EXPECT_EQ(body->spritesMove.size(), 8u);
            // One health pose for each bookcase frame: adding a frame to the art without a pose in
            // the content fails here.
            EXPECT_EQ(body->posesHealthBookcase.size(), body->animBookcase.sprites.size());
            EXPECT_NE(body->spriteHead, nullptr);
            EXPECT_EQ(body->spritesBoomHead.size(), 4u);
        } else if (const auto* fat = t.getComponent<vastyn::FatZombie>()) {
            allDrawn({&fat->animDeath, &fat->animDeathHeadshot, &fat->animDeathFallingFly,
                      &fat->animDeathHeadshotFallingFly, &fat->animDeathFallingClimb,
                      &fat->animDeathHeadshotFallingClimb, &fat->animAttack, &fat->animRoarAttack,
                      &fat->animDyspneaAttack, &fat->animFall, &fat->animFallClimb,
                      &fat->animBookcase});
            EXPECT_EQ(fat->animAttack.sprites.size(), 10u);
            // Both damage frames must lie within the ten attack frames checked above, 0 to 9; a
            // shorter attack would leave frame 7 without a picture.
            EXPECT_EQ(fat->frameDealingDamage, (std::vector<int>{4, 7}));
            EXPECT_EQ(fat->posesHealthBookcase.size(), fat->animBookcase.sprites.size());
            EXPECT_NE(fat->spriteHead, nullptr);
        } else {
            const auto* boss = t.getComponent<vastyn::ZombieBossLevel5>();
            ASSERT_NE(boss, nullptr);
            allDrawn(
                {&boss->animDeath, &boss->animRun, &boss->animStartDyspnea, &boss->animDyspnea});
            // The boss tests count on this length: 8 frames of 0.075 s make the 0.6 s cycle in
            // which they expect two footsteps.
            EXPECT_EQ(boss->animRun.sprites.size(), 8u);
            EXPECT_EQ(boss->spritesMove.size(), 8u);
            EXPECT_NE(t.getComponent<vastyn::ControllerZombieBossLevel5>(), nullptr);
        }
    }
}

}  // namespace
