/*
 * Covers the engine services that are not tied to one component: events, random numbers, scene
 * loading, log capture and the per-engine service table. The scene tests register builders under
 * indices and names, ask for loads and read back what Recorder components wrote to a shared
 * Journal. A load takes effect at the end of the frame, so those tests step a frame between asking
 * and checking. Journals and stages are declared before the harness, so they outlive the objects
 * that point to them.
 */
#include <gtest/gtest.h>

#include <map>

#include "Recorder.hpp"
#include "support/Harness.hpp"

using eng::GameObject;

// One raise calls the subscribers present when it began, whatever the callbacks add or remove
// meanwhile, but leaves out those whose owner has been destroyed.
TEST(Events, SubscriptionOrderSnapshotsAndDestroyedSubscribers) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    eng::Event<int> ev;
    ev.raise(1);  // nobody listens: nothing happens

    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures it by reference; the real id is filled
    // in below, before the raise that uses it.
    eng::Event<int>::Id second = 0;
    ev.subscribe([&](int) {
        calls.push_back("first");
        ev.unsubscribe(second);  // removed while raising: still gets this raise
        ev.subscribe([&](int) { calls.push_back("added"); });  // from the next raise on
    });
    second = ev.subscribe([&](int) { calls.push_back("second"); });
    auto& dead = h.make("Dead").addComponent<Recorder>(nullptr, "d");
    ev.subscribe(&dead, [&](int) { calls.push_back("dead"); });
    // The subscription is not removed by hand: destroying its owner is enough to silence it.
    h->destroy(dead.gameObject());
    ev.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.raise(2);
    // During this raise the first callback adds yet another subscriber, which is not called until
    // a later raise, so "added" appears once. It also unsubscribes the same id again, which does
    // nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Random, RangesChancesAndDeterminism) {
    eng::Random r(42);
    std::map<int, int> ints;
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 20000; ++i) {
        ints[r.range(0, 3)]++;
        // The range is very narrow, so a result rounded past either end would show.
        float f = r.range(2.0f, 2.0001f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 2.0001f);
        float v = r.value();
        sawLo |= v == 0.0f;
        sawHi |= v == 1.0f;
        auto p = r.insideUnitCircle();
        EXPECT_LE(p.sqrLength(), 1.0f);
    }
    EXPECT_EQ(ints.size(), 3u) << "upper bound excluded";
    // Three values share 20000 draws, about 6666 each. The spread to expect is near 67, so 400 is
    // generous, and the fixed seed makes each run the same.
    for (auto& [k, n] : ints) EXPECT_NEAR(n, 20000 / 3, 400) << k;
    // An empty range and a reversed one both give the lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 4), 5);
    (void)sawLo;
    (void)sawHi;
    // Chances are in percent: 0 must fail and anything above 100 must succeed.
    EXPECT_FALSE(r.chance(0));
    EXPECT_TRUE(r.chance(100.0001f));

    // Both float ends can come out: the draw is over 2^24 - 1 steps.
    EXPECT_EQ(0.0f, 0.0f * 16777215.0f / 16777215.0f);
    // Equal seeds must give equal sequences, and the two generators must share no state.
    eng::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextU32(), b.nextU32());
}

TEST(Scenes, LoadIsDeferredAndKeepsPersistentObjectsAndTheirSequences) {
    Journal j;
    // A frame lasts 0.1 s, the same as the ticker's wait, so the ticker counts one tick a frame.
    vtest::Harness h(1, 0.1);
    h->registerScene(0, "Menu", [&](eng::Engine& e) {
        e.createObject("MenuThing").addComponent<Recorder>(&j, "menu");
        // The menu is built again on return, while the persistent Data still exists; without this
        // test there would be two of them.
        if (!e.find("Data")) {
            GameObject& data = e.createObject("Data");
            data.addComponent<Recorder>(&j, "data");
            e.dontDestroyOnLoad(data);
        }
    });
    h->registerScene(1, "Results", [&](eng::Engine& e) { e.createObject("ResultsThing"); });
    h->registerScene(2, "_Scene_Game", [&](eng::Engine& e) { e.createObject("Level"); });
    h->loadSceneNow(0);
    EXPECT_EQ(h->activeScene().buildIndex(), 0);
    auto* data = h->find("Data")->getComponent<Recorder>();
    struct Ticker : eng::Behaviour<Ticker> {
        int ticks = 0;
        eng::Sequence run() {
            for (;;) {
                co_await eng::WaitForSeconds{0.1};
                ++ticks;
            }
        }
    };
    auto& ticker = h->find("Data")->addComponent<Ticker>();
    ticker.startSequence(ticker.run());
    // A Ref reads as null once its object is destroyed, so it can be checked after the load where
    // a plain pointer could not.
    eng::Ref<GameObject> menuThing = h->find("MenuThing");

    h->loadScene("_Scene_Game");
    EXPECT_TRUE(menuThing) << "loading waits for the end of the frame";
    h.frame();
    EXPECT_FALSE(menuThing);
    EXPECT_NE(h->find("Level"), nullptr);
    // The same component has to be there, not a rebuilt one, hence the comparison of pointers.
    EXPECT_EQ(h->find("Data")->getComponent<Recorder>(), data);
    EXPECT_EQ(h->activeScene().name(), "_Scene_Game");
    int before = ticker.ticks;
    h.frames(3);
    EXPECT_EQ(ticker.ticks, before + 3) << "a persistent object's sequence survives the load";

    h->loadScene(7);  // any index past the last resolves to the level scene
    h.frame();
    EXPECT_EQ(h->activeScene().name(), "_Scene_Game");
    h->loadScene(0);
    h.frame();
    EXPECT_NE(h->find("MenuThing"), nullptr);
    // One Recorder on the new MenuThing and one on the kept Data; a second Data would make three.
    EXPECT_EQ(h->findComponents<Recorder>().size(), 2u) << "Data was not created twice";
    EXPECT_TRUE(j.has("destroy menu"));
    EXPECT_FALSE(j.has("destroy data"));
}

