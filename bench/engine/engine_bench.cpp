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
    explicit World(bool withSequences = true, bool withUpdates = true) {
        engine.registerScene(0, "Bench", [](eng::Engine&) {});
        engine.loadSceneNow(0);
        for (int i = 0; i < kCount; ++i) {
            auto& t = engine.createObject("T").addComponent<Ticker>();
            if (!withUpdates) t.setEnabled(false);
            // Periods spread over 1..10 frames so some sequences resume every frame.
            if (withSequences) t.startSequence(t.pulse((1 + i % 10) / 60.0));
        }
        for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);  // warm up pools
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World w(state.range(0) & 1, state.range(0) & 2);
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
// 3: both; 2: frame callbacks only; 1: sequences only.
BENCHMARK(BM_EngineFrame)->Arg(3)->Arg(2)->Arg(1)->Unit(benchmark::kMicrosecond);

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
