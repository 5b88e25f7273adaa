// The boss: his wave, his presentation, the charge and the trample, his
// breathlessness, bookcases, his bar and his death, and the report of him.
#include "BossFixture.hpp"
#include "core/DataEndGame.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"
#include "zombies/BossReport.hpp"

namespace ztest {
namespace {

// --- the fight, without a presentation ---------------------------------------------

class Charge : public BossFixture {
protected:
    void SetUp() override {
        buildLevel(twoStoreys(), {30, 0});
        info->currentPlatform = 0;
    }
};

// On the hero's floor the boss charges at full speed and tramples him once as
// he passes, wherever the hero is then; he runs on 1.5 s, stands out of breath
// and charges again.
TEST_F(Charge, ATrampleOncePerChargeAtAnyDistanceOnTheSameFloor) {
    EXPECT_EQ(vastyn::bossReport(h.engine()), nullptr) << "a level without a boss";
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    brain(b).ChoiceOfAction();
    EXPECT_EQ(brain(b).plan(), Plan::Charge);
    EXPECT_TRUE(b.running());
    EXPECT_EQ(brain(b).currentSpeed(), 6.5f);
    EXPECT_EQ(recorded().playCount("boss_growl"), 1);
    h.frames(3);
    EXPECT_NEAR(b.rigid()->velocity().x, 6.5f, 1e-3f);
    // He goes far behind the boss: the boss has passed him.
    heroAt({5, 0}, 0);
    h.frame();
    EXPECT_EQ(health->currentHealth(), 75) << "15 units apart";
    const double passed = now();
    h.runUntil([&] { return b.dyspnea(); }, 200);
    EXPECT_NEAR(now() - passed, 1.5, 0.05) << "running on 1.5 s";
    EXPECT_EQ(health->currentHealth(), 75) << "once per charge";
    const Vec2 stood = b.posVec2();
    h.runUntil([&] { return !b.dyspnea(); }, 300);
    EXPECT_NEAR(now() - passed, 1.5 + 0.6 + 3 * 0.8, 0.06) << "the start and three breaths";
    EXPECT_NEAR(b.posVec2().x, stood.x, 0.05f) << "standing while out of breath";
    EXPECT_EQ(recorded().playCount("boss_breath"), 3);
    EXPECT_EQ(shown(b).rfind("boss_run", 0), 0u);
    // The next charge goes back the other way and tramples him again.
    ASSERT_TRUE(h.runUntil([&] { return b.posVec2().x < 5; }, 300));
    h.frame();
    EXPECT_EQ(health->currentHealth(), 50);
}

// A pass tramples only a hero on the boss's floor, and never from a corpse,
// even with the charge still going when no new choice has come yet.
TEST_F(Charge, NoTrampleFromAnotherFloorOrFromACorpse) {
    struct Case {
        const char* what;
        bool killed;
        int heroFloor;
    };
    const Case cases[] = {{"the hero upstairs", false, 1}, {"the boss dead", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        health->Reborn();
        heroAt({30, 0}, 0);
        vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
        brain(b).ChoiceOfAction();
        ASSERT_EQ(brain(b).plan(), Plan::Charge);
        h.frames(3);
        if (c.killed) bossHealth(b).TakingDamage(100000, false, {}, {});
        heroAt({5, c.heroFloor * kS}, c.heroFloor);
        h.frame();
        if (!c.killed) {
            EXPECT_TRUE(h.runUntil([&] { return b.dyspnea(); }, 200)) << "it passed him";
        }
        run(0.2);
        EXPECT_EQ(health->currentHealth(), 100);
        b.gameObject().setActive(false);
    }
}

// A hero who goes up makes the boss walk, by stairs only, however often it
// chooses; no trample once he is on another floor.
TEST_F(Charge, TheHeroOnAnotherFloorMakesItWalkByStairsOnly) {
    vastyn::ZombieBossLevel5& b = spawnBoss({34, kS}, 1);
    heroAt({36, kS}, 1);
    brain(b).ChoiceOfAction();
    ASSERT_EQ(brain(b).plan(), Plan::Charge);
    heroAt({24, 0}, 0);
    for (int i = 0; i < 20; ++i) {
        brain(b).ChoiceOfAction();
        ASSERT_EQ(brain(b).plan(), Plan::Walk);
        ASSERT_NE(brain(b).currentStairs(), nullptr);
        EXPECT_FALSE(brain(b).currentStairs()->fall()) << "never the pit";
    }
    EXPECT_FALSE(b.running());
    EXPECT_EQ(brain(b).currentSpeed(), 2.0f);
    EXPECT_EQ(shown(b).rfind("boss_walk", 0), 0u);
    run(2.0);
    EXPECT_NEAR(b.rigid()->velocity().x, -2.0f, 1e-3f) << "towards the flight";
    EXPECT_EQ(health->currentHealth(), 100);
}

// Out of breath it stands, whatever the hero does; a new choice (a walk to
// the flight) takes over when it has its breath back, and stopping the charge
// never leaves it winded.
TEST_F(Charge, OutOfBreathItStandsAndTheNewChoiceComesAfter) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    brain(b).ChoiceOfAction();
    heroAt({5, 0}, 0);
    ASSERT_TRUE(h.runUntil([&] { return b.dyspnea(); }, 200));
    const Vec2 stood = b.posVec2();
    heroAt({36, kS}, 1);
    brain(b).ChoiceOfAction();
    EXPECT_EQ(brain(b).plan(), Plan::Walk);
    EXPECT_TRUE(b.dyspnea());
    run(1.0);
    EXPECT_TRUE(b.dyspnea());
    EXPECT_NEAR(b.posVec2().x, stood.x, 0.05f);
    EXPECT_EQ(shown(b).rfind("boss_dyspnea", 0), 0u);
    ASSERT_TRUE(h.runUntil([&] { return !b.dyspnea(); }, 300));
    EXPECT_EQ(shown(b).rfind("boss_walk", 0), 0u) << "walking, as chosen";
    run(0.5);
    EXPECT_LT(b.posVec2().x, stood.x - 0.5f) << "on its way to the flight";
}

// A new charge chosen while it pants, and the hero running past the standing
// boss, ends its run in the breaths already going: one set, then it runs on.
TEST_F(Charge, ANewChargeWhileItPantsWaitsForTheBreathsGoing) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    brain(b).ChoiceOfAction();
    heroAt({5, 0}, 0);
    ASSERT_TRUE(h.runUntil([&] { return b.dyspnea(); }, 200));
    const double winded = now();
    brain(b).ChoiceOfAction();
    heroAt({b.posVec2().x + 5, 0}, 0);
    ASSERT_TRUE(h.runUntil([&] { return !b.dyspnea(); }, 300));
    EXPECT_NEAR(now() - winded, 0.6 + 3 * 0.8, 0.06);
    run(0.8);
    EXPECT_FALSE(b.dyspnea());
    EXPECT_EQ(recorded().playCount("boss_breath"), 3);
    EXPECT_EQ(shown(b).rfind("boss_run", 0), 0u);
}

// Killed while out of breath it lies dead: no breath over its fall.
TEST_F(Charge, KilledOutOfBreathItPantsNoMore) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    b.StartDyspnea();
    run(0.7);  // into the first breath
    const int breaths = recorded().playCount("boss_breath");
    bossHealth(b).TakingDamage(100000, false, {}, {});
    EXPECT_FALSE(b.dyspnea());
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(shown(b).rfind("boss_death", 0), 0u) << shown(b);
        h.frame();
    }
    EXPECT_EQ(recorded().playCount("boss_breath"), breaths);
}

