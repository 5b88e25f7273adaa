/*
 * Starts coroutine sequences on components, advances a harness frame by frame, and compares what
 * the bodies logged with what the wait rules predict. `Host` and `Fader` hold the coroutines and
 * their logs; `SceneFixture` gives several tests a ready scene. A body runs to its first wait
 * inside `startSequence`, so a start shows before any frame passes, and later progress needs
 * frames. Handles tell whether a sequence still lives after a stop or a deactivation. The last two
 * tests start a wait from different points of a frame, through `Hooks` and `Stage`, and measure
 * how far off it resumes.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "support/Harness.hpp"

using eng::GameObject;
using eng::Sequence;
using eng::SequenceHandle;

namespace {

// The coroutines are member functions, so they log to the Host they were called on, even when
// another component starts and owns the sequence.
struct Host : eng::Behaviour<Host> {
    std::vector<std::string> log;
    // Scaled time at the end of each `waitScaled`, in the order they resumed. Clearing `log` does
    // not clear it, so indexes count from the start of the test.
    std::vector<double> stamps;

    // The tag is taken by value because the coroutine reads it again after the wait, when a
    // caller's temporary would be gone.
    Sequence waitScaled(double s, std::string tag) {
        log.push_back(tag + " begin");
        co_await eng::WaitForSeconds{s};
        stamps.push_back(engine().time().time());
        log.push_back(tag + " end");
    }
    Sequence waitReal(double s) {
        co_await eng::WaitForSecondsRealtime{s};
        log.push_back("real end");
    }
    // Logs after each wait, not before: "frame 0" appears in the first frame after the start,
    // "frame 1" in the second.
    Sequence everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await eng::NextFrame{};
            log.push_back("frame " + std::to_string(i));
        }
    }
    Sequence fixedSteps(int n) {
        for (int i = 0; i < n; ++i) co_await eng::NextFixedStep{};
        log.push_back("steps done");
    }
};

struct Fader : eng::Behaviour<Fader> {
    float alpha = 0;
    // Every alpha written, repeats included, so a test can look at the value just before the end.
    std::vector<float> seen;
    // The interpolation rule: u = elapsed / duration each frame; the exact end
    // value on the first frame that begins with u >= 1.
    Sequence fade(float from, float to, float duration) {
        float elapsed = 0;
        alpha = from;
        for (;;) {
            float u = elapsed / duration;
            // Tested before interpolating, so an overshoot never reaches alpha: from 1 to 0 with u
            // = 1.2 the formula would give -0.2, while this branch writes exactly 0.
            if (u >= 1) {
                alpha = to;
                seen.push_back(alpha);
                co_return;
            }
            alpha = from + (to - from) * u;
            seen.push_back(alpha);
            co_await eng::NextFrame{};
            // Added after the wait, so it is the length of the frame just begun. At time scale 0
            // it adds nothing, and the loop writes the same alpha again.
            elapsed += engine().time().deltaTime();
        }
    }
};

struct SceneFixture {
    vtest::Harness h{1, 0.1};
    Host* host = nullptr;
    SceneFixture() {
        h.buildScene([](eng::Engine&) {});
        host = &h.make("Host").addComponent<Host>();
    }
};

}  // namespace

// The first check comes before any frame and so proves that the body ran inside `startSequence`.
// Two frames make 0.2 s, short of the 0.3 s wait; the third reaches it.
TEST(Sequences, StartRunsToTheFirstWaitAndTimedWaitsResumeOnTheFirstFrameDue) {
    SceneFixture f;
    f.host->startSequence(f.host->waitScaled(0.3, "a"));
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"a begin"}));
    f.h.frames(2);
    EXPECT_EQ(f.host->log.size(), 1u);
    f.h.frame();  // 0.3 s have passed (0.1 s frames)
    // Stops the test here if the wait has not ended, since `stamps[0]` would then not exist.
    ASSERT_EQ(f.host->log.size(), 2u);
    EXPECT_NEAR(f.host->stamps[0], 0.3, 1e-6);

    // A zero wait still lasts one frame.
    f.host->startSequence(f.host->waitScaled(0, "z"));
    EXPECT_EQ(f.host->log.back(), "z begin");
    f.h.frame();
    EXPECT_EQ(f.host->log.back(), "z end");
}

TEST(Sequences, TimeScaleZeroStopsScaledWaitsAndStepsButNotRealTimeOrFrames) {
    SceneFixture f;
    auto& rec = f.h.make("R").addComponent<Recorder>(nullptr, "r");
    rec.journal = nullptr;
    f.host->startSequence(f.host->waitScaled(0.2, "s"));
    f.host->startSequence(f.host->waitReal(0.2));
    f.host->startSequence(f.host->everyFrame(2));
    f.host->startSequence(f.host->fixedSteps(1));
    // Set after the four waits are under way, so it must hold back waits already pending, not just
    // new ones.
    f.h.setTimeScale(0);
    // Five frames are 0.5 s of real time, enough for the 0.2 s real wait and the two frame waits,
    // while scaled time stands still.
    f.h.frames(5);
    // A reference to the vector itself, so the later searches also see entries added after this
    // point.
    auto& l = f.host->log;
    EXPECT_NE(std::find(l.begin(), l.end(), "real end"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "frame 1"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "s end"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "steps done"), l.end());
    EXPECT_EQ(rec.fixedUpdates, 0);
    EXPECT_EQ(rec.updates, 5) << "frame callbacks go on at time scale 0";
    EXPECT_EQ(f.h->time().deltaTime(), 0.0f);
    f.h.setTimeScale(1);
    // Two frames give the 0.2 s the scaled wait still needs in full, as none of it passed at time
    // scale 0.
    f.h.frames(2);
    EXPECT_NE(std::find(l.begin(), l.end(), "s end"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "steps done"), l.end());
    EXPECT_EQ(rec.fixedUpdates, 10) << "0.2 s of 0.02 s steps";
}

TEST(Sequences, FadeHitsTheExactEndValueAndHoldsAtTimeScaleZero) {
    vtest::Harness h(1, 0.3);
    h.buildScene([](eng::Engine&) {});
    auto& fader = h.make("Fader").addComponent<Fader>();
    fader.startSequence(fader.fade(1, 0, 1.0f));
    h.frames(3);  // u = 0, 0.3, 0.6, 0.9
    EXPECT_GT(fader.alpha, 0.0f);
    h.setTimeScale(0);
    float held = fader.alpha;
    // Each held frame appends the same 0.1 to `seen`, so the entry before the last is still the u
    // = 0.9 value after the fade ends.
    h.frames(10);
    EXPECT_EQ(fader.alpha, held);
    h.setTimeScale(1);
    h.frame();  // u = 1.2: the exact end value
    EXPECT_EQ(fader.alpha, 0.0f);
    ASSERT_GE(fader.seen.size(), 2u);
    EXPECT_NEAR(fader.seen[fader.seen.size() - 2], 0.1f, 1e-5f) << "u = 0.9 the frame before";
}

// Due time decides between frames: the 0.1 s wait ends in frame 1 and the 0.3 s wait in frame 3,
// though it began first. Within one frame, the order of waiting decides.
TEST(Sequences, SameFrameResumptionFollowsTheOrderOfWaiting) {
    SceneFixture f;
    f.host->startSequence(f.host->waitScaled(0.3, "first"));
    f.host->startSequence(f.host->waitScaled(0.1, "second"));  // due earlier, waited later
    f.h.frames(3);
    std::vector<std::string> ends;
    for (auto& s : f.host->log)
        if (s.ends_with(" end")) ends.push_back(s);
    EXPECT_EQ(ends, (std::vector<std::string>{"second end", "first end"}));

    f.host->log.clear();
    f.host->startSequence(f.host->waitScaled(0.1, "x"));
    f.host->startSequence(f.host->waitScaled(0.1, "y"));
    f.h.frame();
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"x begin", "y begin", "x end", "y end"}));
    // Indexes 2 and 3 belong to "x" and "y", because the two earlier waits left their stamps at 0
    // and 1. The comparison is exact, as both must read one frame's time.
    EXPECT_EQ(f.host->stamps[2], f.host->stamps[3]) << "all resumed in a frame see the same time";
}

TEST(Sequences, HandlesStopOnceAndWaitingForAnotherSequence) {
    SceneFixture f;
    SequenceHandle h = f.host->startSequence(f.host->waitScaled(1, "long"));
    EXPECT_TRUE(h.running());
    h.stop();
    EXPECT_FALSE(h.running());
    h.stop();  // stopping a finished handle does nothing
    SequenceHandle empty;
    empty.stop();
    // Twenty frames are 2 s, well past the 1 s wait, so a stopped sequence that could still resume
    // would log "long end".
    f.h.frames(20);
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"long begin"}));

    auto chain = [](Host* host) -> Sequence {
        SequenceHandle inner = host->startSequence(host->waitScaled(0.2, "inner"));
        // Waiting on a handle continues in the same frame in which the inner sequence ends: two
        // frames cover the 0.2 s, and "after inner" must already be there.
        co_await inner;
        host->log.push_back("after inner");
    };
    f.host->log.clear();
    f.host->startSequence(chain(f.host));
    f.h.frames(2);
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"inner begin", "inner end", "after inner"}));
}

TEST(Sequences, ASequenceMayStopItselfOrDeactivateItsOwnOwner) {
    SceneFixture f;
    int steps = 0;
    SequenceHandle self;
    // A coroutine lambda reads its captures through the closure object, so the closure needs a
    // name that outlives the frames run below; a temporary would be destroyed while the coroutine
    // still waits.
    auto stopper = [&](Host*) -> Sequence {
        for (;;) {
            ++steps;
            // The first pass runs inside `startSequence`, before `self` is assigned, so the stop
            // can only work from the second pass, in the first frame.
            if (steps == 2) self.stop();
            co_await eng::NextFrame{};
        }
    };
    self = f.host->startSequence(stopper(f.host));
    f.h.frames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.running());

    int after = 0;
    auto deactivator = [&](Host* host) -> Sequence {
        co_await eng::NextFrame{};
        host->gameObject().setActive(false);
        ++after;  // the body runs on to its next wait, then ends
        co_await eng::NextFrame{};
        ++after;
    };
    auto h = f.host->startSequence(deactivator(f.host));
    f.h.frames(3);
    // One means the line after the deactivation ran and the line after the next wait did not.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(h.running());
}

TEST(Sequences, DeactivationEndsEverySequenceOfTheOwnerWhateverTheirEndsDo) {
    SceneFixture f;
    Host& host = *f.host;
    // Several at once, some ended early, in and out of the order they began.
    SequenceHandle a = host.startSequence(host.waitScaled(5, "a"));
    SequenceHandle b = host.startSequence(host.waitScaled(0.15, "b"));
    SequenceHandle c = host.startSequence(host.waitScaled(5, "c"));
    SequenceHandle d = host.startSequence(host.waitScaled(5, "d"));
    // Ends a sequence from the middle of the owner's set, before b runs out at 0.15 s, in the
    // second frame.
    c.stop();
    f.h.frames(3);  // b ends on its own
    EXPECT_TRUE(a.running() && d.running());
    EXPECT_FALSE(b.running() || c.running());
    // One whose end stops another of the same owner, and one that deactivates
    // the owner from inside its body while the others wait.
    struct StopOnEnd {
        SequenceHandle* other;
        // Runs when the coroutine's frame is destroyed, so ending one sequence stops another while
        // the owner is still ending them all. It must work whether the other has already ended or
        // not.
        ~StopOnEnd() { other->stop(); }
    };
    auto guarded = [](SequenceHandle* other) -> Sequence {
        // A local of the coroutine, so it lives as long as the sequence. The 5 s wait never comes
        // due here, which leaves the deactivation to trigger the destructor.
        StopOnEnd guard{other};
        co_await eng::WaitForSeconds{5};
    };
    SequenceHandle g = host.startSequence(guarded(&a));
    int after = 0;
    auto deactivator = [&](Host* owner) -> Sequence {
        co_await eng::NextFrame{};
        owner->gameObject().setActive(false);
        ++after;
        co_await eng::NextFrame{};
        ++after;
    };
    SequenceHandle self = host.startSequence(deactivator(&host));
    // The deactivator resumes in this frame and switches the owner off, which ends a, d and g from
    // inside a running body, and itself at its next wait.
    f.h.frames(1);
    for (SequenceHandle* h : {&a, &d, &g, &self}) EXPECT_FALSE(h->running());
    EXPECT_EQ(after, 1);
    host.gameObject().setActive(true);
    // Reactivating the object revives nothing, but the owner can start new sequences: 0.15 s ends
    // in the second of the three frames.
    SequenceHandle again = host.startSequence(host.waitScaled(0.15, "again"));
    f.h.frames(3);
    EXPECT_FALSE(again.running());
    EXPECT_EQ(host.log, (std::vector<std::string>{"a begin", "b begin", "c begin", "d begin",
                                                  "b end", "again begin", "again end"}));
}

TEST(Sequences, TheStartingComponentOwnsTheSequence) {
    vtest::Harness h(1, 0.1);
    h.buildScene([](eng::Engine&) {});
    // `PlayLevel` starts a fade whose code lives on the sound controller: it
    // stops with PlayLevel's object, not the controller's.
    auto& sounds = h.make("Sounds").addComponent<Host>();
    auto& starter = h.make("Button").addComponent<Host>();
    // The coroutine's `this` is `sounds`, but the component whose `startSequence` is called
    // becomes the owner.
    auto handle = starter.startSequence(sounds.waitScaled(1, "fade"));
    starter.gameObject().setActive(false);
    EXPECT_FALSE(handle.running());
    auto other = sounds.startSequence(sounds.waitScaled(1, "own"));
    starter.gameObject().setActive(true);
    // Switching the starter's object back on does not disturb a sequence owned by `sounds`, which
    // then runs its full second.
    EXPECT_TRUE(other.running());
    h.seconds(1.1);
    EXPECT_EQ(sounds.log.back(), "own end");

    // Inactive objects cannot start sequences.
    starter.gameObject().setActive(false);
    auto refused = starter.startSequence(sounds.waitScaled(1, "never"));
    EXPECT_FALSE(refused.running());
}

TEST(Sequences, AStallIsClampedAndStepsFollowScaledTime) {
    vtest::Harness h(1, 1.0 / 60.0);
    h.buildScene([](eng::Engine&) {});
    auto& rec = h.make("R").addComponent<Recorder>(nullptr, "r");
    // Goes straight to the engine with its own duration instead of the harness's 1/60 s frame.
    h->frame(5.0);  // a five second stall
    EXPECT_NEAR(h->time().deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(rec.fixedUpdates, 16);  // 0.3333 s of 0.02 s steps
    EXPECT_NEAR(h->time().unscaledTime(), 5.0, 1e-9) << "real time is not clamped";
    h.setTimeScale(0.5f);
    rec.fixedUpdates = 0;
    h.seconds(1.0);
    // One real second at half speed is 0.5 s scaled, or 25 steps of 0.02 s. The 0.0133 s beyond
    // the stall's 16 steps cannot make a 26th: 0.5133 / 0.02 is about 25.7.
    EXPECT_EQ(rec.fixedUpdates, 25);
}

// A wait of no time at all, or less, still lasts until the next frame, wherever
// it was started: a same-frame resume would run code twice in one frame.
TEST(Sequences, TimedWaitsOfZeroOrLessResumeOnTheNextFrameWhereverTheyStart) {
    enum class Wait { Scaled, Real, Frame };
    enum class Where { Outside, Step, Frame, Late };
    struct Case {
        Wait wait;
        double seconds;
    };
    const Case waits[] = {{Wait::Scaled, 0},
                          {Wait::Scaled, -1},
                          {Wait::Real, 0},
                          {Wait::Real, -0.5},
                          {Wait::Frame, 0}};
    for (Where where : {Where::Outside, Where::Step, Where::Frame, Where::Late}) {
        for (const Case& c : waits) {
            SCOPED_TRACE(testing::Message()
                         << "place " << static_cast<int>(where) << ", wait "
                         << static_cast<int>(c.wait) << " of " << c.seconds << " s");
            // Two 0.02 s steps fit in each frame, so a wait made in the first step has a second
            // one in the same frame where it must not resume.
            vtest::Harness h(1, 0.04);
            h.buildScene([](eng::Engine&) {});
            auto& hooks = h.make("Hooks").addComponent<Hooks>();
            h.frame();
            // If the wait never ends, `resumedAt` stays 0 and the final comparison fails.
            uint64_t startedAt = 0, resumedAt = 0;
            auto waiter = [&](eng::Engine& e) -> Sequence {
                startedAt = e.time().frameCount();
                if (c.wait == Wait::Scaled) co_await eng::WaitForSeconds{c.seconds};
                if (c.wait == Wait::Real) co_await eng::WaitForSecondsRealtime{c.seconds};
                if (c.wait == Wait::Frame) co_await eng::NextFrame{};
                resumedAt = e.time().frameCount();
            };
            bool done = false;
            auto start = [&] {
                // The hooks fire in every step or frame, but only the first call may start the
                // waiter, or later ones would overwrite both counts.
                if (done) return;
                done = true;
                hooks.startSequence(waiter(h.engine()));
            };
            if (where == Where::Outside) start();
            if (where == Where::Step) hooks.atStep = start;
            if (where == Where::Frame) hooks.atFrame = start;
            if (where == Where::Late) hooks.atLate = start;
            // More frames than needed, so a late resume is recorded as a wrong count instead of as
            // no resume.
            h.frames(3);
            ASSERT_TRUE(done);
            EXPECT_EQ(resumedAt, startedAt + 1);
        }
    }
}

// A wait for the next physics step resumes after a step that began after the
// wait was made: never in the step it was made in, even from a contact.
TEST(Sequences, ANextStepWaitResumesAfterTheNextStepThatBeganAfterIt) {
    enum class Where { Outside, Contact, StepCallback, FrameCallback, AfterAStepWait };
    for (Where where : {Where::Outside, Where::Contact, Where::StepCallback, Where::FrameCallback,
                        Where::AfterAStepWait}) {
        SCOPED_TRACE(testing::Message() << "place " << static_cast<int>(where));
        // Declared before the harness so that it is destroyed after it; the engine is given its
        // address.
        Stage stage;
        vtest::Harness h(1, 0.04);  // two physics steps a frame
        h->addSystem(&stage);
        h.buildScene([](eng::Engine&) {});
        auto& hooks = h.make("Hooks").addComponent<Hooks>();
        h.frame();
        double startedAt = -1, resumedAt = -1;
        auto waiter = [&](eng::Engine& e, bool stepFirst) -> Sequence {
            // With `stepFirst`, the measured wait is made by code that a step wait has just
            // resumed, the case most likely to be resumed twice for one step.
            if (stepFirst) co_await eng::NextFixedStep{};
            startedAt = e.time().fixedTime();
            co_await eng::NextFixedStep{};
            resumedAt = e.time().fixedTime();
        };
        bool done = false;
        auto start = [&] {
            if (done) return;
            done = true;
            hooks.startSequence(waiter(h.engine(), where == Where::AfterAStepWait));
        };
        if (where == Where::Outside || where == Where::AfterAStepWait) start();
        // Called from the system's `fixedStep`, so the wait is made while a step is in progress,
        // and that step must not count.
        if (where == Where::Contact) stage.atStep = start;
        if (where == Where::StepCallback) hooks.atStep = start;
        if (where == Where::FrameCallback) hooks.atFrame = start;
        h.frames(3);
        ASSERT_GE(startedAt, 0.0);
        // Exactly one step: 0 would mean resuming in the step the wait was made in, and 0.04 a
        // skipped step. With two steps a frame, waiting for the frame's end instead of the step's
        // would show too.
        EXPECT_NEAR(resumedAt - startedAt, h->time().fixedDeltaTime(), 1e-6);
    }
}
