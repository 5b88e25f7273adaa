/*
 * Checks how audio players turn their volume, loop and active state into sounding voices, and how
 * clips are found and measured. Most tests build an AudioScene, which writes small sound files to
 * a temporary folder, starts a headless platform on it and reads the recording back end's log and
 * list of playing voices. Time passes only when a test steps the harness, so clip ends fall at
 * known moments. The last test drives the device back end directly and is skipped where no device
 * opens.
 */
#include <gtest/gtest.h>

#include "AudioFiles.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/PlatformFixture.hpp"

using Kind = eng::RecordingBackend::Entry::Kind;

namespace {

// Headless, so the recording back end, with sounds in <assets>/sound.
struct AudioScene {
    AudioScene() : f(64, 36, makeAssets()) {}
    std::filesystem::path makeAssets() {
        std::filesystem::create_directories(dir.path() / "sound");
        vtest::writeWav(dir.path() / "sound" / "shot.wav", 0.5);
        vtest::writeWav(dir.path() / "sound" / "music.wav", 2.0);
        // 132300 samples at the header's 44100 Hz make 3 seconds; the length test expects that
        // number.
        vtest::writeOggHeaders(dir.path() / "sound" / "boss.ogg", 44100 * 3);
        return dir.path();
    }
    eng::AudioPlayer& player(const std::string& name) {
        return f.h.make(name).addComponent<eng::AudioPlayer>();
    }
    // Dereferences the pointer unchecked, so it needs the recording back end to be in use; the
    // first test asserts that before calling it.
    eng::RecordingBackend& rec() { return *f.stack.audio().recording(); }
    eng::AudioClipPtr clip(const std::string& n) { return f.stack.audio().clip(n); }

    // Must stay declared before f. Members are built in this order, and f's initialiser calls
    // makeAssets(), which writes into dir; on the way out f goes first, while the folder still
    // exists.
    vtest::TempDir dir;
    vtest::PlatformFixture f;
};

}  // namespace

TEST(AudioPlayer, OneShotsMixAndFollowLaterVolumeChangesOfTheirPlayer) {
    AudioScene s;
    ASSERT_NE(s.f.stack.audio().recording(), nullptr) << "headless records";
    auto& general = s.player("General");
    general.setVolume(0.8f);
    general.playOneShot(s.clip("shot"), 0.5f);
    general.playOneShot(s.clip("shot"), 1.0f);
    ASSERT_EQ(s.rec().playing().size(), 2u) << "the second mixes with the first";
    // A voice sounds at the player's volume times its own scale: 0.8 * 0.5 = 0.4, and 0.8 * 1.0 =
    // 0.8 for the next.
    EXPECT_FLOAT_EQ(s.rec().playing()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(s.rec().playing()[1].volume, 0.8f);
    EXPECT_FALSE(general.isPlaying()) << "one-shots are not the player's clip";

    // The volume slider moves while they still sound.
    general.setVolume(0.5f);
    // The scale given at the start is kept, so the new volume gives 0.5 * 0.5 = 0.25 rather than
    // 0.5.
    EXPECT_FLOAT_EQ(s.rec().playing()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(s.rec().playing()[1].volume, 0.5f);
    EXPECT_EQ(s.rec().log().back().kind, Kind::Volume);

    s.f.h.seconds(0.6);
    EXPECT_TRUE(s.rec().playing().empty()) << "ended after the clip's half second";
    EXPECT_EQ(s.rec().log().back().kind, Kind::End);
    // An unchanged log size shows that no volume entry was written for a voice that has ended.
    size_t before = s.rec().log().size();
    general.setVolume(1.0f);
    EXPECT_EQ(s.rec().log().size(), before) << "ended one-shots are left alone";
    general.setVolume(3.0f);
    // Volumes above 1 are clamped, so 3 reads back as 1.
    EXPECT_FLOAT_EQ(general.volume(), 1.0f);
}

TEST(AudioPlayer, PlayRestartsTheClipLoopsKeepGoingStopAndDisableSilenceAll) {
    AudioScene s;
    auto& music = s.player("Music");
    music.setClip(s.clip("music"));
    music.setLoop(true);
    music.setVolume(0.7f);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    s.f.h.seconds(0.5);
    music.play();  // from the start again, not a second copy
    ASSERT_EQ(s.rec().playing().size(), 1u);
    // The log holds the first start at index 0, then this stop, then the second start, which makes
    // the play count 2.
    EXPECT_EQ(s.rec().log()[1].kind, Kind::Stop);
    EXPECT_EQ(s.rec().playCount("music"), 2);
    // With the half second before, this runs well past the clip's 2 seconds, so only looping can
    // keep it playing.
    s.f.h.seconds(5);
    EXPECT_TRUE(music.isPlaying()) << "a loop never ends";
    EXPECT_EQ(s.rec().volumeOf("music"), 0.7f);

    music.playOneShot(s.clip("shot"));
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(s.rec().playing().empty()) << "stop ends the one-shots too";

    music.setLoop(false);
    music.play();
    s.f.h.seconds(2.1);
    EXPECT_FALSE(music.isPlaying()) << "a two-second clip ends";

    music.play();
    music.playOneShot(s.clip("shot"));
    music.gameObject().setActive(false);
    EXPECT_TRUE(s.rec().playing().empty()) << "a deactivated player falls silent";
    music.play();
    EXPECT_TRUE(s.rec().playing().empty()) << "and plays nothing while inactive";
}

TEST(AudioClips, LoadFromTheSoundFolderWithTheirLengthAndMissingOnesNameTheFile) {
    AudioScene s;
    EXPECT_NEAR(s.clip("shot")->length(), 0.5, 1e-3);
    EXPECT_NEAR(s.clip("boss")->length(), 3.0, 1e-6) << "an OGG's length without decoding it";
    // Compares the handles and not the contents, so loading the file a second time would fail
    // here.
    EXPECT_EQ(s.clip("shot"), s.clip("shot")) << "loaded once";
    try {
        s.clip("scream");
        FAIL() << "no error";
    } catch (const eng::AssetError& e) {
        // With neither kind of sound file there, the error names the WAV path.
        EXPECT_NE(std::string(e.what()).find((s.dir.path() / "sound" / "scream.wav").string()),
                  std::string::npos)
            << e.what();
    }
}

// SDL's dummy driver is a device without a speaker: the SDL_mixer back end runs on it.
TEST(AudioDevice, TheMixerBackEndPlaysAndStopsVoices) {
    vtest::TempDir dir;
    vtest::writeWav(dir.path() / "loop.wav", 0.5);
    vtest::Harness h;
    eng::AudioSystem audio(h.engine(), dir.path(), true);
    if (!audio.usesDevice()) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
    auto clip = audio.load(dir.path() / "loop.wav");
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    auto& b = audio.backend();
    auto a = b.start(*clip, 0.5f, true, "Music", false);
    auto c = b.start(*clip, 1.0f, false, "General", true);
    EXPECT_TRUE(b.isPlaying(a));
    EXPECT_TRUE(b.isPlaying(c));
    b.setVolume(a, 0.1f);
    b.stop(a);
    // No time is stepped between the stop and this check: the voice has to be silent as soon as
    // stop returns.
    EXPECT_FALSE(b.isPlaying(a));
    EXPECT_TRUE(b.isPlaying(c)) << "stopping one voice leaves the other";
    b.stop(c);
}
