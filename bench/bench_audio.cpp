// Positional audio with 200 playing 3D sources, the two halves of the work:
//   - the main thread's frame: every source's position to the mixer, then every voice's gains
//     and low-pass figure worked out and handed over in one batch. Goal <= 0.1 ms.
//   - the audio callback: mixing one 1,024-frame buffer at 48 kHz (21.3 ms of sound). Goal
//     <= 10 % of one core, reported as the counter "core" (time per buffer / buffer length).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_mix.h"

namespace {

constexpr int kSources = 200;
constexpr int kRate = 48000;
constexpr std::size_t kBufferFrames = 1024;

engine::Vec3 placeOf(int i, double t) {
  const double angle = i * 0.7 + t;
  const double distance = 3.0 + (i % 50) * 4.0;
  return {static_cast<float>(distance * std::cos(angle)), 0.0f,
          static_cast<float>(distance * std::sin(angle))};
}

void mainThreadFrame(benchmark::State& state) {
  engine::AudioMixer mixer;  // the silent backend stores the batch as a device backend would
  const auto clip = engine::makeTone("hum", 220.0f, 1.0, 0.5f, kRate);
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < kSources; ++i)
    voices.push_back(mixer.startVoice(clip, {1.0f, true, {true, placeOf(i, 0.0), 2.0f, 300.0f}}));
  double t = 0.0;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    mixer.setListener(
        {{0.0f, 1.7f, 0.0f}, {std::sin(t), 0.0, std::cos(t)}, {std::cos(t), 0.0, -std::sin(t)}});
    for (int i = 0; i < kSources; ++i)
      mixer.setVoicePosition(voices[static_cast<std::size_t>(i)], placeOf(i, t));
    mixer.endFrame();
  }
}
BENCHMARK(mainThreadFrame)->Unit(benchmark::kMicrosecond);

void audioCallback(benchmark::State& state) {
  const auto clip = engine::makeTone("hum", 220.0f, 1.0, 0.5f, kRate);
  std::vector<engine::MixVoice> voices(kSources);
  const engine::ListenerPose ears;
  for (int i = 0; i < kSources; ++i) {
    engine::MixVoice& v = voices[static_cast<std::size_t>(i)];
    v.id = static_cast<engine::VoiceId>(i + 1);
    v.clip = clip;
    v.loop = true;
    v.position = i * 37.0;
    v.gains = engine::spatialGains(ears, {true, placeOf(i, 0.0), 2.0f, 300.0f}, kRate);
  }
  std::vector<float> out(kBufferFrames * 2);
  for (auto _ : state) {
    engine::mixVoices(voices, 1.0f, kRate, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Share of one core: seconds mixing per second of sound.
  state.counters["core"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBufferFrames / kRate,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(audioCallback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
