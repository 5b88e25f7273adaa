/*
 * Runs a level from an input script and checks the JSON report of the state it ends in. The report
 * gathers the scene, frame count and time from the engine, and adds named sections, each filled by
 * a function that is given the engine. One test plays the same script in two separate levels and
 * compares the reports; the other checks how sections are replaced and how the report reaches a
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "devtools/InputScriptPlayer.hpp"
#include "devtools/StateReport.hpp"
#include "hero/HeroFixture.hpp"
#include "hero/HeroReport.hpp"

namespace {

// A level with the hero, run from an input script; its report at the end.
struct ScriptedRun : htest::HeroFixture {
    // The fixture is used as a plain object here, and gtest's pure virtual body must be defined
    // before it can be created.
    void TestBody() override {}
    using ControlsFixture::h;

    nlohmann::json play(const std::string& script, int frames) {
        std::string error;
        auto parsed = vastyn::InputScript::parse(script, "run.json", error);
        EXPECT_TRUE(parsed) << error;
        // After the input layer here: every entry lands one frame late, the same each run.
        vastyn::InputScriptPlayer::install(h.engine(), std::move(*parsed));
        buildLevel();
        h.frames(frames);
        vastyn::StateReport report;
        report.addSection("hero", vastyn::heroReport);
        return report.build(h.engine());
    }
};

TEST(StateReport, TheSameScriptGivesTheSameRun) {
    const std::string script = R"([
        {"t": 0.1, "key": "D", "down": true},
        {"t": 0.7, "key": "D", "down": false},
        {"t": 0.8, "pointer": 0, "phase": "down", "x": 500, "y": 500},
        {"t": 0.9, "pointer": 0, "phase": "move", "x": 420, "y": 520},
        {"t": 1.5, "pointer": 0, "phase": "up", "x": 420, "y": 520}])";
    ScriptedRun a, b;
    const nlohmann::json first = a.play(script, 100);
    const nlohmann::json second = b.play(script, 100);
    // Comparing the full text catches a difference in any reported field, including small drifts
    // that a tolerance would hide.
    EXPECT_EQ(first.dump(), second.dump());

    const nlohmann::json& hero = first["hero"];
    EXPECT_EQ(first["scene"], "Test");
    EXPECT_EQ(first["frames"], a.h->time().frameCount());
    EXPECT_NEAR(first["time"].get<double>(), a.h->time().unscaledTime(), 1e-9);
    // Right for 0.6 s, left for 0.6 s (the finger pulls up: stairs up).
    EXPECT_EQ(hero["facing"], -1.0);
    // The two walks last equally long, 0.1 to 0.7 s and 0.9 to 1.5 s, so they cancel out to within
    // the tolerance.
    EXPECT_NEAR(hero["x"].get<double>(), 0, 0.2);
    EXPECT_EQ(hero["velocity"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ(hero["platform"], 0);
    EXPECT_EQ(hero["onStairs"], false);
    EXPECT_EQ(hero["onUpStairs"], false);
}

TEST(StateReport, SectionsReplaceByNameAndTheFileIsWrittenWhole) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {}, 0, "_Scene_Game");
    h.frames(3);
    vastyn::StateReport report;
    report.addSection("hero", vastyn::heroReport);
    report.addSection("wave", [](eng::Engine&) { return nlohmann::json(1); });
    // The same name again replaces the earlier section, so the report holds 2 and not 1.
    report.addSection("wave", [](eng::Engine&) { return nlohmann::json(2); });
    const nlohmann::json j = report.build(h.engine());
    EXPECT_TRUE(j["hero"].is_null()) << "no hero in the scene";
    EXPECT_EQ(j["wave"], 2);
    EXPECT_EQ(j["scene"], "_Scene_Game");
    EXPECT_EQ(j["frames"], 3);

    const std::string path = ::testing::TempDir() + "vastyn-report.json";
    std::string error;
    ASSERT_TRUE(report.write(h.engine(), path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // No frame runs between build and write, so the file must parse to exactly the same report.
    EXPECT_EQ(nlohmann::json::parse(text.str()), j);
    std::remove(path.c_str());

    EXPECT_FALSE(report.write(h.engine(), "/nonexistent/dir/report.json", error));
    // Only the start of the message is compared; the reason that follows is left open.
    EXPECT_EQ(error.rfind("/nonexistent/dir/report.json: cannot write the report: ", 0), 0u)
        << error;
}

}  // namespace
