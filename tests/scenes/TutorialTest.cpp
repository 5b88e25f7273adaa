/*
 * Checks the tutorial slides shown over the black load screen before a run. The fixture loads the
 * level with the tutorial flag set and counts start events; the tests then step simulated time and
 * compare slide, opacity and fader with the expected schedule. Nothing has been stepped when the
 * entry helper returns, so a test can still alter the slides before the first frame.
 */
#include "GameFixture.hpp"
#include "core/TutorialScreenShots.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vtest {
namespace {

using vastyn::kLevelScene;

class TutorialTest : public GameTest {
protected:
    vastyn::TutorialScreenShots& tutorial() {
        return *at("_Game").getComponent<vastyn::TutorialScreenShots>();
    }
    float faderAlpha() {
        return at("Canvases/CanvasScreenLoading/LoadScreen").getComponent<eng::Image>()->color().a;
    }
    // Level 1 with its slides asked for, up to its first frame; counts the run's starts.
    void enterWithSlides() {
        data().tutorial = true;
        h->loadSceneNow(kLevelScene);
        starts = std::make_shared<int>(0);
        // The lambda holds its own shared pointer, so the counter outlives the fixture's member if
        // the event does. Subscribing has to follow the load, which creates the scene's game
        // object.
        game().eventStartGame.subscribe([s = starts] { ++*s; });
    }
    std::shared_ptr<int> starts;
};

TEST_F(TutorialTest, EachSlideFadesInHoldsAndFadesOutOverTheBlackScreenThenTheRunStarts) {
    enterWithSlides();
    h.frame();
    const double first = e().time().time();
    vastyn::TutorialScreenShots& t = tutorial();
    const size_t n = t.spritesTutorial.size();
    ASSERT_EQ(n, 4u);
    EXPECT_FLOAT_EQ(t.interval, 2.5f);
    ASSERT_TRUE(t.running());
    eng::GameObject& slide = at("Canvases/CanvasScreenLoading/TutorialSlide");
    eng::Text& caption = *slide.findChild("Caption")->getComponent<eng::Text>();

    h.seconds(0.25);
    EXPECT_EQ(t.slide(), 0);
    EXPECT_NEAR(t.alpha(), 0.5f, 0.05f) << "half a second of fading in";
    EXPECT_FLOAT_EQ(caption.color().a, t.alpha()) << "the caption fades with its picture";
    // Now 1.25 s in: past the 0.5 s fade and inside the 2.5 s hold.
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(t.alpha(), 1.0f);
    EXPECT_EQ(caption.text(), "Tutorial0") << "the caption is the string table's text";
    EXPECT_FLOAT_EQ(faderAlpha(), 1.0f) << "over the black load screen";

    // Where the fader starts to clear: n x (1 s of fades + the hold), plus a frame or so a fade.
    double clearing = -1;
    std::vector<int> slidesSeen;
    // The 30 s cap ends the loop if the run never starts; the expected start is near 14 + 4.5 =
    // 18.5 s.
    while (*starts == 0 && e().time().time() - first < 30) {
        h.frame();
        // Only changes are recorded, so a skipped or repeated slide would alter the sequence.
        if (slidesSeen.empty() || slidesSeen.back() != t.slide()) slidesSeen.push_back(t.slide());
        if (clearing < 0 && faderAlpha() < 1) clearing = e().time().time() - first;
    }
    EXPECT_EQ(slidesSeen, (std::vector<int>{0, 1, 2, 3}));
    const double shows = static_cast<double>(n) * (1.0 + t.interval);
    EXPECT_GE(clearing, shows);
    // Four slides take 4 x 3.5 = 14 s; the slack is two frames for each of their eight fades, 16
    // frames.
    EXPECT_LE(clearing, shows + 2.0 * static_cast<double>(n) * 2 * h.frameDelta());
    ASSERT_EQ(*starts, 1);
    EXPECT_NEAR(e().time().time() - first - clearing, 4.5, 2 * h.frameDelta())
        << "the run starts 4.5 s after the fader begins to clear";
    EXPECT_FALSE(t.running());
    EXPECT_TRUE(slide.activeSelf()) << "the picture stays, transparent";
    EXPECT_EQ(t.alpha(), 0.0f);
    EXPECT_EQ(caption.color().a, 0.0f);
}

TEST_F(TutorialTest, WithoutPicturesTheRunStartsAsItWouldWithout) {
    enterWithSlides();
    tutorial().spritesTutorial.clear();
    h.frames(3);
    EXPECT_LT(faderAlpha(), 1.0f) << "the fader clears at once";
    // Three frames plus 4.4 s stop just short of the 4.5 s start delay; the next 0.2 s crosses it.
    h.seconds(4.4);
    EXPECT_EQ(*starts, 0);
    h.seconds(0.2);
    EXPECT_EQ(*starts, 1);
}

TEST_F(TutorialTest, ARestartKeepsTheFlagSoTheSlidesShowAgain) {
    enterWithSlides();
    // The first slide is still holding at 2 s, so the reset interrupts a running show.
    h.seconds(2);
    ASSERT_TRUE(tutorial().running());
    game().ResetGame();
    h.frames(2);
    EXPECT_TRUE(data().tutorial);
    EXPECT_TRUE(tutorial().running());
    EXPECT_EQ(tutorial().slide(), 0);
}

}  // namespace
}  // namespace vtest
