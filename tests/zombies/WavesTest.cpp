// A level's waves on the real engine: the zombie manager's pools and
// spawners, the wave controller's count, the pause between waves, the
// victory, and the events the rest of the game counts on.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HuntFixture.hpp"
#include "house/Bookcase.hpp"
#include "zombies/LevelReport.hpp"

namespace ztest {
namespace {

using Entry = vastyn::WavesContent::Entry;
using Wave = vastyn::WavesContent::Wave;

class Waves : public HuntFixture {
protected:
    // A flat house with one door on the left, its zombies walking in from 3;
    // the hero on the right beside a bookcase, unhurt by them; the game's
    // start as the level's.
    void build(std::vector<Wave> list, std::vector<int> pools, bool withDoor = true,
               std::vector<std::string> types = {"standard"}) {
        vastyn::WavesContent c;
        c.types = std::move(types);
        c.pools = std::move(pools);
        c.waves = std::move(list);
        c.colorSortingOrder = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        game = &h->find("_Game")->addComponent<vastyn::GameManager>();
        vtest::TiledMap m = flat();
        if (withDoor) m.door(0, 6, -3);
        m.point("Bookcase", 30, 0);
        buildLevel(m, {30.6f, 0}, 8, 24, [&](eng::GameObject& t) {
            vastyn::ZombieBuilder::addWaves(h.engine(), t, c, content, house, standInArt());
        });
        heroOn(0);
        health->setDamageResist(true);
        waves = level->getComponent<vastyn::WaveController>();
        zombies = level->getComponent<vastyn::ZombieManager>();
        waves->eventStartWave.subscribe([this] { startedAt.push_back(now()); });
        zombies->eventDeathZombie.subscribe([this](vastyn::BaseZombie&) { events += "death "; });
        zombies->eventHeadshotZombie.subscribe(
            [this](vastyn::BaseZombie&) { events += "headshot "; });
    }
    // Until the first wave has begun (4.5 s after the level's first frame).
    void start() {
        ASSERT_TRUE(h.runUntil([&] { return !startedAt.empty(); }, 300));
    }

    std::vector<vastyn::Zombie*> alive() const {
        std::vector<vastyn::Zombie*> out;
        for (const auto& list : zombies->listActiveZombies)
            for (const auto& c : list)
                out.push_back(dynamic_cast<eng::Component*>(c.get())
                                  ->gameObject()
                                  .getComponent<vastyn::Zombie>());
        return out;
    }
    // Out of the pools: walking in, alive or dying.
    int out(int type = 0) {
        int n = 0;
        for (vastyn::Zombie* z :
             h.engine().find("Zombies")->getComponentsInChildren<vastyn::Zombie>(false))
            if (brain(*z).numberZombie() == type) ++n;
        return n;
    }
    int pooled(int type = 0) const {
        return static_cast<int>(zombies->listNotActiveZombies[static_cast<size_t>(type)].size());
    }
    // Runs until `n` are alive, then kills every one of them.
    void killWhenAlive(size_t n, bool head = false, int frames = 600) {
        ASSERT_TRUE(h.runUntil([&] { return alive().size() >= n; }, frames))
            << alive().size() << " alive";
        for (vastyn::Zombie* z : alive()) hp(*z).TakingDamage(10000, head, z->posVec2(), {1, 0});
    }

