#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <string>

#include "engine/core/error.h"

namespace engine {
namespace {

// --- Building blocks: sample vectors at the default rate -------------------------------------

using Samples = std::vector<float>;

Samples tone(float frequency, double seconds, float amplitude = 0.5f) {
  return makeTone("", frequency, seconds, amplitude)->samples();
}

Samples noise(double seconds, float decayPerSecond, std::uint32_t seed, float amplitude = 0.5f) {
  return makeNoiseBurst("", seconds, decayPerSecond, seed, amplitude)->samples();
}

Samples chirp(float from, float to, double seconds, float amplitude = 0.5f) {
  return makeChirp("", from, to, seconds, amplitude)->samples();
}

Samples silence(double seconds) {
  return Samples(static_cast<std::size_t>(std::llround(seconds * kDefaultSampleRate)), 0.0f);
}

// Sounding together: the sum, as long as the longest part.
Samples mix(std::initializer_list<Samples> parts) {
  std::size_t length = 0;
  for (const Samples& part : parts) length = std::max(length, part.size());
  Samples sum(length, 0.0f);
  for (const Samples& part : parts)
    for (std::size_t i = 0; i < part.size(); ++i) sum[i] += part[i];
  return sum;
}

// One after the other.
Samples sequence(std::initializer_list<Samples> parts) {
  Samples all;
  for (const Samples& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Multiplies each sample by envelope(t), t running 0..1 over the sound.
Samples shaped(Samples samples, const std::function<float(double)>& envelope) {
  const double last = std::max<double>(1.0, static_cast<double>(samples.size()) - 1.0);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] *= envelope(static_cast<double>(i) / last);
  return samples;
}

// A voiced sweep: the fundamental and its overtones, each at its own amplitude.
Samples voiced(float from, float to, double seconds, std::initializer_list<float> overtones) {
  Samples sum;
  float harmonic = 1.0f;
  for (float amplitude : overtones) {
    sum = mix({sum, chirp(from * harmonic, to * harmonic, seconds, amplitude)});
    harmonic += 1.0f;
  }
  return sum;
}

// Equal temperament, counted in semitones from A4.
float note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

Samples notes(std::initializer_list<int> semitones, double seconds, float amplitude) {
  Samples all;
  for (int n : semitones) {
    const Samples one = tone(note(n), seconds, amplitude);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

float swell(double t) { return static_cast<float>(std::pow(std::sin(std::numbers::pi * t), 0.6)); }
float dying(double t, double rate) { return static_cast<float>(std::exp(-rate * t)); }

// --- The sounds -----------------------------------------------------------------------------

Samples shot() {
  Samples crack = noise(0.7, 7.0f, 11, 0.6f);
  Samples boom = shaped(chirp(120.0f, 45.0f, 0.4, 0.6f), [](double t) { return dying(t, 6.0); });
  return mix({crack, boom});
}

Samples metalClick(std::uint32_t seed) {
  return mix({noise(0.035, 120.0f, seed, 0.5f), tone(2300.0f, 0.03, 0.25f)});
}

Samples reload() {
  Samples slide = mix({noise(0.14, 18.0f, 5, 0.25f), chirp(500.0f, 900.0f, 0.14, 0.1f)});
  return sequence({metalClick(3), silence(0.2), slide, silence(0.12), metalClick(4)});
}

Samples click() { return mix({tone(1800.0f, 0.025, 0.5f), noise(0.02, 150.0f, 9, 0.3f)}); }

Samples tick() { return tone(1000.0f, 0.06, 0.5f); }

Samples jingleClear() {  // C5 E5 G5, then C6 held
  return sequence({notes({3, 7, 10}, 0.12, 0.5f), tone(note(15), 0.4, 0.5f)});
}

Samples jingleFail() {  // G4 F#4 F4, sinking to C4
  return sequence({notes({-2, -3, -4}, 0.2, 0.5f), chirp(note(-5), note(-9), 0.6, 0.5f)});
}

// Two bars in A minor over a four-chord bass. Every part lasts a whole number of samples and
// the tones fade at both ends, so the loop point has no click.
Samples menuMusic() {
  Samples melody = notes({0, 3, 7, 5, 3, 0, -2, 0, 3, 5, 7, 10, 7, 5, 3, 5}, 0.2, 0.3f);
  Samples bass = notes({-24, -28, -21, -26}, 0.8, 0.3f);
  Samples fifth = notes({-17, -21, -14, -19}, 0.8, 0.12f);
  return mix({melody, bass, fifth});
}

Samples stagCall() {  // a long bellow that rises a little and sinks
  Samples bellow = voiced(150.0f, 105.0f, 1.5, {1.0f, 0.7f, 0.45f, 0.25f});
  Samples breath = noise(1.5, 0.8f, 21, 0.15f);
  return shaped(mix({bellow, breath}), swell);
}

Samples lionRoar() {  // a falling growl with a rasp, swelling and dying
  Samples growl = voiced(140.0f, 70.0f, 2.2, {1.0f, 0.7f, 0.5f, 0.35f, 0.2f});
  Samples rasp = noise(2.2, 0.5f, 33, 0.35f);
  return shaped(mix({growl, rasp}), [](double t) {
    const double flutter = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * 60.0 * t);
    return swell(t) * static_cast<float>(flutter);
  });
}

Samples birdCall() {  // two rising chirps and a falling one
  return sequence({chirp(2800.0f, 4200.0f, 0.08, 0.4f), silence(0.04),
                   chirp(3000.0f, 4400.0f, 0.08, 0.4f), silence(0.05),
                   chirp(4200.0f, 2600.0f, 0.18, 0.4f)});
}

// Sums can overshoot; each sound is scaled to its own peak so none of them clips.
std::shared_ptr<const AudioClip> finished(std::string name, Samples samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f)
    for (float& s : samples) s *= peak / loudest;
  return std::make_shared<const AudioClip>(std::move(name), kDefaultSampleRate, std::move(samples));
}

using Bank = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

Bank buildBank() {
  struct Recipe {
    const char* name;
    Samples (*build)();
    float peak;
  };
  const Recipe recipes[] = {
      {"shot", shot, 0.9f},
      {"reload", reload, 0.6f},
      {"click", click, 0.5f},
      {"tick", tick, 0.5f},
      {"jingle_clear", jingleClear, 0.6f},
      {"jingle_fail", jingleFail, 0.6f},
      {"menu_music", menuMusic, 0.5f},
      {"stag_call", stagCall, 0.8f},
      {"lion_roar", lionRoar, 0.9f},
      {"bird_call", birdCall, 0.5f},
  };
  Bank bank;
  for (const Recipe& r : recipes) bank.emplace(r.name, finished(r.name, r.build(), r.peak));
  return bank;
}

const Bank& bank() {
  static const Bank built = buildBank();  // thread-safe, on first use
  return built;
}

}  // namespace

std::shared_ptr<const AudioClip> sharedSoundClip(std::string_view name) {
  auto it = bank().find(name);
  if (it == bank().end()) missing("sound", name);
  return it->second;
}

const AudioClip& soundClip(std::string_view name) { return *sharedSoundClip(name); }

std::vector<std::string_view> soundNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, clip] : bank()) names.push_back(name);
  return names;
}

}  // namespace engine
