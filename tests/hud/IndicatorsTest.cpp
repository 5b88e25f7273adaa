#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "IndicatorsFixture.hpp"
#include "hud/AmmoPanel.hpp"
#include "hud/UIEnergyBarrController.hpp"
#include "hud/UIHealthBarrController.hpp"
#include "hud/UIStatisticsController.hpp"
#include "hud/UITimerController.hpp"
#include "hud/UIValueWaveController.hpp"
#include "hud/UIWeaponsController.hpp"

namespace htest {
namespace {

// --- the health and energy bars ---------------------------------------------------------

// Either bar, through the calls the hero makes.
struct Barr {
    const char* name = "";
    eng::Image* bar = nullptr;
    eng::Image* trail = nullptr;
    // Both take the full value first and the current one second, so minus(100, 70) leaves the bar
    // at 0.7.
    std::function<void(int, int)> minus, plus;
    // True from a loss until the trail has reached its target, the pause included.
    std::function<bool()> active;
};

class BarrTest : public IndicatorsFixture {
protected:
    // A call makes new objects for both bars. The callbacks hold the component by reference, so
    // they are valid just as long as it lives.
    std::vector<Barr> bars() {
        std::vector<Barr> out;
        {
            eng::GameObject& o = h.make("HealthBarr");
            auto& c = o.addComponent<vastyn::UIHealthBarrController>();
            Barr b;
            b.name = "health";
            c.imageHealthBarr = b.bar = &image("Barr", o);
            c.imageEffect = b.trail = &image("Effect", o);
            b.minus = [&c](int full, int current) { c.UpdateHealthBarrMinus(full, current); };
            b.plus = [&c](int full, int current) { c.UpdateHealthBarrPlus(full, current); };
            b.active = [&c] { return c.activeEffect(); };
            out.push_back(b);
        }
        {
            eng::GameObject& o = h.make("EnergyBarr");
            auto& c = o.addComponent<vastyn::UIEnergyBarrController>();
            Barr b;
            b.name = "energy";
            c.imageBarr = b.bar = &image("Barr", o);
            c.imageEffect = b.trail = &image("Effect", o);
            b.minus = [&c](int full, int current) { c.UpdateBarrMinus(full, current); };
            b.plus = [&c](int full, int current) { c.UpdateBarrPlus(full, current); };
            b.active = [&c] { return c.activeEffect(); };
            out.push_back(b);
        }
        return out;
    }
    // Frames of 1/60 s until `seconds` have passed since the last call.
    void wait(double seconds) { h.frames(static_cast<int>(std::lround(seconds * 60))); }
};

// The trail holds for 0.5 s and then moves for 0.7 s. The waits are 30, 21 and 21 frames, so the
// middle check falls halfway through the movement, where 0.5 to the fourth power, 1/16 of the way,
// is covered.
TEST_F(BarrTest, ALossShowsAtOnceAndTheTrailCatchesUpAfterAPause) {
    for (Barr& b : bars()) {
        SCOPED_TRACE(b.name);
        b.minus(100, 70);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.7f);
        EXPECT_FLOAT_EQ(b.trail->fillAmount(), 1.0f);
        EXPECT_TRUE(b.active());
        wait(0.5);
        EXPECT_FLOAT_EQ(b.trail->fillAmount(), 1.0f) << "held for half a second";
        wait(0.35);
        // u = 0.5: 1 x (1 - 1/16) + 0.7 x 1/16.
        EXPECT_NEAR(b.trail->fillAmount(), 0.98125f, 1e-5f);
        wait(0.35);
        EXPECT_EQ(b.trail->fillAmount(), 0.7f) << "exactly the target at 1.2 s";
        EXPECT_FALSE(b.active());
    }
}

// The first loss is broken off halfway, with the trail at 0.98125. The second must start from
// there, hold for another 0.5 s and then take the full 0.7 s to reach 0.5.
TEST_F(BarrTest, ASecondLossRestartsTheTrailFromWhereItIs) {
    for (Barr& b : bars()) {
        SCOPED_TRACE(b.name);
        b.minus(100, 70);
        wait(0.85);
        const float reached = b.trail->fillAmount();
        b.minus(100, 50);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.5f);
        wait(0.5);
        EXPECT_FLOAT_EQ(b.trail->fillAmount(), reached) << "a new pause";
        wait(0.7);
        EXPECT_EQ(b.trail->fillAmount(), 0.5f);
    }
}

