/*
 * Checks how the hero's health and energy change, and what the HUD bars, the recorded audio and
 * the game clock show of it. SetUp puts two recording bars into the HUD hierarchy, builds the hero
 * and only then installs the audio service and the clip whose plays are counted. Health is tested
 * by direct hits, while energy and the healing effect are sampled at chosen moments of simulated
 * time.
 */
#include <memory>

#include "ActionsFixture.hpp"
#include "core/SoundsController.hpp"
#include "hero/HillEffect.hpp"
#include "hud/IEnergyBarr.hpp"
#include "hud/IHealthBarr.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"

namespace atest {
namespace {

// The two HUD bars, writing down what they were told.
struct Bars : eng::Behaviour<Bars>, vastyn::IHealthBarr, vastyn::IEnergyBarr {
    // Oldest first, so back() is the latest thing the bar was told.
    std::vector<std::string> calls;
    void UpdateHealthBarrMinus(int full, int current) override { note("health-", full, current); }
    void UpdateHealthBarrPlus(int full, int current) override { note("health+", full, current); }
    void UpdateBarrMinus(int full, int current) override { note("energy-", full, current); }
    void UpdateBarrPlus(int full, int current) override { note("energy+", full, current); }
    // The text puts the current value before the full one, the reverse of the parameters: full 100
    // and current 0 give "health-0/100".
    void note(const char* what, int full, int current) {
        calls.push_back(std::string(what) + std::to_string(current) + "/" + std::to_string(full));
    }
};

class HealthEnergy : public ActionsFixture {
protected:
    // The sound players and bars must exist before buildHero, which also runs the hero's first
    // frame.
    void SetUp() override {
        eng::GameObject& sounds = h.make("Sounds");
        sounds.createChild("General").addComponent<eng::AudioPlayer>();
        sounds.createChild("Music").addComponent<eng::AudioPlayer>();
        sounds.addComponent<vastyn::SoundsController>();
        // Reads from the inside out: Canvases, CanvasInfoPanel, Field, Barrs.
        eng::GameObject& barrs = h.make("Barrs", &h.make("Field", &h.make("CanvasInfoPanel", h->find("Canvases"))));
        healthBarr = &h.make("HealthBarr", &barrs).addComponent<Bars>();
        energyBarr = &h.make("EnergyBarr", &barrs).addComponent<Bars>();
        buildHero({0, 0});
        // After the hero: he would load the game's own clips from the service.
        audio = std::make_shared<eng::AudioSystem>(h.engine(), VASTYN_ASSET_DIR, false);
        h->setService<eng::AudioSystem>(audio);
        // The clip's name is the key hurtSounds() counts by, so the two must stay the same.
        hurt = std::make_shared<eng::AudioClip>("hurt", 0.3);
        health->clipTakingDamage = hurt;
    }
    // A death sets the time scale to 0, so normal speed is restored whatever point a test stopped
    // at.
    void TearDown() override { h.setTimeScale(1); }
    int hurtSounds() { return audio->recording()->playCount("hurt"); }

