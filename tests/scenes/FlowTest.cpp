/*
 * Plays through the menu, a level and the results and checks what has to survive the scene
 * changes: the persistent objects, the level data the play button hands over, and the fader's
 * timing. The fixture opens the menu before each test; taps and stepped frames then drive the
 * game, while the recording backend's log shows which clips were started. Waits matter here,
 * because the play button takes no touch until the opening fade has ended and a tap itself runs
 * two frames.
 */
#include "GameFixture.hpp"
#include "core/GameData.hpp"
#include "house/LevelList.hpp"
#include "menu/PlayLevel.hpp"

namespace vtest {
namespace {

using vastyn::kLevelScene;
using vastyn::kMenuScene;
using vastyn::kResultsScene;

// Searches the whole log, not just the entries since the last call, so callers compare running
// totals: a restarted clip shows as 2.
int plays(eng::RecordingBackend& rec, const std::string& clip) {
    int n = 0;
    for (const auto& entry : rec.log())
        if (entry.kind == eng::RecordingBackend::Entry::Kind::Play && entry.clip == clip) ++n;
    return n;
}

TEST_F(GameTest, PersistentObjectsAreMadeOnceAndTheMenuMusicRestartsOnEveryOpening) {
    auto countPersistent = [&] {
        EXPECT_EQ(e().findComponents<vastyn::DataEndGame>().size(), 1u);
        EXPECT_EQ(e().findComponents<vastyn::SoundsController>().size(), 1u);
    };
    countPersistent();
    // Kept to compare addresses after each scene change: a count of one alone would also fit an
    // object destroyed and made again.
    eng::GameObject* dataObject = e().find("Data");
    EXPECT_EQ(plays(sound(), "music_menu"), 1);

    enterLevel();
    countPersistent();
    EXPECT_EQ(e().find("Data"), dataObject);
    startRun();
    EXPECT_EQ(sound().volumeOf("music_level_a"), 1.0f)
        << "the level's music plays when the run starts";

    game().Victary();
    ASSERT_TRUE(h.runUntil([&] { return scene() == kResultsScene; }, 400));
    h.frame();
    countPersistent();
    ASSERT_TRUE(h.runUntil([&] { return at("MainCanvas/MainMenu").activeSelf(); }, 3000))
        << "the results run to their main menu button";
    EXPECT_TRUE(at("MainCanvas/VictoryPanel").activeSelf());
    EXPECT_FALSE(at("MainCanvas/DefeatPanel").activeSelf());
    h.seconds(0.4);  // the button's appearance
    tap("MainCanvas/MainMenu");
    ASSERT_TRUE(h.runUntil([&] { return scene() == kMenuScene; }, 200));
    countPersistent();
    EXPECT_EQ(e().find("Data"), dataObject);
    // One start came from the fixture opening the menu, the second from this return to it.
    EXPECT_EQ(plays(sound(), "music_menu"), 2)
        << "a new voice: the menu music starts from its beginning";
    EXPECT_EQ(sound().volumeOf("music_menu"), 1.0f);
}

TEST_F(GameTest, TheStartButtonHandsTheLevelOverFadesAndLoadsOnce) {
    std::vector<std::string> errors;
    auto levels = vastyn::LevelList::load(VASTYN_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty());
    const auto& first = levels.levels.at(0);

    // A stale level number and a cleared tutorial flag, so that the 0 and the true expected below
    // can come only from the press.
    end().numberLevel = 5;
    data().tutorial = false;
    // Outlasts the opening fade of about a second; before that the black screen would take the
    // tap.
    h.seconds(1.1);
    int events = 0;
    e().findComponent<vastyn::PlayLevel>()->eventPlayLevel.subscribe([&] { ++events; });
    tap("Main_Canvas/MainMenu/PlayLevel");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(end().numberLevel, 0);
    EXPECT_EQ(end().goalHeadshots, first.goalHeadshots);
    EXPECT_EQ(end().goalTime, static_cast<float>(first.goalTime));
    EXPECT_EQ(end().rewardCoins, first.rewardCoinsOfStair);
    EXPECT_EQ(end().rewardDetails, first.rewardDetailsOfStair);
    EXPECT_EQ(end().rewardCoinsOfHeadshots, first.rewardCoinsOfHeadshot);
    EXPECT_EQ(end().experiance, first.experience);
    EXPECT_EQ(end().coefRewardCoinsOfHeadshots, 1.0f);
    ASSERT_TRUE(data().clipMusic);
    EXPECT_EQ(data().clipMusic->name(), first.music);
    EXPECT_TRUE(data().tutorial) << "level 1's first start runs its slides";
    EXPECT_EQ(plays(sound(), "level_start"), 1);

    // A second press while the menu fades out (a second finger, a key) changes nothing.
    h.seconds(0.3);
    auto alpha = [&] { return at("Main_Canvas/LoadScreen").getComponent<eng::Image>()->color().a; };
    const float alphaBefore = alpha();
    // Called directly because the fader now covers the button and would swallow a second tap.
    e().findComponent<vastyn::PlayLevel>()->PlaySelectLevel();
    h.frame();
    EXPECT_GE(alpha(), alphaBefore) << "the fade in goes on";
    EXPECT_EQ(plays(sound(), "level_start"), 1);
    EXPECT_EQ(events, 1) << "the tutorial flag would be lost to a second event";
    EXPECT_TRUE(data().tutorial);

    // The music fades over 0.8 s, stops, and keeps its volume for the level.
    h.seconds(0.6);
    // The waits of 0.3 and 0.6 s put this at least 0.9 s after the press, past the 0.8 s music
    // fade but before the scene change.
    eng::AudioPlayer* music = sounds().audioSourceMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(scene(), kMenuScene);
    h.seconds(0.15);
    EXPECT_EQ(scene(), kMenuScene) << "1.1 s after the press";
    ASSERT_TRUE(h.runUntil([&] { return scene() == kLevelScene; }, 6));
    eng::GameObject* game = e().find("_Game");
    h.seconds(2);
    EXPECT_EQ(e().find("_Game"), game) << "the level loads once";
}

TEST_F(GameTest, TheMenuFaderBlocksTouchesUntilItsFadeEndsAndHoldsAtTimeScaleZero) {
    eng::GameObject& fader = at("Main_Canvas/LoadScreen");
    auto alpha = [&] { return fader.getComponent<eng::Image>()->color().a; };
    EXPECT_EQ(alpha(), 1.0f) << "every scene opens black";

    h.setTimeScale(0);
    h.seconds(2);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(fader.activeSelf());
    tap("Main_Canvas/MainMenu/PlayLevel");
    EXPECT_FALSE(e().findComponent<vastyn::PlayLevel>()->starting())
        << "the black screen takes the touch";

    h.setTimeScale(1);
    // Halfway through a fade of about one second alpha should be near 0.5; the wide bounds leave
    // room for frame steps.
    h.seconds(0.5);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.7f);
    h.seconds(0.55);
    EXPECT_FALSE(fader.activeSelf());
    EXPECT_EQ(alpha(), 0.0f);
    tap("Main_Canvas/MainMenu/PlayLevel");
    EXPECT_TRUE(e().findComponent<vastyn::PlayLevel>()->starting());
    EXPECT_TRUE(fader.activeSelf()) << "the fade in shows the fader again";
    // Long enough for full black, yet short of the level load, which would take the menu and the
    // referenced fader with it.
    h.seconds(1.05);
    EXPECT_EQ(alpha(), 1.0f);
}

}  // namespace
}  // namespace vtest