// With no way by stairs to the hero it keeps what it was doing.
TEST_F(BossFixture, WithNoStairsToTheHeroItKeepsItsAction) {
    buildLevel(twoStoreys(true, false), {36, kS});
    info->currentPlatform = 1;
    vastyn::ZombieBossLevel5& b = spawnBoss({20, kS}, 1);
    brain(b).ChoiceOfAction();
    ASSERT_EQ(brain(b).plan(), Plan::Charge);
    heroAt({24, 0}, 0);
    brain(b).ChoiceOfAction();
    EXPECT_EQ(brain(b).plan(), Plan::Charge) << "until the next choice";
    run(0.5);
    EXPECT_TRUE(b.alive());
}

// Running, his feet stamp on two frames of the cycle; walking, they do not.
TEST_F(Charge, HisRunStampsTwiceACycle) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    run(1.0);
    EXPECT_EQ(recorded().playCount("boss_footstep"), 0);
    b.Run();
    run(0.6);  // one cycle: 8 frames of 0.075 s
    EXPECT_EQ(recorded().playCount("boss_footstep"), 2);
    b.Walk();
    run(0.6);
    EXPECT_EQ(recorded().playCount("boss_footstep"), 2);
}

// A hit slows it for 0.2 s; a corpse pooled mid slow-down comes back at its own pace.
TEST_F(Charge, AHitSlowsItForAMoment) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20, 0}, 0);
    bossArea(b, "Body").Hit(10, {20, 1}, {1, 0});
    EXPECT_TRUE(b.push());
    EXPECT_EQ(b.scaleSpeedMove(), 0.6f);
    EXPECT_EQ(recorded().playCount("boss_hit"), 1);
    run(0.24);
    EXPECT_FALSE(b.push());
    EXPECT_EQ(b.scaleSpeedMove(), 1);
    bossArea(b, "Body").Hit(10, {20, 1}, {1, 0});
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    EXPECT_EQ(b.scaleSpeedMove(), 1);
    EXPECT_EQ(b.zombieAnimation()->scaleLoopAnimation, 1);
}