    vastyn::GameManager* game = nullptr;
    vastyn::WaveController* waves = nullptr;
    vastyn::ZombieManager* zombies = nullptr;
    std::vector<double> startedAt;
    std::string events;
};

TEST_F(Waves, ThePoolsFillOneZombieAFrameAndAreAllTheLevelMakes) {
    build({Wave{{Entry{0, 1, 0, 0}}}, Wave{{Entry{1, 1, 0, 0}}}}, {4, 2}, true,
          {"standard", "standard"});
    const int made = pooled(0) + pooled(1);
    EXPECT_LT(made, 6) << "not all at once";
    int before = made;
    while (pooled(0) + pooled(1) < 6) {
        h.frame();
        EXPECT_EQ(pooled(0) + pooled(1), before + 1);
        before = pooled(0) + pooled(1);
    }
    EXPECT_TRUE(zombies->poolsReady());
    EXPECT_EQ(pooled(0), 4);
    EXPECT_EQ(out(0) + out(1), 0) << "pooled zombies are inactive";
    for (const auto& z : zombies->listNotActiveZombies[1]) EXPECT_EQ(z->numberZombie(), 1);
}

// Two entries of one type share its pool of two; four zombies come as those
// out die and go back to it.
TEST_F(Waves, EntriesAskingMoreThanThePoolHoldsSpawnAsOthersDie) {
    build({Wave{{Entry{0, 3, 0.1f, 0}, Entry{0, 1, 0, 0.5f}}}}, {2});
    start();
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 4);
    h.frames(60);
    EXPECT_EQ(out(), 2) << "the pool holds two";
    EXPECT_EQ(pooled(), 0);
    killWhenAlive(2);
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 2);
    // Their corpses lie 2.4 s, then go back to the pool, where the two
    // waiting spawners take them in the same frame.
    for (int f = 0; f < 150; ++f) {
        h.frame();
        EXPECT_EQ(pooled(), 0);
        EXPECT_EQ(out(), 2);
    }
    killWhenAlive(2, false, 400);
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 0);
    EXPECT_TRUE(waves->won());
    EXPECT_TRUE(game->ended());
}

// The last death of a wave starts the next one 6 s of game time later, and a
// pause holds those 6 s; the last death of the last wave is the victory, once.
TEST_F(Waves, TheNextWaveComesSixGameSecondsLaterAndTheLastWins) {
    build({Wave{{Entry{0, 1, 0, 0}}}, Wave{{Entry{0, 2, 0.5f, 0}}}}, {3});
    start();
    killWhenAlive(1);
    const double death = now();
    EXPECT_EQ(waves->currentWave(), 1);
    EXPECT_EQ(startedAt.size(), 1u);
    EXPECT_FALSE(waves->won());
    h.frames(100);
    h.setTimeScale(0);
    h.frames(150);  // three seconds paused
    EXPECT_EQ(startedAt.size(), 1u) << "the pause holds the wait";
    h.setTimeScale(1);
    ASSERT_TRUE(h.runUntil([&] { return startedAt.size() == 2; }, 400));
    EXPECT_NEAR(startedAt[1] - death, 6.0, 0.021);
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 2);

    killWhenAlive(2);
    EXPECT_TRUE(waves->won());
    EXPECT_TRUE(game->ended());
    EXPECT_EQ(waves->currentWave(), 1);
    h.frames(400);
    EXPECT_EQ(startedAt.size(), 2u) << "no wave after the last";
}

// One counted in by hand (as the boss is) must die too before the wave ends.
TEST_F(Waves, AZombieCountedInBySetSpawnerZombieMustDieFirst) {
    build({Wave{{Entry{0, 1, 0, 0}}}}, {2});
    start();
    waves->setSpawnerZombie(1);
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 2);
    killWhenAlive(1);
    EXPECT_FALSE(waves->won());
    vastyn::Zombie& boss = hunter({20, 0}, 0);
    boss.Death(false);
    EXPECT_TRUE(waves->won());
}

// A spawner still waiting out its interval when its wave ends wakes in the
// next wave: where that wave has an entry of its index it goes on with that
// entry's count, of its own type; where it has none, it ends.
TEST_F(Waves, ASpawnerOutlivingItsWaveGoesOnWithTheSameEntryOfTheNext) {
    build({Wave{{Entry{0, 1, 0, 0}, Entry{0, 1, 10, 0}}}, Wave{{Entry{1, 2, 0.5f, 0}}}}, {3, 3},
          true, {"standard", "standard"});
    start();
    killWhenAlive(2);
    ASSERT_EQ(waves->currentWave(), 1);
    // The second entry's spawner wakes 10 s after its spawn and finds no
    // entry 1 in wave 1: it ends. The first entry's ended with its wave.
    h.runUntil([] { return false; }, 700);
    EXPECT_EQ(out(0), 0) << "nothing of type 0 in wave 1";
    EXPECT_EQ(out(1), 2);
}

