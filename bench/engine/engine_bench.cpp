// Engine overhead per frame: 10,000 components with a frame callback and
// 10,000 sequences on timed waits, against a floor that does the same work by
// hand: a virtual call per frame callback, a deadline check of every waiting
// sequence each frame and a resume of each that is due (bare coroutines whose
// bodies do what the components' do). Both count their resumes, checks and
// heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCount.hpp"
#include "platform/core/Core.hpp"

namespace {

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUp = 2520;
constexpr int kCounted = 600;  // frames whose allocations are counted, after the timed ones
long gResumes = 0;

// Game-like waits of 0.1 to 1 s (about 490 resumes a frame), or the busy case of
// 1 to 10 frames (about 2,900 resumes a frame).
double periodOf(int i, bool busy) {
    return busy ? (1 + i % 10) / 60.0 : (1 + i % 10) * 0.1;
}

struct Ticker : eng::Behaviour<Ticker> {
    int value = 0;
    void onUpdate() override { value += 1; }
    eng::Sequence pulse(double period) {
        for (;;) {
            co_await eng::WaitForSeconds{period};
            value += 2;
            ++gResumes;
        }
    }
};

struct World {
    eng::Engine engine;
    World(bool withSequences, bool withUpdates, bool busyWaits) {
        engine.registerScene(0, "Bench", [](eng::Engine&) {});
        engine.loadSceneNow(0);
        for (int i = 0; i < kCount; ++i) {
            auto& t = engine.createObject("T").addComponent<Ticker>();
            if (!withUpdates) t.setEnabled(false);
            if (withSequences) t.startSequence(t.pulse(periodOf(i, busyWaits)));
        }
        // Warm up the pools through a whole cycle of the waits (2,520 frames is
        // when every period of 1 to 10 frames falls due at once).
        for (int i = 0; i < kWarmUp; ++i) engine.frame(kFrame);
    }
};

// The counters both cases report, per frame: resumes and checks over the timed
// loop, allocations over kCounted frames run after it (the clock has stopped,
// so nothing of the harness is in them).
void count(benchmark::State& state, long frames, long allocs, long resumes, long checks) {
    const double f = static_cast<double>(frames);
    const bool sequences = state.range(0) & 1, updates = state.range(0) & 2;
    const double items = (sequences ? kCount : 0) + (updates ? kCount : 0);
    state.counters["ns_per_item"] = benchmark::Counter(
        items * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / kCounted;
    state.counters["resumes_per_frame"] = static_cast<double>(resumes) / f;
    state.counters["checks_per_frame"] = static_cast<double>(checks) / f;
}

void BM_EngineFrame(benchmark::State& state) {
    World w(state.range(0) & 1, state.range(0) & 2, state.range(0) & 4);
    const long resumes0 = gResumes;
    long frames = 0;
    for (auto _ : state) {
        w.engine.frame(kFrame);
        ++frames;
    }
    // Every sequence waits on a timed wait, and the scheduler checks each one a frame.
    const long checks = (state.range(0) & 1) ? frames * kCount : 0;
    const long resumes = gResumes - resumes0, allocs0 = bench::allocationsSoFar().news;
    for (int i = 0; i < kCounted; ++i) w.engine.frame(kFrame);
    count(state, frames, bench::allocationsSoFar().news - allocs0, resumes, checks);
}
// Bits: 1 sequences, 2 frame callbacks, 4 busy waits. 3 is the headline figure, 7 the busy one.
BENCHMARK(BM_EngineFrame)->Arg(3)->Arg(7)->Arg(2)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// --- the floor ----------------------------------------------------------------------------

// A coroutine with nothing around it: started once, resumed by the loop below.
struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::abort(); }
    };
    std::coroutine_handle<promise_type> h;
};

struct FloorWorld;

// co_await: the sequence's deadline is now plus its wait.
struct Until {
    FloorWorld* w;
    int index;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

struct Updater {
    virtual ~Updater() = default;
    virtual void update() = 0;
};
// A component as big as the engine's Ticker. Its update is a real call, as the
// engine's are: the engine's list cannot see the component's code to inline it.
struct Counter final : Updater {
    int value = 0;
    char rest[sizeof(Ticker) - sizeof(Updater) - sizeof(int)];
    void update() override;
};
__attribute__((noinline)) void Counter::update() {
    value += 1;
}
// What a game keeps for each thing besides its behaviour (name, place,
// children): as big as the engine's scene object, made just before it.
struct Record {
    char bytes[sizeof(eng::GameObject)];
};

struct FloorWorld {
    double now = 0;
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<Updater*> updaters;
    std::vector<double> deadlines;
    std::vector<Bare> tasks;
    std::vector<int> due;
    long checks = 0;

    static Bare pulse(FloorWorld* w, int i, double period, int* value) {
        for (;;) {
            co_await Until{w, i, period};
            *value += 2;
            ++gResumes;
        }
    }

    FloorWorld(bool withSequences, bool withUpdates, bool busyWaits) {
        records.reserve(kCount);
        counters.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            records.push_back(std::make_unique<Record>());
            counters.push_back(std::make_unique<Counter>());
            if (withUpdates) updaters.push_back(counters.back().get());
        }
        if (withSequences) {
            deadlines.assign(kCount, 0);
            due.reserve(kCount);
            for (int i = 0; i < kCount; ++i) {
                tasks.push_back(pulse(this, i, periodOf(i, busyWaits), &counters[i]->value));
                tasks.back().h.resume();  // to its first wait
            }
        }
        for (int i = 0; i < kWarmUp; ++i) frame();
    }
    ~FloorWorld() {
        for (Bare& t : tasks) t.h.destroy();
    }

    void frame() {
        now += kFrame;
        for (Updater* u : updaters) u->update();
        due.clear();
        const double dueBy = now + 1e-6;
        const size_t n = deadlines.size();
        for (size_t i = 0; i < n; ++i)
            if (dueBy >= deadlines[i]) due.push_back(static_cast<int>(i));
        checks += static_cast<long>(n);
        for (int i : due) tasks[static_cast<size_t>(i)].h.resume();
    }
};

void Until::await_suspend(std::coroutine_handle<>) const noexcept {
    w->deadlines[static_cast<size_t>(index)] = w->now + seconds;
}

void BM_EngineFloor(benchmark::State& state) {
    FloorWorld w(state.range(0) & 1, state.range(0) & 2, state.range(0) & 4);
    const long resumes0 = gResumes, checks0 = w.checks;
    long frames = 0;
    for (auto _ : state) {
        w.frame();
        benchmark::ClobberMemory();
        ++frames;
    }
    const long resumes = gResumes - resumes0, checks = w.checks - checks0,
               allocs0 = bench::allocationsSoFar().news;
    for (int i = 0; i < kCounted; ++i) w.frame();
    count(state, frames, bench::allocationsSoFar().news - allocs0, resumes, checks);
}
BENCHMARK(BM_EngineFloor)->Arg(3)->Arg(7)->Arg(2)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