// --- bookcases ---------------------------------------------------------------------

class BossAndBookcases : public BossFixture {
protected:
    void SetUp() override {
        vtest::TiledMap m = twoStoreys();
        m.point("Bookcase", 20, 0);
        m.point("Bookcase", 26, 0, {vtest::TiledMap::flag("lying", true)});
        buildLevel(m, {36, kS});
        info->currentPlatform = 1;
        for (eng::GameObject* o :
             {level->find("Bookcases/Bookcase9"), level->find("Bookcases/Bookcase10")})
            o->createChild("Picture").addComponent<eng::SpriteRenderer>();
        standing = level->find("Bookcases/Bookcase9")->getComponent<vastyn::Bookcase>();
        lying = level->find("Bookcases/Bookcase10")->getComponent<vastyn::BookcaseDroped>();
        for (int i = 0; i < 6; ++i)
            standing->spritesDrop.push_back(htest::namedSprite("drop" + std::to_string(i)));
        standing->spriteDestroyBookcase = lying->spriteDestroyBookcase =
            htest::namedSprite("smashed");
    }
    vastyn::Bookcase* standing = nullptr;
    vastyn::BookcaseDroped* lying = nullptr;
};

// One toppled onto it does not hurt it, and is smashed as soon as it touches it.
TEST_F(BossAndBookcases, OneToppledOntoItIsSmashedAndHurtsNothing) {
    vastyn::ZombieBossLevel5& b = spawnBoss({20.5f, 0}, 0);
    b.StartDyspnea();  // it stands there
    standing->Drop();
    ASSERT_TRUE(
        h.runUntil([&] { return standing->state() != vastyn::Bookcase::State::Falling; }, 100));
    EXPECT_EQ(standing->state(), vastyn::Bookcase::State::Smashed);
    EXPECT_FALSE(b.death());
    EXPECT_EQ(bossHealth(b).currentHealth(), bossHealth(b).health);
}

// One that lay there from the start is smashed as the boss walks into it.
TEST_F(BossAndBookcases, OneLyingFromTheStartIsSmashedToo) {
    vastyn::ZombieBossLevel5& b = spawnBoss({23, 0}, 0);
    heroAt({36, 0}, 0);
    brain(b).ChoiceOfAction();
    ASSERT_TRUE(h.runUntil([&] { return lying->smashed(); }, 100));
    EXPECT_LT(b.posVec2().x, 26.5f);
    EXPECT_TRUE(h.runUntil([&] { return b.posVec2().x > 28; }, 100)) << "nothing blocks it";
}