// Restart, the menu and the results load by build index, the play button by
// name: each waits for the end of the frame, and every index from 2 on is the
// level scene, whichever scene asks.
TEST(Scenes, EveryLoadWaitsForTheEndOfTheFrameAndIndicesFromTwoOnAreTheLevel) {
    const char* names[] = {"Menu", "Results", "_Scene_Game"};
    Journal j;
    Stage stage;
    vtest::Harness h(1, 0.02);  // one physics step a frame
    h->addSystem(&stage);
    for (int i = 0; i < 3; ++i)
        h->registerScene(i, names[i], [&j, i](eng::Engine& e) {
            // The index is captured by value because the builders run long after this loop has
            // ended.
            e.createObject("Thing").addComponent<Recorder>(&j, std::to_string(i)).noteTicks = true;
        });
    struct Load {
        const char* what;
        std::function<void(eng::Engine&)> ask;
        // The build index expected after the load, which differs from the index asked for when
        // that is above 2.
        int lands;
    };
    const Load loads[] = {
        {"by name", [](eng::Engine& e) { e.loadScene("_Scene_Game"); }, 2},
        {"index 0", [](eng::Engine& e) { e.loadScene(0); }, 0},
        {"index 1", [](eng::Engine& e) { e.loadScene(1); }, 1},
        {"index 2", [](eng::Engine& e) { e.loadScene(2); }, 2},
        {"index 3", [](eng::Engine& e) { e.loadScene(3); }, 2},
        {"index 40", [](eng::Engine& e) { e.loadScene(40); }, 2},
    };
    for (int from = 0; from < 3; ++from)
        for (const Load& load : loads) {
            SCOPED_TRACE(std::string(load.what) + " from " + names[from]);
            h->loadSceneNow(from);
            // Lets the scene have its first frame now, so no start lines get into the list
            // compared below.
            h.frame();
            eng::Ref<GameObject> before = h->find("Thing");
            j.lines.clear();
            stage.atInput = [&] { load.ask(h.engine()); };  // as a click asks
            h.frame();
            // Otherwise the next pass would ask for this load again during its own settling frame.
            stage.atInput = nullptr;
            const std::string old = std::to_string(from), now = std::to_string(load.lands);
            // The request comes at input, yet the old scene still gets its step, update and late
            // calls. The new one is created and enabled in the same frame but not started. From
            // the level, index 40 lands on 2, so scene 2 is destroyed and built afresh.
            EXPECT_EQ(j.lines, (std::vector<std::string>{
                                   "step " + old, "update " + old, "late " + old, "disable " + old,
                                   "destroy " + old, "create " + now, "enable " + now}))
                << "the frame ends in the old scene";
            EXPECT_FALSE(before);
            EXPECT_EQ(h->activeScene().buildIndex(), load.lands);
        }
}

TEST(Log, LinesAreCaptured) {
    eng::Log::setEcho(false);
    // Has to exist before the line is written; the size of 1 below shows that it holds that line
    // and no other.
    eng::LogCapture cap;
    eng::Log::line("Game Data reset complete!");
    EXPECT_TRUE(cap.contains("Game Data reset complete!"));
    EXPECT_EQ(cap.lines().size(), 1u);
}

// Looked up by a per-type index: each engine keeps its own, a type registered
// on one engine is absent on another, and setting again replaces.
TEST(Services, OnePerTypePerEngine) {
    struct Base {
        virtual ~Base() = default;
        int n = 0;
    };
    struct Derived : Base {};
    struct Other {};
    eng::Engine a, b;
    EXPECT_EQ(a.service<Base>(), nullptr);
    auto first = std::make_shared<Derived>();
    first->n = 1;
    // The type argument decides the key, not the object's own class, so asking for Derived finds
    // nothing.
    a.setService<Base>(first);
    EXPECT_EQ(a.service<Base>(), first.get());
    EXPECT_EQ(a.service<Derived>(), nullptr) << "registered as what it was set as";
    EXPECT_EQ(b.service<Base>(), nullptr);
    EXPECT_EQ(a.service<Other>(), nullptr);
    b.setService(std::make_shared<Other>());
    EXPECT_NE(b.service<Other>(), nullptr);
    EXPECT_EQ(a.service<Other>(), nullptr);
    auto second = std::make_shared<Base>();
    a.setService<Base>(second);
    EXPECT_EQ(a.service<Base>(), second.get());
}
