/*
 * Checks the weapon and shooting data from the JSON text up to weapons that fire. The loaders add
 * their messages to a vector given to them, so the tests compare either the first message or all
 * of them joined, one to a line. Valid text is spoiled one spot at a time to get each message, and
 * a temporary copy of the built art with pieces removed does the same for the art check. The last
 * test builds the shipped weapons of one level, puts them in the hero's hands and compares their
 * behaviour with the numbers in the file.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "WeaponsFixture.hpp"
#include "hero/NamedFrames.hpp"
#include "platform/render/Assets.hpp"
#include "support/Errors.hpp"
#include "weapons/WeaponAutomatic.hpp"
#include "weapons/WeaponPistol.hpp"
#include "weapons/WeaponSG.hpp"
#include "weapons/WeaponShotgunTier3.hpp"
#include "weapons/WeaponSniper.hpp"
#include "weapons/WeaponsContent.hpp"
#include "weapons/WeaponsContentCheck.hpp"

namespace wtest {
namespace {

namespace fs = std::filesystem;
// Both roots come from macros set by the build: the first holds the JSON files, the second the
// built art and sounds.
const fs::path kContent = VASTYN_CONTENT_DIR;
const fs::path kAssets = VASTYN_ASSET_DIR;

using vtest::joined;

// Stream buffer iterators take the characters as they are, whitespace included. A file that can't
// be opened gives an empty string, which the JSON parser then rejects by throwing.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WeaponsContent, TheShippedWeaponsAndTheHerosFramesAreSoundAgainstTheBuiltArt) {
    EXPECT_EQ(joined(vastyn::checkWeaponContent(kContent, kAssets)), "");
    std::vector<std::string> errors;
    const auto content =
        vastyn::WeaponsContent::load(kContent / "weapons.json", "weapons.json", errors);
    // Comparing whole vectors checks the order too: position i must hold the weapon of class i.
    std::vector<int> ids;
    for (const auto* w : content.defaultSet()) ids.push_back(w->id);
    EXPECT_EQ(ids, (std::vector<int>{100, 110, 120, 130, 140})) << "the level-0 weapons, by class";
}

TEST(WeaponsContent, EachFaultNamesTheFileTheWeaponAndTheKey) {
    // One weapon is of a type that takes healthBullet, the other of a type that takes shells and
    // killingDistance, so a key tied to a type can be tried missing, out of range and on the wrong
    // weapon. Snippets are replaced where they first occur, so text common to both weapons would
    // change weapon 100.
    const std::string good = R"({"clipSwitchWeapon": "weapon_switch", "weapons": [
      {"id": 100, "class": 0, "level": 0, "type": "Pistol", "healthBullet": 100, "pushForce": 0.15,
       "stats": [34, 150, 20, 12], "endless": true,
       "reserve": 0, "drop": [5, 10],
       "reload": {"duration": 1.2, "frames": "hero/a_reload", "clipDelay": 0.3},
       "positionShot": [0.5, 0], "art": {"idle": "hero/a_idle", "idleDuration": 1,
       "run": "hero/a_run", "runDuration": 0.64, "attack": "hero/a_attack", "ammo": "w/a"},
       "clips": {"shot": "a_shot", "reload": "a_reload"}},
      {"id": 110, "class": 1, "level": 0, "type": "Shotgun", "shells": 6, "killingDistance": 5,
       "pushForce": 0.4, "stats": [16, 600, 45, 30], "endless": false,
       "reserve": 90, "drop": [15, 31],
       "reload": {"duration": 1.6, "frames": "hero/b_reload", "clipDelay": 0.3},
       "positionShot": [0.7, 0], "art": {"idle": "hero/b_idle", "idleDuration": 1,
       "run": "hero/b_run", "runDuration": 0.64, "attack": "hero/b_attack", "ammo": "w/b"},
       "clips": {"shot": "b_shot", "reload": "b_reload"}}]})";
    // Only level 0 of classes 0 and 1 is here; each missing place is an error, after these.
    struct Case {
        // An empty "to" deletes the snippet, which is how a missing key is made.
        std::string from, to, error;
    } cases[] = {
        {"\"endless\": true", "\"endless\": false",
         "weapons.json: weapon 100.endless must be true: class 0 never runs out"},
        {"[15, 31]", "[31, 15]",
         "weapons.json: weapon 110.drop must not have its least above its bound"},
        {"\"duration\": 1.6", "\"duration\": 0",
         "weapons.json: weapon 110.reload.duration must be a duration in seconds, above 0 and "
         "at most 10"},
        {"\"reserve\": 90, ", "\"kind\": 1, ", "weapons.json: weapon 110: missing key \"reserve\""},
        {"\"idle\": \"hero/b_idle\"", "\"idle\": \"b_idle\"",
         "weapons.json: weapon 110.art.idle must be a sprite named \"atlas/sprite\""},
        {"[16, 600, 45, 30]", "[16, 0, 45, 30]",
         "weapons.json: weapon 110.stats must be [damage, shots per minute, spread in "
         "hundredths, magazine], whole numbers: damage 0 to 100000, shots 1 to 6000, spread 0 "
         "to 1000, magazine 1 to 1000"},
        {"\"id\": 110", "\"id\": 100", "weapons.json: weapon 100: id 100 is used twice"},
        {"\"shot\": \"b_shot\"", "\"shot\": \"B shot\"",
         "weapons.json: weapon 110.clips.shot must be a sound's name (a-z, 0-9, _)"},
        {"\"type\": \"Pistol\"", "\"type\": \"Rifle\"",
         "weapons.json: weapon 100.type must be one of Pistol, SG, Shotgun, ShotgunTier3, "
         "Automatic, Sniper, Melee"},
        {"\"type\": \"Pistol\", ", "", "weapons.json: weapon 100: missing key \"type\""},
        {"\"healthBullet\": 100", "\"healthBullet\": 0",
         "weapons.json: weapon 100.healthBullet must be a bullet health from 1 to 100000"},
        {"\"healthBullet\": 100, ", "", "weapons.json: weapon 100: missing key \"healthBullet\""},
        {"\"type\": \"Pistol\", ", "\"type\": \"Pistol\", \"shells\": 2, ",
         "weapons.json: weapon 100.shells is not used by a weapon of type Pistol"},
        {"\"shells\": 6", "\"shells\": 0",
         "weapons.json: weapon 110.shells must be a number of pellets from 1 to 100"},
        {"\"type\": \"Shotgun\", ", "\"type\": \"Shotgun\", \"healthBullet\": 1, ",
         "weapons.json: weapon 110.healthBullet is not used by a weapon of type Shotgun"},
        {"\"killingDistance\": 5", "\"killingDistance\": 0",
         "weapons.json: weapon 110.killingDistance must be a reach in units, above 0 and at most "
         "100"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // A snippet that no longer occurs in the text must stop the test here, since replacing at
        // npos would throw.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<std::string> errors;
        vastyn::WeaponsContent::parse(text, "weapons.json", errors);
        ASSERT_FALSE(errors.empty()) << c.to;
        // The fault has to come before the missing places, which are reported in every case. Where
        // reserve gives way to kind, one key is lost and another added, and it's the loss that
        // must be named first.
        EXPECT_EQ(errors.front(), c.error);
    }
    std::vector<std::string> errors;
    // The unspoiled text still yields its two weapons although the set is incomplete: errors and
    // usable content come back together.
    const auto two = vastyn::WeaponsContent::parse(good, "weapons.json", errors);
    EXPECT_EQ(two.weapons.size(), 2u);
    std::string missing;
    for (int c : {2, 3, 4})
        missing += "weapons.json: class " + std::to_string(c) +
                   " has no level-0 weapon, which a level carries until the workshop chooses\n";
    // Three lines for level 0 and five classes times two levels make 13 messages, compared as one
    // text, so their order counts: level 0 first, then class by class.
    for (int c = 0; c < 5; ++c)
        for (int level : {1, 2})
            missing += "weapons.json: class " + std::to_string(c) + " has no level-" +
                       std::to_string(level) +
                       " weapon; the workshop shows one for each class and level\n";
    EXPECT_EQ(joined(errors), missing);
    // The vector still holds those 13 messages and is passed on again, so without this the
    // comparison would see them too.
    errors.clear();
    vastyn::WeaponsContent::load("/nonexistent/weapons.json", "weapons.json", errors);
    EXPECT_EQ(joined(errors), "weapons.json: cannot be read\n");
}

TEST(ShootingTuning, TheShippedSectionAndEachFaultNamingTheKey) {
    std::vector<std::string> errors;
    const auto shipped =
        vastyn::ShootingTuning::load(kContent / "tuning.json", "tuning.json", errors);
    EXPECT_EQ(joined(errors), "");
    EXPECT_EQ(shipped.enemyLayer, (std::vector<int>{8, 15, 16, 19}))
        << "slabs, walls, scenery, the zombies' hit areas";
    // Layer n becomes bit n: 256 + 32768 + 65536 + 524288 = 622848. The unsigned 1 keeps a shift
    // up to layer 31 well defined.
    EXPECT_EQ(shipped.enemyLayerMask(), (1u << 8) | (1u << 15) | (1u << 16) | (1u << 19));
    EXPECT_EQ(shipped.countShootingLine, 24);
    EXPECT_FLOAT_EQ(shipped.tracerDuration, 0.12f);

    // Each fault below changes one spot of this section. Renaming tracerWidth makes an unknown key
    // and a missing one at once, and the unknown one must be reported first.
    const std::string good = R"({"shooting": {"enemyLayer": [8, 15], "countShootingLine": 24,
      "tracerTextures": "fx/tracer", "tracerDuration": 0.12, "tracerWidth": 0.16,
      "indicatorMark": "fx/indicator_mark"}})";
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"[8, 15]", "[8, 8]",
         "tuning.json: shooting.enemyLayer must be a list of physics layers (0 to 31), each once, "
         "at least one"},
        {"\"countShootingLine\": 24", "\"countShootingLine\": -1",
         "tuning.json: shooting.countShootingLine must be a number of tracers, 0 to 1000"},
        {"\"fx/tracer\"", "\"tracer\"",
         "tuning.json: shooting.tracerTextures must be a sprite named \"atlas/sprite\""},
        {"\"tracerDuration\": 0.12", "\"tracerDuration\": 0",
         "tuning.json: shooting.tracerDuration must be seconds, above 0 and at most 5"},
        {"\"tracerWidth\": 0.16", "\"tracerWide\": 0.16",
         "tuning.json: shooting: unknown key \"tracerWide\""},
        {"{\"shooting\": {", "{\"shots\": {", "tuning.json: missing section \"shooting\""},
    };
    for (const Case& c : cases) {
        std::string text = good;
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        // One vector serves all the cases, so the messages of the last one must go before front()
        // is read.
        errors.clear();
        const auto t = vastyn::ShootingTuning::parse(text, "tuning.json", errors);
        ASSERT_FALSE(errors.empty()) << c.to;
        EXPECT_EQ(errors.front(), c.error);
        // The default is what counts for the -1 and for the renamed section; in the other cases
        // the text itself says 24.
        EXPECT_EQ(t.countShootingLine, 24) << "the default stands in";
    }
}

// The built art as a fake: the real index with a few sprites cut short or
// missing, no weapons atlas, and one sound gone.
TEST(WeaponsContent, TheArtCheckNamesShortAndMissingFramesAndSounds) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("vastyn-weapons-art-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, so that no old file
    // fills a gap made on purpose.
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    fs::create_directories(dir / "sound");
    nlohmann::json index = nlohmann::json::parse(readText(kAssets / "art" / "hero.json"));
    auto& sprites = index["sprites"];
    // Erasing from a JSON array invalidates the iterators from there on, so the loop goes on from
    // the one erase returns and asks for end() anew each time. The step is in the body because an
    // erased entry must not be skipped past: the next one has already moved into its place.
    for (auto it = sprites.begin(); it != sprites.end();) {
        // A copy, so the name is still good after its entry is changed or erased.
        const std::string name = (*it)["name"];
        if (name == "hero_smg_run") (*it)["frames"] = {"a", "b", "c", "d"};
        if (name == "hero_somersault") (*it)["frames"] = {"a"};
        it = name == "hero_rifle_attack" ? sprites.erase(it) : it + 1;
    }
    // The stream is a temporary, closed and flushed at the end of this statement, so the check
    // below reads a complete file.
    std::ofstream(dir / "art" / "hero.json") << index.dump();
    for (const auto& e : fs::directory_iterator(kAssets / "sound"))
        if (e.path().filename() != "shot_shotgun.wav")
            fs::copy_file(e.path(), dir / "sound" / e.path().filename());

    const std::string found = joined(vastyn::checkWeaponContent(kContent, dir));
    // Each text is searched for within the report, which holds other lines as well, such as the
    // one for the missing atlas. The line break at its end makes sure that the message stops
    // there.
    for (const std::string want : {
             "hero.json: animation.spritesSomersault \"hero/hero_somersault\" has 1 frame; it "
             "needs at least 2\n",
             "weapons.json: weapon 110: art.run \"hero/hero_smg_run\" has 4 frames; it needs at "
             "least 8\n",
             "weapons.json: weapon 130: art.attack names \"hero/hero_rifle_attack\", which the "
             "built art does not have\n",
             "weapons.json: weapon 120: clips.shot names the sound \"shot_shotgun\", which the "
             "build does not make\n",
         })
        EXPECT_NE(found.find(want), std::string::npos) << "missing: " << want << "in:\n" << found;
    const std::string atlas = "art/weapons.json: no such atlas in the built art";
    EXPECT_NE(found.find(atlas), std::string::npos) << found;
    // The first and last places being equal means a single occurrence. Two searches that find
    // nothing would be equal too, so the line before has to rule that out.
    EXPECT_EQ(found.find(atlas), found.rfind(atlas)) << "said once, not per weapon";
    // The checks above use EXPECT, which doesn't leave the test, so the folder is removed even
    // when one fails.
    fs::remove_all(dir);
}

// Every weapon the game ships, with its own art and sounds, in the hero's
// hands, a weapon level at a time: of the type the file names, loaded on
// selection from its reserve within its reload (a shell at a time for the
// pump shotguns), and firing at its rate.
class ShippedWeapons : public WeaponsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedWeapons, EachLoadsOnSelectionAndFiresAtItsRate) {
    using Type = vastyn::WeaponsContent::Type;
    // The built art has to be in place before the frames are looked up and the templates made.
    h->setService<eng::Assets>(std::make_shared<eng::Assets>(kAssets));
    std::vector<std::string> errors;
    const auto content =
        vastyn::WeaponsContent::load(kContent / "weapons.json", "weapons.json", errors);
    ASSERT_EQ(joined(errors), "");
    const auto hero = vastyn::HeroTuning::load(kContent / "hero.json", "hero.json", errors);
    // Body and legs run on one frame index, so the leg count is the least each weapon's run cycle
    // may have: a shorter one would have no sprite for the last leg frames.
    const size_t legs = vastyn::namedFrames(h.engine(), hero.animation.spritesLegsRun, "").size();
    ASSERT_GT(legs, 0u);
    // One template for each weapon, in the order of content.weapons, so index k means the same
    // weapon in both.
    std::vector<eng::GameObject*> templates = vastyn::buildWeaponTemplates(h.engine(), content);
    std::vector<const vastyn::WeaponsContent::Weapon*> level;
    // Going through the classes outside and the file inside puts class c in slot c whatever the
    // order of the file, and keeps level and prefabsWeapons in step. The pointers stay good
    // because content is const and outlives them.
    for (int c = 0; c < 5; ++c)
        for (size_t k = 0; k < content.weapons.size(); ++k)
            if (content.weapons[k].weaponClass == c && content.weapons[k].level == GetParam()) {
                level.push_back(&content.weapons[k]);
                data->prefabsWeapons.emplace_back(templates[k]);
            }
    ASSERT_EQ(level.size(), 5u);
    // An empty list adds no weapons of the fixture's own: the five templates just stored are the
    // ones he gets.
    arm({});
    ASSERT_EQ(manager->weaponCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const vastyn::WeaponsContent::Weapon& w = *level[static_cast<size_t>(i)];
        SCOPED_TRACE("weapon " + std::to_string(w.id));
        vastyn::BaseWeapon& b = weapon(i);
        EXPECT_EQ(b.intIdentifier, w.id);
        // The tier 3 shotgun also passes a cast to the plain one, so the plain type has to exclude
        // it or a wrong class would go unnoticed. A Melee entry matches no branch and fails.
        const bool typed =
            (w.type == Type::Pistol && dynamic_cast<vastyn::WeaponPistol*>(&b)) ||
            (w.type == Type::SG && dynamic_cast<vastyn::WeaponSG*>(&b)) ||
            (w.type == Type::Automatic && dynamic_cast<vastyn::WeaponAutomatic*>(&b)) ||
            (w.type == Type::Sniper && dynamic_cast<vastyn::WeaponSniper*>(&b)) ||
            (w.type == Type::ShotgunTier3 && dynamic_cast<vastyn::WeaponShotgunTier3*>(&b)) ||
            (w.type == Type::Shotgun && dynamic_cast<vastyn::WeaponShotgun*>(&b) &&
             !dynamic_cast<vastyn::WeaponShotgunTier3*>(&b));
        EXPECT_TRUE(typed) << vastyn::WeaponsContent::typeName(w.type);
        EXPECT_FALSE(b.spritesIdle.empty());
        EXPECT_GE(b.spritesRun.size(), legs);
        EXPECT_EQ(b.spritesAttack.size(), 3u);
        // A pump shotgun's frames show one shell going in and are played once per shell; the other
        // types play theirs once per reload.
        EXPECT_EQ(b.spritesReloadAmmo.size(), w.type == Type::Shotgun ? 3u : 6u);
        EXPECT_NE(magazine(i).spriteAmmo, nullptr);
        EXPECT_GT(b.clipShot->length(), 0) << "heard, not a silent stand-in";
        EXPECT_GT(b.GetPositionShot().x, 0.4f) << "the muzzle ahead of the hand";
        // An endless weapon fills its magazine; another can't load more than its reserve. A
        // magazine of 30 with 90 in reserve gives 30, with 20 it would give 20.
        const int loaded = w.endless ? w.stats[3] : std::min(w.stats[3], w.reserve);
        // Weapon 0 is in hand from the start. Each later pass moves on by one, so the weapon in
        // hand is always number i.
        if (i > 0) {
            manager->NextWeapon();
            // Each reload frame waits for the first game frame past its time.
            const double reload =
                w.reloadDuration + 0.02 * static_cast<double>(b.spritesReloadAmmo.size());
            h.seconds(reload * (w.type == Type::Shotgun ? loaded : 1));
        }
        EXPECT_EQ(magazine(i).currentBulletsInMagazine(), loaded);
        fire();
        h.seconds(1);
        stopAiming();
        // The first shot comes at once, then one per interval. At 600 a minute that is 0.1 s, so 1
        // + 10 = 11 shots in the second; at 150 it is 0.4 s, so 1 + 2 = 3. The 1e-6 keeps a
        // quotient just under a whole number from being cut to the one below.
        const int expected = 1 + static_cast<int>(1.0 / (60.0 / w.stats[1]) + 1e-6);
        EXPECT_NEAR(b.shots(), std::min(expected, loaded), 1) << "at " << w.stats[1] << " a minute";
    }
}

// Each level is a test of its own with a fresh fixture, so five weapons are in hand at a time and
// a failure names its level.
INSTANTIATE_TEST_SUITE_P(WeaponLevel, ShippedWeapons, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace wtest
