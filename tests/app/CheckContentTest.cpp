/*
 * Runs the game's --check-content on throwaway copies of the content and looks at the exit code
 * and the printed text. The first test walks a table in which each entry holds a function that
 * breaks its copy and a piece of the message that must follow; the second shows a fault that only
 * warns. The small helpers at the top read a JSON file, change it in memory and write it back in
 * place. The real content is only ever copied from, so the tests can damage their files freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "RunVastyn.hpp"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// text is on disk before the game is started.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Changes the first zombie of a copy of zombies.json.
void editZombie(const fs::path& content, const std::function<void(nlohmann::json&)>& change) {
    // The first entry is the zombie of type "standard", as the messages expected below show;
    // reordering zombies.json would break those cases.
    nlohmann::json j;
    std::ifstream(content / "zombies.json") >> j;
    // Handed over by reference, so what the callback alters is part of `j` when it is written out.
    change(j["zombies"][0]);
    write(content / "zombies.json", j.dump(2));
}

// Changes a copy of a JSON file.
void editJson(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j;
    std::ifstream(file) >> j;
    change(j);
    // Writing back indents the file anew and sorts the keys of its objects. The cases that expect
    // a line and column therefore write their whole text themselves.
    write(file, j.dump(2));
}

// Erasing a key that is not there does nothing. If a text is renamed in the content, its case
// fails because the game then finds nothing wrong.
void dropKey(const fs::path& file, const std::string& key) {
    nlohmann::json j;
    std::ifstream(file) >> j;
    j.erase(key);
    write(file, j.dump(2));
}

// Each kind of file the game loads, broken in a copy of content/ (or of the
// built art): --check-content fails and names the file and the place, as the
// game itself would refuse to start or show it wrong.
TEST(CheckContent, CatchesEachBrokenFileTheGameLoads) {
    // `what` labels a failure, `brk` does the damage and `says` is a part of the output. Columns
    // in `says` count from 1 and point at the character where parsing stopped: in the tuning text
    // with the stray comma, the brace after that comma is the 31st character. For a lone "{" it is
    // column 2, just past the end.
    struct Case {
        const char* what;
        std::function<void(const fs::path& content, const fs::path& assets)> brk;
        const char* says;
    } cases[] = {
        {"English texts", [](auto& c, auto&) { write(c / "strings/EN.json", "{"); },
         "strings/EN.json: not valid JSON (line 1, column 2: syntax error"},
        {"Russian texts", [](auto& c, auto&) { write(c / "strings/RU.json", R"({"Pause": 3})"); },
         "strings/RU.json: key \"Pause\" wants a text"},
        {"a text the level asks for",
         [](auto& c, auto&) { dropKey(c / "strings/EN.json", "Pause"); },
         "strings/EN.json: no text for \"Pause\", asked for by scenes/level.json at "},
        {"a text the code asks for",
         [](auto& c, auto&) { dropKey(c / "strings/EN.json", "DemoTitle"); },
         "strings/EN.json: no text for \"DemoTitle\", asked for by the game's code"},
        {"the hero", [](auto& c, auto&) { write(c / "hero.json", "{"); },
         "hero.json: not valid JSON (line 1, column 2: syntax error"},
        {"no hero", [](auto& c, auto&) { fs::remove(c / "hero.json"); },
         "hero.json: cannot be read (No such file or directory)"},
        {"tuning, a syntax error",
         [](auto& c, auto&) { write(c / "tuning.json", "{\"physicsLayers\": {\"wall\": 15,}}"); },
         "tuning.json: not valid JSON (line 1, column 31, after physicsLayers.wall: syntax error"},
        {"tuning, a bad value",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             j["houseGeometry"]["slabThickness"] = "thick";
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: houseGeometry.slabThickness must be a thickness in units"},
        {"tuning, what shots hit",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             // 8 is a possible layer; 40 is the one outside 0 to 31.
             j["shooting"]["enemyLayer"] = {8, 40};
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: shooting.enemyLayer must be a list of physics layers (0 to 31), each once"},
        {"tuning, the tracer's art",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             // A proper string, so only a look into the built art can find this fault.
             j["shooting"]["tracerTextures"] = "fx/no_tracer";
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: shooting.tracerTextures names \"fx/no_tracer\", which the built art does "
         "not have"},
        {"a weapon's type",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "weapons.json") >> j;
             // Counts on the seventh weapon being number 120, which the message names. 0 is one
             // below the least number of pellets.
             j["weapons"][6]["shells"] = 0;
             write(c / "weapons.json", j.dump(2));
         },
         "weapons.json: weapon 120.shells must be a number of pellets from 1 to 100"},
        {"levels", [](auto& c, auto&) { write(c / "levels.json", "{\"levels\": [}"); },
         "levels.json: not valid JSON (line 1, column 13, after levels: syntax error"},
        {"the menu", [](auto& c, auto&) { write(c / "scenes/menu.json", "[]"); },
         "scenes/menu.json: must hold a JSON object"},
        {"the results", [](auto& c, auto&) { write(c / "scenes/results.json", "{"); },
         "scenes/results.json: not valid JSON (line 1, column 2"},
        {"the level scene",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "scenes/level.json") >> j;
             j["camera"]["speed"] = "fast";
             write(c / "scenes/level.json", j.dump(2));
         },
         "scenes/level.json: camera.speed: must be a number, not \"fast\""},
        {"the weapon bar",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "scenes/level.json") >> j;
             // Removes the fifth picture by its index, which leaves four for five weapon classes.
             j["weaponBar"].erase(4);
             write(c / "scenes/level.json", j.dump(2));
         },
         "scenes/level.json: weaponBar: must list the pictures of the 5 elements, one per weapon "
         "class"},
        {"the HUD's tuning",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             // Only the third part, 1.35, is out of range; the other three would pass.
             j["hud"]["colorNotAmmo"] = {0.35, 0.35, 1.35, 1};
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: hud.colorNotAmmo: must be a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, "
         "a] from 0 to 1"},
        {"a house", [](auto& c, auto&) { write(c / "houses/02_farmhouse.tmj", "{\"layers\": ["); },
         "houses/02_farmhouse.tmj: not valid JSON (line 1, column 13, after layers: syntax error"},
        {"zombies, a syntax error",
         [](auto& c, auto&) { write(c / "zombies.json", "{\"zombies\": [}"); },
         "zombies.json: not valid JSON (line 1, column 14, after zombies: syntax error"},
        {"zombies, a set the atlas lacks",
         [](auto& c, auto&) {
             editZombie(c, [](nlohmann::json& z) {
                 // The missing set gets a frame count of -1 in checkZombieArt, so the zombie's
                 // damage frame is not judged against it as well.
                 z["animations"]["attack"]["sprites"] = "zombie_lunge";
             });
         },
         "zombies.json: zombie \"standard\": animations.attack names \"zombie_lunge\", which atlas "
         "\"zombies\" does not have"},
        {"zombies, a pose short for the bookcase",
         [](auto& c, auto&) {
             // Removes the pose at index 0, leaving 5 for an animation of 6 frames.
             editZombie(c, [](nlohmann::json& z) { z["poses"]["bookcase"].erase(0); });
         },
         "zombies.json: zombie \"standard\": poses.bookcase has 5 poses for the bookcase "
         "animation's 6 "
         "frames"},
        {"zombies, a blow after the attack",
         [](auto& c, auto&) {
             // The smallest number that fails: the attack has 6 frames, and 6 would still pass.
             editZombie(c, [](nlohmann::json& z) { z["frameDealingDamage"] = 7; });
         },
         "zombies.json: zombie \"standard\": frameDealingDamage 7 lies past the attack's 6 frames"},
        {"a level's waves",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "waves/level02.json") >> j;
             // Waves and entries count from 0, so this is the second wave; its 9 is held against
             // the 6 of the first entry in the wave before.
             j["waves"][1]["zombies"][0]["count"] = 9;
             write(c / "waves/level02.json", j.dump(2));
         },
         "waves/level02.json: wave 1, entry 0: count 9 is more than 6 of the same entry in wave "
         "0"},
        {"zombies, a fat corpse gone too soon",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "zombies.json") >> j;
             // Found by type and not by index, so the order of the zombies does not matter here.
             // 2.4 s falls just short of the limit of 2.5 s.
             for (auto& z : j["zombies"])
                 if (z["type"] == "fat") z["animations"]["death"]["duration"] = 2.4;
             write(c / "zombies.json", j.dump(2));
         },
         "zombies.json: zombie \"fat\": animations.death.duration must be above 2.5 s"},
        {"a boss gate too near its spawn point",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "houses/05_manor.tmj") >> j;
             // The object's properties are a list of name and value pairs, so the offset has to be
             // searched for. If the gate or the property were renamed, nothing would change and
             // the case would fail on the exit code.
             for (auto& o : j["layers"][0]["objects"])
                 if (o["name"] == "BossGate")
                     for (auto& p : o["properties"])
                         if (p["name"] == "spawnOffset") p["value"] = -96;
             write(c / "houses/05_manor.tmj", j.dump(1));
         },
         "waves/level05.json: boss: door \"BossGate\" (houses/05_manor.tmj, object 15): the boss "
         "walks 96 px from its spawn point to it, 1.5 s at 2 units/s"},
        {"the pools",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             // One below the range; 0 itself is allowed.
             j["pools"]["heads"] = -1;
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: pools.heads must be a whole number from 0 to 1000"},
        {"the shop's offers",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "tuning.json") >> j;
             // Gives this offer the counter the other one already uses.
             j["shop"]["detailOffer"]["counter"] = "AdsCoins";
             // The price changes in the same run, but the text looked for speaks of the counters
             // alone.
             j["shop"]["medKitPrice"] = 0;
             write(c / "tuning.json", j.dump(2));
         },
         "tuning.json: shop: the two offers need counters of their own (both \"AdsCoins\")"},
        {"the revival panel",
         [](auto& c, auto&) {
             // Edited as plain text, which spares a walk down the scene's nested objects but ties
             // the case to the exact spacing and key order of the file.
             std::ifstream in(c / "scenes/level.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             const std::string fill =
                 "\"shop/shop_bar_fill\", \"color\": \"#ffffff\", \"type\": \"filled\"";
             // If the text is not found, find() gives npos and replace() throws, so the case fails
             // loudly instead of running on an unbroken copy.
             text.replace(text.find(fill), fill.size(),
                          "\"shop/shop_bar_fill\", \"color\": \"#ffffff\", \"type\": \"simple\"");
             write(c / "scenes/level.json", text);
         },
         "scenes/level.json: \"Canvases/CanvasReborn/Panel/Timer/Bar/Fill\" must be a filled "
         "image"},
        {"a counter that may shrink to a size above its own",
         [](auto& c, auto&) {
             std::ifstream in(c / "scenes/menu.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             const std::string least = "\"minFontSize\": 18,";
             // Changes the first match in the file, which is the coin counter the message names.
             // 40 is above that text's font size of 36.
             text.replace(text.find(least), least.size(), "\"minFontSize\": 40,");
             write(c / "scenes/menu.json", text);
         },
         "scenes/menu.json: canvas \"Main_Canvas\" \"InfoPanel\" \"Coins\" "
         "\"Value\".text.minFontSize: is above \"fontSize\" (36)"},
        {"an art index", [](auto&, auto& a) { write(a / "art/hud.json", "{\"image\": 3}"); },
         "art/hud.json: \"image\" wants a file name"},
        {"a sound the results play",
         [](auto& c, auto&) {
             nlohmann::json j;
             std::ifstream(c / "scenes/results.json") >> j;
             // One letter too many makes it a name no sound has.
             j["sounds"]["countLoop"] = "results_count_loops";
             write(c / "scenes/results.json", j.dump(2));
         },
         "scenes/results.json at sounds.countLoop names the sound \"results_count_loops\", which "
         "the build does not make"},
        {"waves, an ammunition chance past 100",
         [](auto& c, auto&) {
             editJson(c / "waves/level03.json",
                      [](nlohmann::json& j) { j["waves"][0]["ammoChance"] = 101; });
         },
         "waves/level03.json: wave 0: ammoChance must be a number from 0 to 100"},
        {"waves, a pool of no med kits",
         [](auto& c, auto&) {
             editJson(c / "waves/level02.json",
                      [](nlohmann::json& j) { j["medKits"]["pool"] = 0; });
         },
         "waves/level02.json: medKits.pool must be a whole number from 1 to 100"},
        {"pickups, a med kit that heals nothing",
         [](auto& c, auto&) {
             editJson(c / "tuning.json",
                      [](nlohmann::json& j) { j["pickups"]["smallMedKit"]["heals"] = 0; });
         },
         "tuning.json: pickups.smallMedKit.heals must be a whole number from 1 to 10000"},
        {"pickups, a med kit the art lacks",
         [](auto& c, auto&) {
             editJson(c / "tuning.json", [](nlohmann::json& j) {
                 // Shaped like a real sprite name, so the value passes as text and fails only
                 // against the art.
                 j["pickups"]["smallMedKit"]["sprite"] = "fx/fx_medkit_large";
             });
         },
         "tuning.json: pickups.smallMedKit.sprite \"fx/fx_medkit_large\" is not in the built art"},
        {"weapons, a drop range upside down",
         [](auto& c, auto&) {
             editJson(c / "weapons.json", [](nlohmann::json& j) {
                 for (auto& w : j["weapons"])
                     if (w["id"] == 110) w["drop"] = {31, 15};
             });
         },
         "weapons.json: weapon 110.drop must not have its least above its bound"},
    };
    // Each case gets fresh copies, so one case's damage cannot show up in the next. The folder
    // goes away at the end of each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::copy(VASTYN_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        // Only art/ is taken from the built assets. Its folder is made first, as the copy does not
        // create missing parents.
        fs::create_directories(dir / "assets" / "art");
        fs::copy(fs::path(VASTYN_ASSET_DIR) / "art", dir / "assets" / "art",
                 fs::copy_options::recursive);
        // Must come after both copies, which are what it damages, and before the game runs.
        c.brk(dir / "content", dir / "assets");
        Outcome run = vastyn("--check-content --content-dir " + quoted(dir / "content") +
                             " --asset-dir " + quoted(dir / "assets"));
        // The code is 1 for broken content; a mistake in the options gives 2, and a game that did
        // not exit normally shows as -1. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(run.code, 1) << run.out;
        // Looks for a part of the output only, since one fault may bring other messages with it.
        EXPECT_THAT(run.out, HasSubstr(c.says));
    }
}

// The same kind of gap in EN.json fails the check in the test above, because the English text is
// the one that stands in for others.
TEST(CheckContent, AMissingTextInAnotherLanguageIsAWarningOnly) {
    TempDir dir;
    fs::copy(VASTYN_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    dropKey(dir / "content/strings/RU.json", "Kills");
    Outcome run = vastyn("--check-content --content-dir " + quoted(dir / "content"));
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("warning: strings/RU.json: no text for \"Kills\", asked for by "
                                   "scenes/results.json at MainCanvas/Kills/Label; the English one "
                                   "stands in"));
    // The count must be exactly one, so the content as it stands may not bring a warning of its
    // own.
    EXPECT_THAT(run.out, HasSubstr("are sound (1 warning)"));
}

}  // namespace
}  // namespace apptest