// --- the boss's wave ------------------------------------------------------------

// He counts into his wave and comes delaySpawn after it starts, while the
// level's music fades over 2 s; the wave (the last) ends only with his death.
TEST_F(BossFixture, TheBossCountsIntoHisWaveAndComesAfterItsDelay) {
    buildBossLevel({30, kS}, 1, 3);
    info->currentPlatform = 1;
    sounds->PlayMusic(std::make_shared<eng::AudioClip>("music_level", 40.0));
    eng::AudioPlayer* music = sounds->audioSourceMusic();
    music->setVolume(0.8f);
    const double started = now();
    waveController->StartWave();
    EXPECT_EQ(waveController->numberOfZombiesSpawned(), 2) << "the zombie and the boss";
    EXPECT_EQ(vastyn::bossReport(h.engine())["state"], "waiting");
    h.runUntil([&] { return now() - started >= 2.95; });
    EXPECT_FALSE(boss()->gameObject().activeSelf());
    h.runUntil([&] { return boss()->gameObject().activeSelf(); }, 10);
    EXPECT_NEAR(now() - started, 3.0, 0.021);
    EXPECT_EQ(vastyn::bossReport(h.engine())["state"], "walkingIn");
    EXPECT_EQ(boss()->spriteRenderer()->sortingOrder(), -5);
    run(1.0);
    EXPECT_NEAR(music->volume(), 0.4f, 0.02f) << "half faded after 1 s";
    EXPECT_FALSE(boss()->alive()) << "4.5 units to walk at 2 u/s";
    untilFighting();
    EXPECT_NE(recorded().volumeOf("music_boss"), std::nullopt);

    // The zombie of the wave dies: the boss is still to come.
    for (auto* z : h->find(vastyn::zombie::kZombies)->getComponentsInChildren<vastyn::Zombie>())
        z->goHealth()->getComponent<vastyn::ZombieHealth>()->TakingDamage(1000, false, {}, {});
    EXPECT_EQ(waveController->numberOfZombiesSpawned(), 1);
    EXPECT_FALSE(waveController->won());
    bossHealth(*boss()).TakingDamage(100000, false, {}, {});
    EXPECT_TRUE(waveController->won());
}

// The presentation freezes the game while the camera flies to him in real
// time; then the time scale, his music and eventStartBoss, in that order, and
// the bar fills over 1.2 s of real time.
TEST_F(BossFixture, ThePresentationFreezesTheGameWhileTheCameraFlies) {
    buildBossLevel({30, kS}, 1, 1);
    info->currentPlatform = 1;
    waveController->StartWave();
    ASSERT_TRUE(h.runUntil([&] { return start->presentation(); }, 400));
    EXPECT_EQ(h->time().timeScale(), 0);
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(boss()->spriteRenderer()->sortingOrder(), 10);
    EXPECT_EQ(recorded().playCount("presentation"), 1);
    EXPECT_EQ(vastyn::bossReport(h.engine())["state"], "presentation");
    const double game = now(), real = realNow();
    eng::Transform& camera = h->find("Main Camera")->transform();
    const eng::Vec3 from = camera.position();
    std::string order;
    start->eventStartBoss.subscribe(follower, [&] {
        order += h->time().timeScale() == 1 ? "time " : "frozen ";
        order += recorded().volumeOf("music_boss") ? "music " : "silence ";
        order += "start";
    });
    h.seconds(2.5);
    EXPECT_EQ(now(), game) << "game time stands";
    EXPECT_TRUE(start->presentation());
    const eng::Vec3 target = boss()->transform().position() + follower->offsetPosition();
    EXPECT_LT(eng::Vec3::distance(camera.position(), {target.x, target.y, from.z}),
              eng::Vec3::distance(from, {target.x, target.y, from.z}) / 2)
        << "flown most of the way to him";
    ASSERT_TRUE(h.runUntil([&] { return !start->presentation(); }, 400));
    EXPECT_NEAR(realNow() - real, 5.0, 0.03);
    EXPECT_EQ(order, "time music start");
    EXPECT_TRUE(follower->enabled());
    EXPECT_EQ(boss()->spriteRenderer()->sortingOrder(), 3);
    EXPECT_NE(brain(*boss()).plan(), Plan::None) << "he chose at the end";

    ASSERT_NE(bar, nullptr);
    const double filling = realNow();
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(bar->shown());
    h.setTimeScale(0);  // the bar fills whatever the game does
    h.seconds(0.6);
    EXPECT_NEAR(bar->fill(), 0.5f, 0.03f);
    ASSERT_TRUE(h.runUntil([&] { return bar->shown(); }, 100));
    EXPECT_NEAR(realNow() - filling, 1.2, 0.03);
    EXPECT_EQ(bar->fill(), 1);
}

