/*
 * Fixes the order in which the engine calls component hooks, and what activation, copying and
 * destruction do to objects and references. Recorder components write a line to a Journal for
 * their hooks, and the tests compare those lines with an expected list, so a missing, extra or
 * misplaced call fails. Creation and enabling happen at once outside a scene build, while the
 * start hook waits for a frame. Several tests clear the journal or run a settling frame first, so
 * that only the calls of interest are compared.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "support/Harness.hpp"

using eng::GameObject;

// The passes go over the whole scene one after another: nothing is enabled until every component
// has been created.
TEST(Lifecycle, SceneBuildRunsCreatedPassThenEnabledPassThenFirstFrame) {
    Journal j;
    vtest::Harness h;
    h.buildScene([&](eng::Engine& e) {
        GameObject& a = e.createObject("A");
        a.addComponent<Recorder>(&j, "a");
        GameObject& b = e.createObject("B");
        b.addComponent<Recorder>(&j, "manager", -100);  // runs first despite being added later
        GameObject& c = b.createChild("C");
        c.addComponent<Recorder>(&j, "c");
        EXPECT_TRUE(j.lines.empty()) << "no hook may run while the scene is being built";
    });
    // The manager goes first for its order of -100; a and c follow in the order they were added,
    // with c on a child object.
    std::vector<std::string> expected = {"create manager", "create a", "create c",
                                         "enable manager", "enable a", "enable c"};
    EXPECT_EQ(j.lines, expected);
    h.frame();
    expected.insert(expected.end(), {"start manager", "start a", "start c"});
    EXPECT_EQ(j.lines, expected);
}

// Code that copies a template can still set fields before the start hook, but not before the
// create and enable hooks, which have run when the call returns.
TEST(Lifecycle, TemplateCopyCreatesAndEnablesInsideTheCallAndDefersFirstFrame) {
    Journal j;
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    GameObject& tmpl = h->createTemplate("Zombie");
    tmpl.addComponent<Recorder>(&j, "body");
    tmpl.createChild("Head").addComponent<Recorder>(&j, "head");
    EXPECT_TRUE(j.lines.empty()) << "templates never run hooks";

    GameObject& copy = h->instantiate(tmpl);
    std::vector<std::string> expected = {"create body", "create head", "enable body", "enable head"};
    EXPECT_EQ(j.lines, expected);
    copy.getComponent<Recorder>()->number = 7;  // set right after the copy
    copy.setName("LevelData");
    EXPECT_EQ(h->find("LevelData"), &copy);
    h.frame();
    // The start hook saw 7, the value written after the copy was made.
    EXPECT_EQ(copy.getComponent<Recorder>()->startNumber, 7);
    EXPECT_EQ(j.lines.back(), "start head");
}

TEST(Lifecycle, TemplateChangesAreSeenByLaterCopiesAndInternalRefsAreRemapped) {
    struct Holder : eng::Behaviour<Holder> {
        eng::Ref<GameObject> muzzle;
        eng::Ref<Holder> self;
        eng::Ref<GameObject> outside;
        int upgrade = 0;
        // Called for a copy so that its references can be redirected. A reference not passed on
        // here would still point into the template.
        void remapRefs(eng::RefRemap& r) override {
            r(muzzle);
            r(self);
            r(outside);
        }
    };
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    GameObject& world = h.make("World");
    GameObject& tmpl = h->createTemplate("Weapon");
    auto& holder = tmpl.addComponent<Holder>();
    // The three references cover the cases: a child in the tree, the component itself, and an
    // object outside the tree.
    holder.muzzle = &tmpl.createChild("Muzzle");
    holder.self = &holder;
    holder.outside = &world;
    holder.upgrade = 3;  // the workshop changes a template before the level copies it

    GameObject& copy = h->instantiate(tmpl, &world);
    auto* c = copy.getComponent<Holder>();
    EXPECT_EQ(c->upgrade, 3);
    // The copy must point at its own muzzle and not at the template's.
    EXPECT_EQ(c->muzzle.get(), copy.findChild("Muzzle"));
    EXPECT_EQ(c->self.get(), c);
    EXPECT_EQ(c->outside.get(), &world) << "references leaving the tree stay as they are";
    EXPECT_EQ(copy.parent(), &world);
}

TEST(Lifecycle, ACreationPassSkipsWhatAnEarlierHookSwitchedOff) {
    Journal j;
    vtest::Harness h;
    h.buildScene([&](eng::Engine& e) {
        // The order of -10 puts the boss's create hook ahead of the others, so it can switch
        // Hidden off before that object's turn comes.
        auto& boss = e.createObject("Boss").addComponent<Recorder>(&j, "boss", -10);
        GameObject& hidden = e.createObject("Panel").createChild("Hidden");
        hidden.addComponent<Recorder>(&j, "hidden");
        boss.atCreate = [&hidden](Recorder&) { hidden.setActive(false); };
        // Objects that switch themselves off while they are being set up.
        e.createObject("Shy").addComponent<Recorder>(&j, "shy").atCreate = [](Recorder& r) {
            r.gameObject().setActive(false);
        };
        e.createObject("Coy").addComponent<Recorder>(&j, "coy").atEnable = [](Recorder& r) {
            r.gameObject().setActive(false);
        };
    });
    h.frames(2);
    // Hidden leaves no line at all. Shy switches off in its create hook and is never enabled; Coy
    // gets as far as enable, is disabled at once and never starts. Two frames are run to show that
    // nothing comes later.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"create boss", "create shy", "create coy", "enable boss",
                                        "enable coy", "disable coy", "start boss"}));
}

TEST(Lifecycle, AFrameRunsFirstFramesStepsFramesSequencesThenLates) {
    struct Resumer : eng::Behaviour<Resumer> {
        Journal* journal = nullptr;
        eng::Sequence run() {
            for (;;) {
                co_await eng::NextFrame{};
                journal->add("sequence");
            }
        }
    };
    Journal j;
    vtest::Harness h(1, 0.04);  // two physics steps a frame
    h.buildScene([](eng::Engine&) {});
    auto& resumer = h.make("Resumer").addComponent<Resumer>();
    resumer.journal = &j;
    resumer.startSequence(resumer.run());
    h.make("R").addComponent<Recorder>(&j, "r").noteTicks = true;
    // Drops the create and enable lines written when the Recorder was added, leaving only the
    // frame's own calls.
    j.lines.clear();
    h.frame();
    // The start comes once, ahead of both steps. The sequence resumes after the updates and before
    // the late calls.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"start r", "step r", "step r", "update r",
                                                 "sequence", "late r"}));
}

// Pooled zombies, heads and pickups are switched on inside contacts and
// sequences, panels by clicks: whenever it happens, a component's first frame
// comes before any step, frame or late callback of its own.
TEST(Lifecycle, ObjectsSwitchedOnMidFrameGetTheirFirstFrameBeforeAnyOtherCallback) {
    enum class Where { Click, Contact, StepCallback, FrameCallback, Sequence };
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        Where where;
        // What is written in the frame of the switch. Phases already past are not made up: a click
        // comes after the steps, so no step line follows, and a sequence resumes after the
        // updates, so only the late call is left.
        Lines sameFrame;
    };
    const Case cases[] = {
        {"a button click", Where::Click, {"create p", "enable p", "start p", "update p", "late p"}},
        {"a contact in the first of two steps",
         Where::Contact,
         {"create p", "enable p", "start p", "step p", "update p", "late p"}},
        {"a step callback in the first of two steps",
         Where::StepCallback,
         {"create p", "enable p", "start p", "step p", "update p", "late p"}},
        {"a frame callback", Where::FrameCallback, {"create p", "enable p", "start p", "late p"}},
        {"a sequence", Where::Sequence, {"create p", "enable p", "start p", "late p"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal j;
        Stage stage;
        vtest::Harness h(1, 0.04);  // two physics steps a frame
        h->addSystem(&stage);
        h.buildScene([](eng::Engine&) {});
        GameObject& pooled = h.make("Pooled");
        // Switched off before the Recorder is added, so even its create hook waits for the
        // activation under test.
        pooled.setActive(false);
        pooled.addComponent<Recorder>(&j, "p").noteTicks = true;
        auto& hooks = h.make("Hooks").addComponent<Hooks>();
        // Gives the Hooks component its own first frame, so its callbacks are running normally
        // when one of them does the switching.
        h.frame();

        // The step hooks run twice in a frame and again in the next one; the flag lets only the
        // first call switch the object on.
        bool done = false;
        auto switchOn = [&] {
            if (done) return;
            done = true;
            pooled.setActive(true);
        };
        // The function is taken by value, so the sequence holds its own copy across the wait.
        auto later = [](std::function<void()> f) -> eng::Sequence {
            co_await eng::NextFrame{};
            f();
        };
        switch (c.where) {
            case Where::Click:
                stage.atInput = switchOn;
                break;
            case Where::Contact:
                // Runs from a system registered with the engine, standing in for a contact. The
                // object misses the first step and gets the second, hence one step line.
                stage.atStep = switchOn;
                break;
            case Where::StepCallback:
                hooks.atStep = switchOn;
                break;
            case Where::FrameCallback:
                hooks.atFrame = switchOn;
                break;
            case Where::Sequence:
                // The sequence stops at its wait straight away and makes the switch when it
                // resumes in the next frame.
                hooks.startSequence(later(switchOn));
                break;
        }
        h.frame();
        EXPECT_EQ(j.lines, c.sameFrame);
        j.lines.clear();
        h.frame();
        // From the second frame on the object is like any other: two steps, an update and a late
        // call, with no second start.
        EXPECT_EQ(j.lines, (Lines{"step p", "step p", "update p", "late p"}));
    }
}

TEST(Lifecycle, ActivationIsSynchronousAndInactiveObjectsStillReceiveCalls) {
    Journal j;
    vtest::Harness h;
    GameObject* panel = nullptr;
    h.buildScene([&](eng::Engine& e) {
        panel = &e.createObject("Panel");
        panel->setActive(false);
        panel->addComponent<Recorder>(&j, "panel");
    });
    EXPECT_TRUE(j.lines.empty()) << "components of inactive objects wait for their first activation";
    // Both hooks have run by the time this returns, with no frame in between.
    panel->setActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"create panel", "enable panel"}));
    panel->setActive(false);
    EXPECT_EQ(j.lines.back(), "disable panel");
    EXPECT_FALSE(panel->activeInHierarchy());

    // Direct calls and events reach a component on an inactive object.
    eng::Event<int> ev;
    int got = 0;
    auto* rec = panel->getComponent<Recorder>();
    // Subscribed with the component as owner. Being inactive does not cut an owner off from
    // events; being destroyed does.
    ev.subscribe(rec, [&](int v) { got = v; });
    ev.raise(5);
    EXPECT_EQ(got, 5);
    h.frame();
    EXPECT_EQ(rec->updates, 0) << "no frame callbacks while inactive";
    // The panel was switched off again before a frame came, so its start hook never ran.
    EXPECT_EQ(j.indexOf("start panel"), -1);
}

TEST(Lifecycle, ChildActivityFollowsParentsAndDisablingAComponentStopsItsCallbacks) {
    Journal j;
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    GameObject& root = h.make("Root");
    GameObject& child = root.createChild("Child");
    auto& rec = child.addComponent<Recorder>(&j, "child");
    h.frame();
    EXPECT_EQ(rec.updates, 1);
    root.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set while the parent is off, which is why it comes back with the
    // parent.
    EXPECT_TRUE(child.activeSelf());
    h.frame();
    EXPECT_EQ(rec.updates, 1);
    root.setActive(true);
    // The object is active again, so only the component's own switch can hold the count at 1.
    rec.setEnabled(false);
    h.frame();
    EXPECT_EQ(rec.updates, 1);
    rec.setEnabled(true);
    h.frame();
    EXPECT_EQ(rec.updates, 2);
    // This Recorder does not note its ticks, so the update just counted leaves no line and enable
    // stays the last.
    EXPECT_EQ(j.lines.back(), "enable child");
}

TEST(Lifecycle, DestroyRunsHooksAndRefsReadNull) {
    Journal j;
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    GameObject& obj = h.make("Thing");
    auto& rec = obj.addComponent<Recorder>(&j, "thing");
    eng::Ref<GameObject> objRef = &obj;
    eng::Ref<Recorder> recRef = &rec;
    // Hooks run and references read null inside this call, before any frame ends.
    h->destroy(obj);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(h->find("Thing"), nullptr);
    EXPECT_EQ(j.lines.back(), "destroy thing");
    // An active component is disabled before it is destroyed, so clean-up placed in the disable
    // hook runs in both cases.
    EXPECT_EQ(j.lines[j.lines.size() - 2], "disable thing");
    h.frame();  // memory goes at the end of the frame; nothing may touch it
}

TEST(Lifecycle, UpdateOrderFollowsExecutionOrderAndNewComponentsWaitAFrame) {
    struct Tick : eng::Behaviour<Tick> {
        std::vector<std::string>* out = nullptr;
        std::string id;
        int order = 0;
        std::function<void()> onTick;
        int executionOrder() const override { return order; }
        void onUpdate() override {
            out->push_back(id);
            if (onTick) onTick();
        }
    };
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    std::vector<std::string> out;
    auto& late = h.make("L").addComponent<Tick>();
    // The order is set after the component was added, so the engine must not fix a component's
    // place at the moment of adding it.
    late.out = &out, late.id = "late", late.order = 10;
    auto& early = h.make("E").addComponent<Tick>();
    early.out = &out, early.id = "early", early.order = -10;
    early.onTick = [&] {
        // Early has just pushed the first entry, so the size is 1 in its first update only and a
        // single component is added.
        if (out.size() == 1) {
            auto& added = h.make("N").addComponent<Tick>();
            added.out = &out, added.id = "added";
        }
    };
    h.frame();
    EXPECT_EQ(out, (std::vector<std::string>{"early", "late"}));
    h.frame();
    // The new component has the default order of 0 and so runs between -10 and 10, starting with
    // the frame after it was added.
    EXPECT_EQ(out, (std::vector<std::string>{"early", "late", "early", "added", "late"}));
}

TEST(Hierarchy, FindByPathIncludesInactiveAndPersistentObjects) {
    vtest::Harness h;
    h.buildScene([](eng::Engine& e) {
        GameObject& canvases = e.createObject("Canvases");
        canvases.createChild("CanvasPause").setActive(false);
        GameObject& st = e.createObject("STATIC");
        st.createChild("Player").createChild("Weapon");
    });
    GameObject& data = h.make("Data");
    // Data no longer belongs to the scene after this, yet the lookup by name below must still find
    // it.
    h->dontDestroyOnLoad(data);
    EXPECT_NE(h->find("Canvases/CanvasPause"), nullptr);
    EXPECT_EQ(h->find("Canvases/CanvasPause")->path(), "Canvases/CanvasPause");
    EXPECT_NE(h->find("STATIC/Player/Weapon"), nullptr);
    // A path whose last part does not exist gives null, not the nearest parent.
    EXPECT_EQ(h->find("STATIC/Player/Nope"), nullptr);
    EXPECT_EQ(h->find("Data"), &data);
    EXPECT_EQ(h->find("STATIC")->findChild("Player")->parent(), h->find("STATIC"));
}
