/*
 * Checks the shipped content itself and the messages that broken content produces. Each house file
 * is loaded, validated, built and run for a few frames until its floors know their routes, then
 * asked for what a level needs. The level list is compared with the sorted house files and must
 * grow from one level to the next. The last test feeds small faulty texts to the level list and
 * tuning parsers and looks for the message each should give. Loaders and parsers append to an
 * error list passed in, so several problems can be read after one call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "house/HouseContentCheck.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseTuning.hpp"
#include "house/HouseValidator.hpp"
#include "house/LevelList.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "support/Errors.hpp"
#include "support/Harness.hpp"

namespace fs = std::filesystem;
using vastyn::HouseMap;

namespace {

const fs::path kContent = VASTYN_CONTENT_DIR;

using vtest::joined;

std::vector<std::string> houseFiles() {
    std::vector<std::string> out;
    // The iterator's order is unspecified and it does not enter subdirectories. Sorting gives a
    // fixed order, which the level list test needs because it pairs level i with file i.
    for (auto& e : fs::directory_iterator(kContent / "houses"))
        if (e.path().extension() == ".tmj") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool contains(const std::vector<std::string>& errors, const std::string& text) {
    // Matching a part of the message lets a case leave out its tail and ignore other errors in the
    // list.
    return std::any_of(errors.begin(), errors.end(),
                       [&](auto& e) { return e.find(text) != std::string::npos; });
}

}  // namespace

TEST(Content, EverythingTheHouseCheckReadsIsSound) {
    // Comparing the joined text with an empty string, rather than testing a flag, makes a failure
    // print the errors.
    EXPECT_EQ(joined(vastyn::checkHouseContent(kContent)), "");
}

class ShippedHouse : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedHouse, EveryFloorReachesEveryOtherAndTheHouseHasWhatALevelNeeds) {
    std::vector<std::string> errors;
    vastyn::HouseTuning tuning =
        vastyn::HouseTuning::load(kContent / "tuning.json", "tuning.json", errors);
    HouseMap map =
        vastyn::HouseMapLoader::load(kContent / "houses" / GetParam(), GetParam(), errors);
    vastyn::HouseValidator::validate(map, errors);
    // Stops here on any error, since building and routing below presume a map that has passed the
    // validator.
    ASSERT_EQ(joined(errors), "");

    vtest::Harness h;
    // The registries go into the scene before the level, so that floors and stairs find them there
    // when the level is instantiated.
    h.buildScene([](eng::Engine& e) {
        eng::GameObject& game = e.createObject("_Game");
        game.addComponent<vastyn::ManagerPlatforms>();
        game.addComponent<vastyn::ManagerStairs>();
    });
    auto layout = vastyn::HouseLayoutBuilder::build(h.engine(), map, tuning);
    // The built layout serves as a prefab; what runs in the scene is the copy made here.
    h->instantiate(*layout.prefLevelData).setName("LevelData");
    auto* platforms = h->find("_Game")->getComponent<vastyn::ManagerPlatforms>();
    // Route tables fill in over several frames, at most one per flight or drop, with two more to
    // start and settle. A house with 3 flights and 1 pit runs 6 frames; asking sooner could meet a
    // table that is still incomplete.
    h.frames(static_cast<int>(map.flights.size() + map.pits.size()) + 2);
    // Every floor must have registered before routes between them mean anything.
    ASSERT_EQ(platforms->count(), map.floors.size());
    // Both directions of each pair are asked, because a drop leads one way only. Three storeys
    // give 6 questions, and a null answer means there is no way.
    for (int from = 0; from < map.storeyCount(); ++from)
        for (int to = 0; to < map.storeyCount(); ++to)
            if (from != to) {
                EXPECT_NE(platforms->RandomStairsOnTheWay(from, to), nullptr)
                    << from << " -> " << to;
            }

    // Zombies come in at both ends of the ground floor; there are bookcases to
    // drop and to jump; the hero has a place to start.
    const HouseMap::Floor& ground = *map.floorOn(0);
    // On a ground floor from 0 to 32 the reach is 8, so a door at x 25 serves the right end and
    // one at exactly 24 does not. The two reaches cannot overlap, so one door cannot satisfy both
    // ends.
    auto doorNear = [&](float x) {
        return std::any_of(map.doors.begin(), map.doors.end(), [&](const HouseMap::Door& d) {
            return d.storey == 0 && !d.fall && !d.boss &&
                   std::fabs(d.position.x - x) < ground.rect.width() / 4;
        });
    };
    EXPECT_TRUE(doorNear(ground.rect.left)) << "a door at the left end";
    EXPECT_TRUE(doorNear(ground.rect.right)) << "a door at the right end";
    auto lying = [](const HouseMap::Bookcase& b) { return b.lying; };
    EXPECT_TRUE(std::any_of(map.bookcases.begin(), map.bookcases.end(), lying));
    // Together with the line above this demands at least one bookcase lying and one standing. An
    // empty list fails both.
    EXPECT_FALSE(std::all_of(map.bookcases.begin(), map.bookcases.end(), lying));
    EXPECT_EQ(map.heroStarts.size(), 1u);
}

// houseFiles() is called when gtest registers the suite, before any test runs, so a new .tmj file
// is picked up without touching this code.
INSTANTIATE_TEST_SUITE_P(Houses, ShippedHouse, ::testing::ValuesIn(houseFiles()),
                         [](const auto& info) {
                             std::string n = fs::path(info.param).stem().string();
                             // gtest accepts only letters, digits and underscores in test names,
                             // so "old-mill.tmj" would become "old_mill".
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(Content, TheLevelListPlaysEveryHouseOnceGrowingFromTwoToFourStoreys) {
    std::vector<std::string> errors;
    vastyn::LevelList list = vastyn::LevelList::load(kContent, errors);
    ASSERT_EQ(joined(errors), "");
    // Must stop on a mismatch, because the loop indexes houseFiles() by level number.
    ASSERT_EQ(list.levels.size(), houseFiles().size());
    int lastStoreys = 0;
    for (size_t i = 0; i < list.levels.size(); ++i) {
        const auto& l = list.levels[i];
        SCOPED_TRACE(l.house);
        // Equal counts and equal names at each place prove that every house is played once. It
        // also means a new house must have a file name that sorts into its place in the play
        // order.
        EXPECT_EQ(l.house, "houses/" + houseFiles()[i]);
        HouseMap map = vastyn::HouseMapLoader::load(kContent / l.house, l.house, errors);
        // Starting from 0, the first level passes. Storeys may repeat but not shrink, so with 2 at
        // the first level and 4 at the last every level lies between them.
        EXPECT_GE(map.storeyCount(), lastStoreys);
        lastStoreys = map.storeyCount();
        if (i == 0) {
            EXPECT_EQ(map.storeyCount(), 2);
        }
        if (i + 1 == list.levels.size()) {
            EXPECT_EQ(map.storeyCount(), 4);
        }
        if (i > 0) {
            // The headshot goals and the experience are authored level by level
            // (a small house after a large one asks for fewer); time and coins grow.
            const auto& p = list.levels[i - 1];
            EXPECT_GE(l.goalTime, p.goalTime);
            EXPECT_GE(l.rewardCoinsOfStair, p.rewardCoinsOfStair);
        }
    }
    EXPECT_TRUE(list.levels.front().readyTutorial);
}

// Small broken copies of levels.json and tuning.json, each naming its problem.
TEST(Content, BrokenLevelListsAndTuningNameTheFileAndKey) {
    // The directory has a fixed name, and create_directories accepts one that is already there, so
    // leftovers of an interrupted run do no harm.
    const fs::path dir = fs::temp_directory_path() / "vastyn_house_content_test";
    fs::create_directories(dir / "houses");
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // anything is parsed. Its content is a bare object because the level list needs the file to
    // exist, not to hold a playable house.
    std::ofstream(dir / "houses" / "a.tmj") << "{}";
    fs::create_directories(dir / "waves");
    std::ofstream(dir / "waves" / "a.json") << "{}";
    // Holds the keys of one valid level without its braces, so that a case can append another key
    // before closing it.
    const std::string good =
        R"("house": "houses/a.tmj", "waves": "waves/a.json", "picture": "p", "music": "m", "readyTutorial": false,
           "experience": 1, "rewardCoinsOfHeadshot": 1, "rewardCoinsOfStair": 1, "rewardDetailsOfStair": 1,
           "goalHeadshots": 1, "goalTime": 60)";
    // An empty error means the text must parse without any complaint; otherwise the error is a
    // part of a message that must appear.
    struct Case {
        std::string text, error;
    };
    // Order matters: the checks after the loop use levels[6] again, so a new case belongs at the
    // end.
    const Case levels[] = {
        {"{\"levels\": [{" + good + "}]}", ""},
        {"{\"levels\": [{" + good + ", \"bonus\": 3}]}",
         "levels.json: level 0: unknown key \"bonus\""},
        {"{\"levels\": [{\"house\": \"houses/a.tmj\"}]}",
         "levels.json: level 0: missing key \"goalTime\""},
        {"{\"levels\": [{" + good + "}], \"extra\": 1}", "levels.json: unknown key \"extra\""},
        {"{\"levels\": []}", "levels.json: \"levels\" must be a list of at least one level"},
        {R"({"levels": [{"house": "houses/a.tmj", "waves": "", "picture": "p", "music": "m",
             "readyTutorial": false, "experience": 1, "rewardCoinsOfHeadshot": 1, "rewardCoinsOfStair": 1,
             "rewardDetailsOfStair": 1, "goalHeadshots": 1, "goalTime": 60}]})",
         "levels.json: level 0: \"waves\" must be a name"},
        {R"({"levels": [{"house": "houses/b.tmj", "waves": "waves/1.json", "picture": "p", "music": "m",
             "readyTutorial": 1, "experience": 1, "rewardCoinsOfHeadshot": 1, "rewardCoinsOfStair": 1,
             "rewardDetailsOfStair": 1, "goalHeadshots": -1, "goalTime": 60}]})",
         "levels.json: level 0: \"house\" names \"houses/b.tmj\", which does not exist"},
        {R"({"levels": [{"house": "../a.tmj", "waves": "", "picture": "p", "music": "m", "readyTutorial": 1,
             "experience": 1, "rewardCoinsOfHeadshot": 1, "rewardCoinsOfStair": 1, "rewardDetailsOfStair": 1,
             "goalHeadshots": -1, "goalTime": 60}]})",
         "levels.json: level 0: \"house\" must be a path inside content/"},
    };
    for (const Case& c : levels) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        vastyn::LevelList::parse(c.text, dir, "levels.json", errors);
        if (c.error.empty())
            EXPECT_EQ(joined(errors), "");
        else
            EXPECT_TRUE(contains(errors, c.error)) << joined(errors);
    }
    std::vector<std::string> more;
    // This text has four faults at once. The loop has checked the missing house, and these lines
    // check the other three, which proves that the parser goes on after its first error.
    vastyn::LevelList::parse(levels[6].text, dir, "levels.json", more);
    EXPECT_TRUE(contains(more, "\"waves\" names \"waves/1.json\", which does not exist"));
    EXPECT_TRUE(contains(more, "\"readyTutorial\" must be true or false"));
    EXPECT_TRUE(contains(more, "\"goalHeadshots\" must be a whole number of at least 0"));

    // Scenery is left out on purpose so that each case can supply its own: 16 is free, 8 clashes
    // with floorSlab, 40 lies beyond 31, and leaving it out gives the missing key.
    const std::string layers =
        R"("feetOnFloor": 12, "feetOnLowerRamp": 13, "feetOnUpperRamp": 14, "floorSlab": 8, "stairsLowerRamp": 9,
           "stairsUpperRamp": 10, "stairsLanding": 11, "wall": 15, "zones": 18, "zombieHit": 19,
           "zombieContact": 20, "bookcase": 21, "zombieHead": 22, "pickup": 23)";
    // The first case carries a zombies section that must be ignored. In the syntax case the comma
    // after 15 is column 30, so the parser stumbles on the brace at column 31; the expected text
    // stops where the JSON library's own wording begins.
    const Case tuning[] = {
        {"{\"physicsLayers\": {" + layers +
             ", \"scenery\": 16}, \"houseGeometry\": {\"slabThickness\": 0.5, "
             "\"rampThickness\": 0.25}, \"zombies\": {}}",
         ""},
        {"{\"physicsLayers\": {" + layers +
             "}, \"houseGeometry\": {\"slabThickness\": 0.5, \"rampThickness\": 0.25}}",
         "tuning.json: physicsLayers: missing key \"scenery\""},
        {"{\"physicsLayers\": {" + layers + ", \"scenery\": 8}, \"houseGeometry\": {}}",
         "tuning.json: physicsLayers.scenery and physicsLayers.floorSlab are both layer 8"},
        {"{\"physicsLayers\": {" + layers + ", \"scenery\": 40, \"roof\": 3}}",
         "tuning.json: physicsLayers.scenery must be a layer from 0 to 31"},
        {"{\"physicsLayers\": {" + layers + ", \"roof\": 3}}",
         "tuning.json: physicsLayers: unknown key \"roof\""},
        {"{\"physicsLayers\": {}}", "tuning.json: missing section \"houseGeometry\""},
        {"{\"physicsLayers\": {\"wall\": 15,}}",
         "tuning.json: not valid JSON (line 1, column 31, after physicsLayers.wall: syntax error"},
        {"[]", "tuning.json: must hold a JSON object of sections, not array"},
        {"{\"physicsLayers\": {}, \"houseGeometry\": {\"slabThickness\": 0}}",
         "tuning.json: houseGeometry.slabThickness must be a thickness in units"},
    };
    for (const Case& c : tuning) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        vastyn::HouseTuning::parse(c.text, "tuning.json", errors);
        if (c.error.empty())
            EXPECT_EQ(joined(errors), "") << "other sections belong to other parts";
        else
            EXPECT_TRUE(contains(errors, c.error)) << joined(errors);
    }
    // The loops above use expectations rather than assertions, so a failing case still reaches
    // this cleanup.
    fs::remove_all(dir);
}