// At 0.6 s the trail is 0.1 s into its movement. The gain writes 0.9 to both images but leaves the
// movement's target alone, so by 1.3 s it has ended on 0.7.
TEST_F(BarrTest, AGainFillsBothAtOnceAndARunningTrailGoesOnToItsOlderTarget) {
    for (Barr& b : bars()) {
        SCOPED_TRACE(b.name);
        b.minus(100, 70);
        wait(0.6);
        b.plus(100, 90);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.9f);
        EXPECT_FLOAT_EQ(b.trail->fillAmount(), 0.9f);
        EXPECT_TRUE(b.active()) << "a gain does not stop it";
        wait(0.7);
        EXPECT_EQ(b.trail->fillAmount(), 0.7f) << "pulled below the bar, as it always was";
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.9f);
    }
}

// A full value of zero or less gives an empty bar instead of a division such as 5 / 0. The refill
// to 100 gives the trail something to fall from afterwards.
TEST_F(BarrTest, ABarOfNoSizeIsEmpty) {
    for (Barr& b : bars()) {
        SCOPED_TRACE(b.name);
        b.plus(0, 5);
        EXPECT_EQ(b.bar->fillAmount(), 0.0f);
        EXPECT_EQ(b.trail->fillAmount(), 0.0f);
        b.plus(100, 100);
        b.minus(-10, 0);
        EXPECT_EQ(b.bar->fillAmount(), 0.0f);
        wait(1.2);
        EXPECT_EQ(b.trail->fillAmount(), 0.0f) << "no NaN on the way either";
    }
}

// --- the counters and the timer ---------------------------------------------------------

class CountersTest : public IndicatorsFixture {};

// The raised value must not leak into the totals: three deaths of 10 read 3, not 30. No frame runs
// before the events, so the components have to listen as soon as they are added, yet use the texts
// assigned after that.
TEST_F(CountersTest, KillsHeadshotsAndWavesCountEachEvent) {
    eng::GameObject& stats = h.make("Statistics");
    eng::Text& kills = text("Kills", stats, "0");
    eng::Text& headshots = text("Headshots", stats, "0");
    auto& counters = stats.addComponent<vastyn::UIStatisticsController>();
    counters.textKills = &kills;
    counters.textHeadshots = &headshots;
    eng::GameObject& waveObject = h.make("Wave");
    auto& wave = waveObject.addComponent<vastyn::UIValueWaveController>();
    wave.textValueWave = &text("Value", waveObject, "0");

    for (int i = 0; i < 3; ++i) level->deaths.raise(10);
    level->headshots.raise(10);
    level->waves.raise();
    level->waves.raise();
    EXPECT_EQ(kills.text(), "3");
    EXPECT_EQ(headshots.text(), "1");
    EXPECT_EQ(counters.kills(), 3);
    EXPECT_EQ(wave.textValueWave->text(), "2");
    EXPECT_EQ(wave.currentWave, 2);
}

// A tick writes the text before it counts up, so the display is one second behind timeSeconds: at
// 61 it shows 60 as 01:00, and at 3600 it shows 3599 as 59:59. That tick is the last one.
TEST_F(CountersTest, TheTimerShowsTheCountBeforeEachTickAndStopsAtAnHour) {
    eng::GameObject& o = h.make("Time");
    auto& timer = o.addComponent<vastyn::UITimerController>();
    timer.textTimer = &text("Value", o, "00:00");
    h.setFrameDelta(0.25);  // exact in binary: every second is four frames
    h.seconds(5);
    EXPECT_EQ(timer.time(), 0.0f) << "nothing before the run starts";
    game->start.raise();
    struct Case {
        double at;
        const char* text;
    };
    double now = 0;
    for (Case c : {Case{1, "00:00"}, Case{10, "00:09"}, Case{11, "00:10"}, Case{61, "01:00"},
                   Case{600, "09:59"}, Case{601, "10:00"}, Case{3600, "59:59"}}) {
        SCOPED_TRACE(c.at);
        h.seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(timer.textTimer->text(), c.text);
        EXPECT_EQ(timer.timeSeconds, static_cast<float>(c.at));
    }
    EXPECT_FALSE(timer.running());
    h.seconds(100);
    EXPECT_EQ(timer.textTimer->text(), "59:59");
    EXPECT_EQ(timer.timeSeconds, 3600.0f);
}