// With an entry of its index asking for more than it reached, the carried
// spawner spawns again, of its own type, zombies no wave counts (which the
// waves files' check forbids).
TEST_F(Waves, ACarriedSpawnerFindingAGreaterCountSpawnsItsTypeAgain) {
    build({Wave{{Entry{0, 1, 10, 0}}}, Wave{{Entry{1, 2, 0.5f, 0}}}}, {3, 3}, true,
          {"standard", "standard"});
    start();
    killWhenAlive(1);
    ASSERT_EQ(waves->currentWave(), 1);
    h.runUntil([] { return false; }, 700);
    EXPECT_EQ(out(1), 2) << "wave 1's own";
    EXPECT_EQ(out(0), 1) << "the carried spawner's second of type 0, which no wave counts";
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 2);
    // Three die where two were counted: the second death wins, the third
    // passes zero and ends nothing more.
    killWhenAlive(3);
    EXPECT_TRUE(waves->won());
    EXPECT_EQ(waves->numberOfZombiesSpawned(), -1);
    EXPECT_EQ(startedAt.size(), 2u);
}

// Re-planning reaches the living only: a zombie walking in keeps its walk to the door.
TEST_F(Waves, ReplanningPassesOverZombiesWalkingIn) {
    build({Wave{{Entry{0, 1, 0, 0}}}}, {1});
    zombies->ChoiceOfActionAllZombies();  // nobody there: nothing happens
    start();
    h.frame();
    ASSERT_EQ(out(), 1);
    vastyn::Zombie* z = h->find("Zombies")->getComponentsInChildren<vastyn::Zombie>(false).front();
    ASSERT_EQ(z->state(), vastyn::Zombie::State::WalkingIn);
    heroOn(0, nullptr);
    zombies->ChoiceOfActionAllZombies();
    EXPECT_EQ(brain(*z).plan(), Plan::Walk);
    ASSERT_EQ(brain(*z).walkActions().count, 1);
    EXPECT_EQ(brain(*z).walkActions().list[0].act, Act::ActivateZombie);
    ASSERT_TRUE(h.runUntil([&] { return z->alive(); }, 200));
    EXPECT_EQ(brain(*z).plan(), Plan::Chase);
}

// A controller as the re-plan reaches it, doing what a choice is handed.
struct Chooser : eng::Behaviour<Chooser>, vastyn::IZombieController {
    std::function<void()> onChoice;
    int choices = 0;
    int numberZombie() const override { return 0; }
    void setNumberZombie(int) override {}
    void StartActivateZombie(vastyn::Door&) override {}
    void ChoiceOfAction() override {
        ++choices;
        if (onChoice) onChoice();
    }
};

// A choice that changes the living (one dies as it chooses, another comes
// alive) neither skips nor repeats anyone, and the newcomer waits for the next.
TEST_F(Waves, ReplanningWalksTheLivingAsItFoundThem) {
    build({Wave{{Entry{0, 1, 0, 0}}}}, {1});
    Chooser& a = level->createChild("A").addComponent<Chooser>();
    Chooser& b = level->createChild("B").addComponent<Chooser>();
    Chooser& c = level->createChild("C").addComponent<Chooser>();
    Chooser& d = level->createChild("D").addComponent<Chooser>();
    a.onChoice = [&] { zombies->RemoveActiveZombie(a, 0); };
    b.onChoice = [&] {
        zombies->AddActiveZombie(d, 0);
        zombies->AddActiveZombie(d, 0);
    };
    for (Chooser* z : {&a, &b, &c}) zombies->AddActiveZombie(*z, 0);
    zombies->ChoiceOfActionAllZombies();
    EXPECT_EQ(a.choices, 1);
    EXPECT_EQ(b.choices, 1);
    EXPECT_EQ(c.choices, 1);
    EXPECT_EQ(d.choices, 0);
}