// The pause panel opened as he came alive keeps the game frozen after the presentation.
TEST_F(BossFixture, ThePausePanelKeepsTheGameFrozenAfterThePresentation) {
    buildBossLevel({30, kS}, 1, 1);
    waveController->StartWave();
    ASSERT_TRUE(h.runUntil([&] { return start->presentation(); }, 400));
    pausePanel->setActive(true);
    ASSERT_TRUE(h.runUntil([&] { return !start->presentation(); }, 400));
    EXPECT_EQ(h->time().timeScale(), 0);
    EXPECT_TRUE(follower->enabled());
}

// With 1000 health after the level's bonus, a hit of 250 leaves the bar at
// 0.75; a head kill raises the headshot event but no head flies; when his
// corpse time is over the bar goes and he is back in pool 0.
TEST_F(BossFixture, TheBarShowsHisHealthAndGoesWithHisCorpse) {
    eng::GameObject& data = h.make("Data");
    data.addComponent<vastyn::DataEndGame>().numberLevel = 1;
    for (auto& z : content.zombies)
        if (z.type == "boss") z.health = 782;  // + 28 %: 1000
    buildBossLevel({30, kS}, 1, 1);
    info->currentPlatform = 1;
    waveController->StartWave();
    ASSERT_TRUE(untilFighting());
    vastyn::ZombieBossLevel5& b = *boss();
    EXPECT_EQ(bossHealth(b).health, 1000);
    h.runUntil([&] { return bar->shown(); }, 100);
    bossArea(b, "Body").Hit(250, b.posVec2() + Vec2{0, 1}, {1, 0});
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
    EXPECT_EQ(bossArea(b, "Body").Hit(0, b.posVec2(), {1, 0}), 300) << "no level bonus";
    nlohmann::json report = vastyn::bossReport(h.engine());
    EXPECT_EQ(report["health"], 750);
    EXPECT_FLOAT_EQ(report["bar"].get<float>(), 0.75f);
    EXPECT_EQ(report["floor"], b.currentPlatform());

    int deaths = 0, headshots = 0;
    zombieManager->eventDeathZombie.subscribe(follower, [&](vastyn::BaseZombie&) { ++deaths; });
    zombieManager->eventHeadshotZombie.subscribe(follower, [&](vastyn::BaseZombie&) {
        EXPECT_EQ(deaths, 1) << "after the death";
        ++headshots;
    });
    const size_t idle = headPool->idle();
    const double died = now();
    bossArea(b, "Head").Hit(1000, b.posVec2() + Vec2{0, 2.7f}, {1, 0});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(headshots, 1);
    EXPECT_EQ(headPool->idle(), idle) << "no head flies";
    EXPECT_EQ(shown(b), "boss_death_0");
    EXPECT_EQ(vastyn::bossReport(h.engine())["state"], "dead");
    h.runUntil([&] { return now() - died >= 2.47; });
    EXPECT_TRUE(bar->visible());
    h.runUntil([&] { return now() - died >= 2.53; });
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(b.gameObject().activeSelf());
    ASSERT_EQ(zombieManager->listNotActiveZombies[0].size(), 2u);
    EXPECT_EQ(zombieManager->listNotActiveZombies[0].back().get(), &brain(b));
    EXPECT_EQ(vastyn::bossReport(h.engine())["state"], "dead");
    EXPECT_EQ(vastyn::bossReport(h.engine())["bar"], nullptr);
}

}  // namespace
}  // namespace ztest