// No text is assigned here, so the count has to work without one. Paused seconds are not made up
// for later: the two that follow give exactly 2.
TEST_F(CountersTest, TheTimerCountsGameTime) {
    eng::GameObject& o = h.make("Time");
    auto& timer = o.addComponent<vastyn::UITimerController>();
    game->start.raise();
    h.setTimeScale(0);  // paused
    h.seconds(3);
    EXPECT_EQ(timer.timeSeconds, 0.0f);
    h.setTimeScale(1);
    h.seconds(2);
    EXPECT_EQ(timer.timeSeconds, 2.0f);
}

// --- the ammunition panel ---------------------------------------------------------------

class AmmoPanelTest : public IndicatorsFixture {
protected:
    void SetUp() override {
        eng::GameObject& canvasText = h.make("CanvasText", h->find("Canvases"));
        canvasText.addComponent<eng::Canvas>();
        eng::GameObject& o = uiObject("AmmoPanel", canvasText, {0, 0}, {200, 64});
        main = &text("Main", o);
        additional = &text("Additional", o);
        panel = &o.addComponent<vastyn::AmmoPanel>();
        panel->managerWeapons = weapons;
        build();
        player->transform().setPosition({2, 1, 0});
    }
    // The panel's transform holds screen pixels and targetPoint() world units, so a comparison of
    // the two needs this conversion.
    Vec2 onScreen(Vec3 world) {
        return eng::Camera::main(h.engine())->worldToScreenPoint(world).xy();
    }
    Vec2 at() { return panel->transform().position().xy(); }

    vastyn::AmmoPanel* panel = nullptr;
    eng::Text* main = nullptr;
    eng::Text* additional = nullptr;
};

// The weapon is changed without raising the switch event, so the new numbers come from the two Set
// calls, which ask for the weapon in hand when called.
TEST_F(AmmoPanelTest, ItShowsTheCurrentWeaponsBulletsAndNoReserveForAnEndlessOne) {
    panel->SetMainAmmo();
    panel->SetAdditionalAmmo();
    EXPECT_EQ(main->text(), "12");
    EXPECT_EQ(additional->text(), "") << "the pistol never runs out";
    weapons->current = 1;
    panel->SetMainAmmo();
    panel->SetAdditionalAmmo();
    EXPECT_EQ(main->text(), "30");
    EXPECT_EQ(additional->text(), "90");
    panel->UnViewTexts();
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(additional->enabled());
    panel->ViewTexts();
    EXPECT_TRUE(main->enabled() && additional->enabled());
}

// Without an aim the place is 1 unit ahead of the hero and 3.7 above him: from (2, 1) that is (3,
// 4.7). With an aim, 4 units along it replace the 1 ahead, and the 3.7 stays.
TEST_F(AmmoPanelTest, ItStandsAboveTheHeroAheadOfHimAndGoesOutAlongTheAim) {
    EXPECT_TRUE(near(panel->targetPoint().xy(), {3, 4.7f})) << "facing right";
    player->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(near(panel->targetPoint().xy(), {1, 4.7f})) << "facing left";

    // A finger aims up and to the left; the panel follows the aim the weapons use.
    touch(0, Phase::Down, kRight);
    touch(0, Phase::Move, kRight + Vec2{-60, 80});
    // The aim is smoothed over frames, so it is read back below, not taken from the finger. Fully
    // settled it would be (-0.6, 0.8), with the panel's place at (-0.4, 7.9).
    h.frames(30);
    ASSERT_TRUE(panel->aiming);
    const Vec2 a = attack().direction();
    ASSERT_LT(a.x, 0);
    EXPECT_TRUE(near(panel->targetPoint().xy(), {2 + a.x * 4, 1 + a.y * 4 + 3.7f}));
    touch(0, Phase::Up, kRight + Vec2{-60, 80});
    EXPECT_FALSE(panel->aiming);
    EXPECT_TRUE(near(panel->targetPoint().xy(), {1, 4.7f}));
}

