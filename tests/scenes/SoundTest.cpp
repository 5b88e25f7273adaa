#include "GameFixture.hpp"
#include "core/SoundsController.hpp"
#include "scenes/SceneTemplates.hpp"

namespace vtest {
namespace {

// A component to run the fade on, as level selection and the boss do.
class FadeHost : public eng::Behaviour<FadeHost> {};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.buildScene(
            [this](eng::Engine& e) { host = &e.createObject("Host").addComponent<FadeHost>(); });
        eng::GameObject& sounds = h->instantiate(vastyn::SceneTemplates::sounds(h.engine()));
        controller = sounds.getComponent<vastyn::SoundsController>();
        music = controller->audioSourceMusic();
        music->setVolume(0.8f);
        controller->PlayMusic(std::make_shared<eng::AudioClip>("tune", 0.0));
    }

    Harness h;
    Stack stack{h};
    FadeHost* host = nullptr;
    vastyn::SoundsController* controller = nullptr;
    eng::AudioPlayer* music = nullptr;
};

TEST_F(SoundTest, AFadeSilencesStopsAndRestoresTheVolumeAndHoldsWhileFrozen) {
    h.setTimeScale(0);
    host->startSequence(controller->SmoothDecayMusic(1.0f));
    h.seconds(2);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    h.setTimeScale(1);
    h.seconds(0.5);
    EXPECT_NEAR(music->volume(), 0.4f, 0.02f);
    // New music during the fade: the fade still stops the player at its end.
    controller->PlayMusic(std::make_shared<eng::AudioClip>("other", 0.0));
    h.seconds(0.6);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

// Mended: a fade stopped with its owner left the music player at whatever
// volume it had reached, and the next music started that quiet.
TEST_F(SoundTest, AFadeCutShortPutsTheVolumeBack) {
    host->startSequence(controller->SmoothDecayMusic(2.0f));
    h.seconds(1);
    EXPECT_NEAR(music->volume(), 0.4f, 0.02f);
    host->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

}  // namespace
}  // namespace vtest