    std::shared_ptr<eng::AudioSystem> audio;
    std::shared_ptr<eng::AudioClip> hurt;
    Bars* healthBarr = nullptr;
    Bars* energyBarr = nullptr;
};

TEST_F(HealthEnergy, ALastHitKillsOnceAndFreezesTheGameLaterHitsOnlyHurt) {
    // Leaves exactly 10 of 100, so the next hit of 10 lands on zero without overshooting. It also
    // accounts for the first of the two hurt sounds expected below.
    health->TakingDamage(health->health - 10);
    int deaths = 0;
    // Starts at -1 so that the later check for 1 passes only if the handler ran and read the
    // clock.
    float scaleWhenRaised = -1;
    health->eventDeathVastyn.subscribe([&] {
        ++deaths;
        scaleWhenRaised = h->time().timeScale();
    });
    EXPECT_EQ(health->currentHealth(), 10);

    health->TakingDamage(10);
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_TRUE(health->death());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(scaleWhenRaised, 1.0f)
        << "the end of the run and the revival start before the freeze";
    EXPECT_EQ(h->time().timeScale(), 0.0f);
    EXPECT_EQ(healthBarr->calls.back(), "health-0/100");
    EXPECT_EQ(hurtSounds(), 2);

    health->TakingDamage(5);
    EXPECT_EQ(deaths, 1) << "dies once";
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_EQ(hurtSounds(), 3) << "a hit on the dead hero still hurts";

    health->Reborn();
    EXPECT_FALSE(health->death());
    EXPECT_EQ(health->currentHealth(), 100);
    EXPECT_EQ(healthBarr->calls.back(), "health+100/100");
}

TEST_F(HealthEnergy, NoDamageNorSoundWhileResistantAndHealingStopsAtTheMaximum) {
    health->setDamageResist(true);
    // Twice the full health, so any leak through the resistance would kill him.
    health->TakingDamage(200);
    EXPECT_EQ(health->currentHealth(), 100);
    EXPECT_FALSE(health->death());
    EXPECT_EQ(hurtSounds(), 0);
    EXPECT_TRUE(healthBarr->calls.empty());

    health->setDamageResist(false);
    // 100 - 20 + 50 would be 130; the gain is cut to the full 100.
    health->TakingDamage(20);
    health->RegenHealth(50);
    EXPECT_EQ(health->currentHealth(), 100);
    EXPECT_EQ(healthBarr->calls.back(), "health+100/100");
}

TEST_F(HealthEnergy, EnergyRestsTwoSecondsThenComesBackTwoPointsATenthAndSpendingRestartsThePause) {
    energy->EnergyConsumption(30);
    EXPECT_EQ(energy->currentEnergy(), 70);
    EXPECT_EQ(energyBarr->calls.back(), "energy-70/100");
    // 99 frames of 0.02 s, one short of the pause.
    h.seconds(1.98);
    EXPECT_EQ(energy->currentEnergy(), 70) << "nothing for 2 s";
    EXPECT_TRUE(energy->energyRecovery);
    // The first two points come at 2.1 s and the next at 2.2 s, so 2.15 s sees exactly one step.
    h.seconds(0.17);  // 2.15 s
    EXPECT_EQ(energy->currentEnergy(), 72);
    EXPECT_EQ(energyBarr->calls.back(), "energy+72/100");
    // Steps at 2.1, 2.2 and so on to 2.6 s make six by now: 70 + 6 * 2 = 82.
    h.seconds(0.5);  // 2.65 s
    EXPECT_EQ(energy->currentEnergy(), 82);

    // Spending again: the 2 s start over.
    energy->EnergyConsumption(2);
    EXPECT_EQ(energy->currentEnergy(), 80);
    h.seconds(1.98);
    EXPECT_EQ(energy->currentEnergy(), 80);
    h.seconds(1.07);  // ten steps after the pause: full at 3.0 s
    EXPECT_EQ(energy->currentEnergy(), 100);
    h.frame();
    EXPECT_FALSE(energy->energyRecovery);
    EXPECT_EQ(energyBarr->calls.back(), "energy+100/100");

    energy->EnergyConsumption(500);
    EXPECT_EQ(energy->currentEnergy(), 0) << "never below 0";
}

TEST_F(HealthEnergy, TheHealingEffectSlowsFrameByFrameAndTheDeathCutsIt) {
    auto* effect = hero->findChild("HillEffect")->getComponent<vastyn::HillEffect>();
    auto* renderer = hero->findChild("HillEffect")->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(effect, nullptr);
    // Five named sprites replace the hero's own, so the number of frames and their timing are
    // known.
    effect->spritesStandartHillEffect.clear();
    for (int i = 0; i < 5; ++i) effect->spritesStandartHillEffect.push_back(htest::namedSprite("f" + std::to_string(i)));
    effect->spriteEndStandartHillEffect = htest::namedSprite("end");
    auto shown = [&] { return renderer->sprite() ? renderer->sprite()->name() : std::string("none"); };

    effect->PlayStandartHillEffect();
    // Frame k lasts 0.12 + 0.02 k; sampled in the middle of each.
    const double starts[] = {0, 0.12, 0.26, 0.42, 0.60, 0.80, 1.02};
    const char* frames[] = {"f0", "f1", "f2", "f3", "f4", "end", "none"};
    double t = 0;
    for (int k = 0; k < 7; ++k) {
        // Frame 1 runs from 0.12 to 0.26 s and is sampled at 0.19 s. The last entry has no end, so
        // it is sampled 0.1 s after the effect closes.
        const double middle = k < 6 ? (starts[k] + starts[k + 1]) / 2 : starts[6] + 0.1;
        // Advances only by the difference, as the samples are measured from the start of the
        // effect.
        h.seconds(middle - t);
        t = middle;
        EXPECT_EQ(shown(), frames[k]) << "at " << t;
    }

    effect->PlayStandartHillEffect();
    h.seconds(0.2);
    EXPECT_EQ(shown(), "f1") << "a new effect starts over";
    // Hit while f1 is showing and checked with no frame in between, so the effect has to close
    // within the call itself.
    health->TakingDamage(1000);
    EXPECT_EQ(shown(), "none") << "the death closes the effect";
    EXPECT_FALSE(effect->playing());
}

}  // namespace
}  // namespace atest