TEST_F(AmmoPanelTest, ItGlidesAShareOfTheWayEachFrameAndStandsStillWhileTheGameIsFrozen) {
    const Vec2 target = onScreen(panel->targetPoint());
    panel->transform().setPosition({100, 100, 0});
    h.frame();
    // 1/60 s x 5 = 1/12 of the way.
    EXPECT_TRUE(near(at(), Vec2{100, 100} + (target - Vec2{100, 100}) * (1.0f / 12), 0.01f));

    const Vec2 before = at();
    h.setTimeScale(0);
    h.frames(10);
    EXPECT_TRUE(near(at(), before)) << "paused";
    h.setTimeScale(1);

    // A long frame never carries it past its place.
    EXPECT_TRUE(near(vastyn::AmmoPanel::glide({0, 0}, {50, 20}, 0.5f), {50, 20}));
    // The share is time x 5, capped at 1: 0.1 s covers half the way, while 0.5 s would give 2.5
    // and is cut to the whole.
    EXPECT_TRUE(near(vastyn::AmmoPanel::glide({0, 0}, {50, 20}, 0.1f), {25, 10}));
    // What is left of the gap is 11/12 to the power of 200, far below the half pixel allowed.
    h.frames(200);
    EXPECT_TRUE(near(at(), target, 0.5f));
}

// Pulled nearly straight up, the aim puts the target about 4 x 0.99 + 3.7 = 7.7 units above the
// hero. Both the smoothed aim and the glide need the 120 frames to settle.
TEST_F(AmmoPanelTest, AimingUpItStaysOnTheScreen) {
    touch(0, Phase::Down, kRight);
    touch(0, Phase::Move, kRight + Vec2{20, 150});
    h.frames(120);
    ASSERT_GT(onScreen(panel->targetPoint()).y, 1080) << "the aim alone would carry it off";
    // The centre stops half the panel's height, 32 of 64, below the upper edge. keepOnScreen()
    // takes half sizes too: 1000 means 2000 pixels on a width of 1920, where the left and right
    // limits would cross, so x becomes 960.
    EXPECT_TRUE(near(at(), {onScreen(panel->targetPoint()).x, 1080 - 32}, 0.5f));
    // A panel wider than the screen sits in its middle.
    EXPECT_TRUE(
        near(vastyn::AmmoPanel::keepOnScreen({-50, 900}, {1000, 32}, {1920, 1080}), {960, 900}));
}

// --- the weapon bar ---------------------------------------------------------------------

class WeaponBarTest : public IndicatorsFixture {
protected:
    // The elements stand 110 apart, from -220 to 220. Their images start without a sprite, which
    // tells an untouched element from one put back to normal.
    void SetUp() override {
        eng::GameObject& o = uiObject("Weapons", *canvasPanel, {0, -400}, {560, 96});
        vastyn::UIWeaponsController::UIWeaponElement e;
        std::vector<vastyn::UIWeaponsController::UIWeaponElement> elements;
        for (int i = 0; i < 5; ++i) {
            eng::GameObject& element =
                uiObject("Weapon" + std::to_string(i), o, {-220.0f + 110 * i, 0}, {96, 72});
            e.image = &element.addComponent<eng::Image>();
            e.spriteElement = namedSprite("normal " + std::to_string(i));
            e.spriteSelectElement = namedSprite("select " + std::to_string(i));
            e.tr = &element;
            e.textAmmoInfo = &text("Ammo", element, i == 0 ? "inf" : "");
            elements.push_back(e);
        }
        // Created with its elements in place, as the level builds it.
        o.setActive(false);
        bar = &o.addComponent<vastyn::UIWeaponsController>();
        bar->uiWeaponsElements = elements;
        o.setActive(true);
    }
    const vastyn::UIWeaponsController::UIWeaponElement& element(int i) {
        return bar->uiWeaponsElements[static_cast<size_t>(i)];
    }
    Vec2 place(int i) { return eng::RectTransform::of(*element(i).tr).anchoredPosition(); }
    float scale(int i) { return element(i).tr->transform().localScale().x; }

    vastyn::UIWeaponsController* bar = nullptr;
};

