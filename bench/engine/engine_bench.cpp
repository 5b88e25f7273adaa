// Engine overhead per frame: 10,000 components with a frame callback and
// 10,000 sequences on timed waits, against a plain loop over 20,000
// std::function calls (one per callback and per sequence). Also counts heap allocations in the steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "platform/core/Core.hpp"

namespace {
std::atomic<long> gAllocs{0};
}

// GCC cannot see that this operator new pairs with free below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCount = 10000;
int gSink = 0;

struct Ticker : eng::Behaviour<Ticker> {
    int value = 0;
    void onUpdate() override { value += 1; }
    eng::Sequence pulse(double period) {
        for (;;) {
            co_await eng::WaitForSeconds{period};
            value += 2;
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
            // Game-like waits of 0.1 to 1 s (about 490 resumes a frame), or the busy
            // case of 1 to 10 frames (about 2,900 resumes a frame).
            double period = busyWaits ? (1 + i % 10) / 60.0 : (1 + i % 10) * 0.1;
            if (withSequences) t.startSequence(t.pulse(period));
        }
        for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);  // warm up pools
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World w(state.range(0) & 1, state.range(0) & 2, state.range(0) & 4);
    long allocsBefore = gAllocs.load();
    long frames = 0;
    for (auto _ : state) {
        w.engine.frame(1.0 / 60.0);
        ++frames;
    }
    long allocs = gAllocs.load() - allocsBefore;
    double items = ((state.range(0) & 1) ? kCount : 0) + ((state.range(0) & 2) ? kCount : 0);
    state.counters["ns_per_item"] = benchmark::Counter(
        items * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
// Bits: 1 sequences, 2 frame callbacks, 4 busy waits. 3 is the headline figure.
BENCHMARK(BM_EngineFrame)->Arg(3)->Arg(2)->Arg(1)->Arg(7)->Arg(5)->Unit(benchmark::kMicrosecond);

// The floor: one std::function call for each frame callback and each sequence.
void BM_StdFunctionFloor(benchmark::State& state) {
    std::vector<std::function<void()>> calls;
    std::vector<int> values(2 * kCount);
    for (int i = 0; i < 2 * kCount; ++i) calls.emplace_back([&values, i] { values[i] += 1; });
    for (auto _ : state) {
        for (auto& f : calls) f();
        benchmark::DoNotOptimize(values.data());
    }
    gSink += values[0];
    state.counters["ns_per_item"] = benchmark::Counter(
        2 * kCount * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StdFunctionFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
