// Engine core costs: the frame loop per behaviour, template instantiation, object memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"

namespace {

// Live heap bytes (as malloc rounds them), so the memory of one scene object can be reported.
std::atomic<std::int64_t> gLive{0};

}  // namespace

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size)) {
    gLive += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) gLive -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

struct Empty : engine::Behaviour {
  void everyFrame() override {}
};

struct Idle : engine::Behaviour {};  // no per-frame hook: the frame loop never visits it

void BM_FramePerBehaviour(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.createObject("B").addComponent<Empty>();
  engine.step(1.0 / 60.0);
  for (auto _ : state) engine.step(1.0 / 60.0);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerBehaviour)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMicrosecond);

// An animal alarmed by every shot, the shot fired every frame: one delayed call each a frame.
struct Alarmed : engine::Behaviour {
  bool firing = false;
  void everyFrame() override {
    if (firing) invoke("Alarm", 1.0);
  }
  void Alarm() {}
  const engine::OperationTable& operations() const override {
    static const auto table = engine::Ops<Alarmed>().add("Alarm", &Alarmed::Alarm).table();
    return table;
  }
};

// Arg 0: firing off or on. With it on, a second of calls (about 12,000) is always pending.
void BM_FrameWithDelayedCalls(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  for (int i = 0; i < 200; ++i)
    engine.createObject("Animal").addComponent<Alarmed>().firing = state.range(0) != 0;
  for (int i = 0; i < 120; ++i) engine.step(1.0 / 60.0);
  for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithDelayedCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  for (int i = 0; i < state.range(0); ++i) engine.createObject("B").addComponent<Idle>();
  engine.step(1.0 / 60.0);
  for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  engine.templates().add("Bench/Fifty", [](engine::GameObject& root) {
    engine::Engine& e = root.engine();
    engine::GameObject* parent = &root;
    for (int i = 0; i < 49; ++i) {
      engine::GameObject& child = e.createObject("Part", i % 7 == 0 ? &root : parent);
      child.transform().localPosition = {static_cast<float>(i), 0, 0};
      if (i % 5 == 0) child.addComponent<Empty>();
      parent = &child;
    }
  });
  for (auto _ : state) {
    engine::GameObject& clone = engine.instantiate("Bench/Fifty");
    state.PauseTiming();
    engine.destroyNow(clone);
    engine.step(0.0);  // frees the destroyed objects
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_MemoryPerObject(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine engine;
    engine.log().setEcho(false);
    constexpr int kObjects = 10000;
    engine.createObject("Warm").addComponent<Empty>();
    const std::int64_t before = gLive.load();
    for (int i = 0; i < kObjects; ++i) engine.createObject("Animal").addComponent<Empty>();
    state.counters["bytes_per_object"] = static_cast<double>(gLive.load() - before) / kObjects;
    state.counters["sizeof_GameObject"] = sizeof(engine::GameObject);
  }
}
BENCHMARK(BM_MemoryPerObject)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
