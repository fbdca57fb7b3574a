// Preference store latency: one durable write (setInt on a file store) and one read (getInt).
// Goals: write <= 50 us, read <= 1 us, judged on the median of the repetitions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 64;  // about what a save holds: missions, weapons, settings
constexpr int kWritesPerScene = 4096;

// A file store in a fresh temp folder, holding kKeys keys; removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    log_.setEcho(false);
    prefs_ = engine::Prefs::open(dir_ / "prefs.sqlite", log_);
    for (int i = 0; i < kKeys; ++i) keys_.push_back("Mission" + std::to_string(i) + "Stars");
    for (const auto& key : keys_) prefs_->setInt(key, 1);
  }
  ~TempStore() {
    prefs_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  bool ok() const {
    return prefs_ && !prefs_->path().empty() && log_.count(engine::LogKind::Warning) == 0;
  }
  engine::Prefs& prefs() { return *prefs_; }
  const std::string& key(int n) const { return keys_[static_cast<std::size_t>(n % kKeys)]; }

 private:
  fs::path dir_;
  engine::Log log_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::vector<std::string> keys_;
};

void BM_PrefsDurableWrite(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("could not open a file store");
  int n = 0;
  for (auto _ : state) {
    store.prefs().setInt(store.key(n), n);
    if (++n % kWritesPerScene == 0) {
      // The engine checkpoints at scene loads, outside play; keep that out of the figure.
      state.PauseTiming();
      store.prefs().checkpoint();
      state.ResumeTiming();
    }
  }
  if (!store.ok()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_PrefsDurableWrite)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("could not open a file store");
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().getInt(store.key(n++)));
}
BENCHMARK(BM_PrefsRead)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