TEST_F(Waves, AHeadshotKillIsADeathFirstThenAHeadshot) {
    build({Wave{{Entry{0, 2, 0, 0}}}}, {2});
    start();
    ASSERT_TRUE(h.runUntil([&] { return alive().size() == 2; }, 400));
    vastyn::Zombie* a = alive()[0];
    vastyn::Zombie* b = alive()[1];
    hp(*a).TakingDamage(10000, true, a->posVec2(), {1, 0});
    hp(*b).TakingDamage(10000, false, b->posVec2(), {1, 0});
    EXPECT_EQ(events, "death headshot death ");
    EXPECT_EQ(zombies->kills(), 2);
    EXPECT_EQ(zombies->headshots(), 1);
}

// Three under one falling bookcase: three deaths, no more, and the wave after
// theirs comes once.
TEST_F(Waves, ABookcaseCrushingThreeCountsThreeDeaths) {
    build({Wave{{Entry{0, 3, 0.2f, 0}}}, Wave{{Entry{0, 1, 0, 0}}}}, {3});
    start();
    // They walk up to the hero behind the bookcase and stand there attacking.
    ASSERT_TRUE(h.runUntil(
        [&] {
            int attacking = 0;
            for (vastyn::Zombie* z : alive()) attacking += z->attack();
            return attacking == 3;
        },
        1200));
    auto* bookcase = level->getComponentsInChildren<vastyn::Bookcase>(true).front();
    bookcase->Drop();
    h.frames(40);
    EXPECT_EQ(events, "death death death ");
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 0);
    EXPECT_EQ(waves->currentWave(), 1);
    ASSERT_TRUE(h.runUntil([&] { return startedAt.size() == 2; }, 400));
    EXPECT_EQ(waves->numberOfZombiesSpawned(), 1);
}

TEST_F(Waves, AHouseWithoutDoorsSpawnsNothingAndSaysSoOnce) {
    build({Wave{{Entry{0, 1, 0, 0}}}}, {1}, false);
    start();
    h.frames(50);
    EXPECT_EQ(out(), 0);
    int said = 0;
    for (const std::string& line : h.log().lines())
        said += line.find("no door for zombies") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace ztest

namespace ztest {
namespace {

// The state report's level section: the wave of how many, who is alive and
// still to kill, the kills and headshots, the run's game time, the result.
TEST_F(Waves, TheLevelReportFollowsTheRun) {
    build({Wave{{Entry{0, 2, 0, 0}}}, Wave{{Entry{0, 1, 0, 0}}}}, {2});
    EXPECT_EQ(vastyn::levelReport(h.engine())["time"], 0.0) << "before the run begins";
    start();
    ASSERT_TRUE(h.runUntil([&] { return alive().size() == 2; }, 400));
    vastyn::Zombie* first = alive()[0];
    hp(*first).TakingDamage(10000, true, first->posVec2(), {1, 0});
    nlohmann::json r = vastyn::levelReport(h.engine());
    EXPECT_EQ(r["wave"], 0);
    EXPECT_EQ(r["waves"], 2);
    EXPECT_EQ(r["alive"], 1);
    EXPECT_EQ(r["toKill"], 1);
    EXPECT_EQ(r["kills"], 1);
    EXPECT_EQ(r["headshots"], 1);
    EXPECT_NEAR(r["time"].get<double>(), now() - startedAt[0], 1e-6);
    EXPECT_TRUE(r["result"].is_null());
    killWhenAlive(1);
    killWhenAlive(1, false, 800);
    r = vastyn::levelReport(h.engine());
    EXPECT_EQ(r["result"], "victory");
    EXPECT_EQ(r["wave"], 1);
    EXPECT_EQ(r["kills"], 3);
    const double at = r["time"].get<double>();
    h.frames(30);
    EXPECT_EQ(vastyn::levelReport(h.engine())["time"].get<double>(), at) << "stopped at the win";
}

TEST_F(Waves, TheHerosDeathIsTheDefeat) {
    build({Wave{{Entry{0, 1, 0, 0}}}}, {1});
    start();
    health->setDamageResist(false);
    health->TakingDamage(100000);
    EXPECT_EQ(vastyn::levelReport(h.engine())["result"], "defeat");
}

}  // namespace
}  // namespace ztest
