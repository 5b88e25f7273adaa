#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace eng {

class Component;
class Scheduler;
struct SeqState;

// A coroutine that runs over frames: co_await one of the waits below.
// Started through Component::startSequence, which runs it to its first wait.
class Sequence {
public:
    struct promise_type {
        SeqState* state = nullptr;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        // Frames come from size-class pools, so starting sequences in a running
        // level does not go to the heap once the pools are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_{};
};

// Identifies one started sequence; stays safe after the sequence ends.
class SequenceHandle {
public:
    SequenceHandle() = default;
    // Running, or waiting: not finished and not stopped.
    bool running() const;
    explicit operator bool() const { return running(); }
    void stop();

    // co_await handle: resumes when that sequence finishes.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    SequenceHandle(Scheduler* s, uint32_t index, uint32_t gen) : sched_(s), index_(index), gen_(gen) {}
    Scheduler* sched_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

enum class WaitKind : uint8_t { None, ScaledTime, RealTime, NextFrame, FixedStep, Sequence };

// Seconds of scaled time (stops while the time scale is 0).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time (goes on while the game is frozen).
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// The next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// After the next physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct SeqState {
    Sequence::Handle h{};
    Scheduler* sched = nullptr;
    Component* owner = nullptr;
    SeqState* ownerPrev = nullptr;  // the owner's other sequences
    SeqState* ownerNext = nullptr;
    uint32_t index = 0;
    uint32_t gen = 1;
    int running = 0;          // nesting depth of resumes currently inside its body
    bool inUse = false;
    bool done = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    uint64_t waitSerial = 0;
    std::vector<std::pair<SeqState*, uint32_t>> awaiters;  // (state, gen) waiting for this one to end
};

// Runs sequences: keeps their states in a pool and the waits in order of waiting.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Clock readings the timed waits use; the engine sets them each frame.
    void setClocks(double scaledTime, double realTime, uint64_t frame) {
        scaledNow_ = scaledTime;
        realNow_ = realTime;
        frame_ = frame;
        frameFirstSerial_ = serial_ + 1;
    }

    SequenceHandle start(Component* owner, Sequence seq);
    void stop(SequenceHandle& h);
    void stopAllOf(Component* owner);

    // Resume every sequence whose frame-side wait (timed, next frame) is over.
    void resumeFrameWaits();
    // A physics step begins: waits for the next step made from here on (in step
    // callbacks, in contact callbacks) wait for a later one.
    void beginFixedStep() { fixedFirstSerial_ = serial_ + 1; }
    // Resume the sequences that were waiting for the physics step that just ran.
    void resumeFixedStepWaits();

    size_t liveCount() const { return live_; }

    // Used by the awaitables.
    void waitTimed(SeqState* s, WaitKind kind, double seconds);
    void waitNextFrame(SeqState* s);
    void waitFixedStep(SeqState* s);
    void waitSequence(SeqState* s, uint32_t targetIndex, uint32_t targetGen);
    bool isRunning(uint32_t index, uint32_t gen) const;
    void stopByIndex(uint32_t index, uint32_t gen);

private:
    // Serials are unique per wait, so they identify it without the state's generation.
    struct Waiter {
        double deadline;
        SeqState* state;
        uint64_t serial;
        WaitKind kind;
    };

    SeqState* allocState();
    void run(SeqState* s);
    void finish(SeqState* s);
    void destroyState(SeqState* s);
    bool valid(const Waiter& w) const {
        return w.state->inUse && w.state->waitSerial == w.serial && !w.state->done;
    }

    std::vector<SeqState*> states_;
    std::vector<uint32_t> free_;
    std::vector<Waiter> frameWaits_;
    std::vector<Waiter> fixedWaits_;
    std::vector<Waiter> due_;
    std::vector<SeqState*> finishedAwaiters_;
    uint64_t serial_ = 0;
    size_t live_ = 0;
    double scaledNow_ = 0;
    double realNow_ = 0;
    uint64_t frame_ = 0;
    uint64_t frameFirstSerial_ = 1;  // waits from this serial on were made this frame
    uint64_t fixedFirstSerial_ = 1;  // waits from this serial on were made in this physics step
};

}  // namespace eng