// No switch event has been raised, so the sprite, the lift of 12, the scale of 1.25 and the text
// colour come from the bar's own start.
TEST_F(WeaponBarTest, TheFirstWeaponIsHighlightedFromTheStart) {
    EXPECT_EQ(bar->selectWeapon(), 0);
    EXPECT_EQ(spriteName(element(0).image.get()), "select 0");
    EXPECT_TRUE(near(place(0), {-220, 12}));
    EXPECT_FLOAT_EQ(scale(0), 1.25f);
    EXPECT_EQ(element(0).textAmmoInfo->color(), bar->colorTextSelectWeapon);
    EXPECT_EQ(spriteName(element(1).image.get()), "none") << "the others as authored";
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
}

// Weapon 1 is emptied first so that its dimmed image can be checked after the switch, which may
// restyle just the old and the new element.
TEST_F(WeaponBarTest, ASwitchMovesTheHighlightAndLeavesTheAmmunitionColours) {
    weapons->ammo[1] = {0, 0, false};
    bar->UpdateAmmoInfo(1);
    bar->UpdateAmmoInfo(2);
    weapons->switchTo(2);
    EXPECT_EQ(bar->selectWeapon(), 2);
    EXPECT_EQ(spriteName(element(0).image.get()), "normal 0");
    EXPECT_TRUE(near(place(0), {-220, 0})) << "back in its place";
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_EQ(element(0).textAmmoInfo->color(), eng::Color::white());
    EXPECT_EQ(element(0).textAmmoInfo->text(), "inf") << "an endless weapon keeps its text";
    EXPECT_EQ(spriteName(element(2).image.get()), "select 2");
    EXPECT_TRUE(near(place(2), {0, 12}));
    EXPECT_FLOAT_EQ(scale(2), 1.25f);
    EXPECT_EQ(element(2).textAmmoInfo->color(), bar->colorTextSelectWeapon);
    EXPECT_EQ(element(1).image->color(), bar->colorNotAmmo) << "still dimmed";

    weapons->switchTo(4);
    EXPECT_TRUE(near(place(2), {0, 0}));
    EXPECT_TRUE(near(place(4), {220, 12}));
}

// The number shown is magazine plus reserve, 30 + 90 = 120, so 0 with 18 in reserve is not dimmed,
// while a total of -3 counts as empty. Weapon 3 comes twice, empty and then with one bullet, to
// show that the dimming is undone.
TEST_F(WeaponBarTest, EachElementShowsItsTotalAndAnEmptyWeaponIsDimmed) {
    struct Case {
        int weapon, magazine, reserve;
        const char* text;
        bool dimmed;
    };
    weapons->switchTo(1);
    for (Case c : {Case{1, 30, 90, "120", false}, Case{2, 0, 18, "18", false},
                   Case{3, 0, 0, "", true}, Case{4, -3, 0, "", true}, Case{3, 1, 0, "1", false}}) {
        SCOPED_TRACE(c.weapon);
        weapons->ammo[static_cast<size_t>(c.weapon)] = {c.magazine, c.reserve, false};
        bar->UpdateAmmoInfo(c.weapon);
        EXPECT_EQ(element(c.weapon).textAmmoInfo->text(), c.text);
        EXPECT_EQ(element(c.weapon).image->color(),
                  c.dimmed ? bar->colorNotAmmo : eng::Color::white());
        if (!c.dimmed) {
            EXPECT_EQ(element(c.weapon).textAmmoInfo->color(),
                      c.weapon == 1 ? bar->colorTextSelectWeapon : eng::Color::white());
        }
    }
}

// A bad index is reported once and then stays silent, even when it comes through the switch event.
// The sixth weapon makes 5 valid for the weapons but leaves it without an element on the bar, so
// the selection must not follow.
TEST_F(WeaponBarTest, AnIndexOutsideTheBarIsIgnoredAndSaidOnce) {
    h.log().clear();
    bar->UpdateAmmoInfo(5);
    bar->UpdateAmmoInfo(5);
    bar->UpdateAmmoInfo(-1);
    weapons->ammo.push_back({10, 10, false});
    weapons->switchTo(5);
    EXPECT_EQ(bar->selectWeapon(), 0) << "the highlight stays";
    EXPECT_EQ(spriteName(element(0).image.get()), "select 0");
    ASSERT_EQ(h.log().lines().size(), 2u) << "one line for 5, one for -1";
    EXPECT_TRUE(h.log().contains("(5) has no element; the bar has 5"));
    EXPECT_TRUE(h.log().contains("(-1) has no element"));
}

}  // namespace
}  // namespace htest
