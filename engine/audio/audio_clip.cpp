/*
 * Generates sounds by formula. Each generator sizes its buffer with sampleCount, fills it from the
 * sample index and hands it to finish, which fades the ends and wraps the samples in a shared,
 * immutable clip. A non-positive rate gives an empty buffer, so the loops never run and the
 * AudioClip constructor is what throws.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

constexpr double kFadeSeconds = 0.005;

std::size_t sampleCount(double seconds, int sampleRate) {
  // The negated comparison also turns NaN seconds into an empty sound.
  if (!(seconds > 0.0) || sampleRate <= 0) return 0;  // a bad rate is refused by AudioClip
  return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

// Linear ramps at both ends, at most half the sound each.
void fadeEnds(std::vector<float>& samples, int sampleRate) {
  // At 22050 Hz the fade is 110.25 samples, cut to 110; a 100-sample sound gets two ramps of 50,
  // so they never overlap.
  const std::size_t ramp =
      std::min(samples.size() / 2, static_cast<std::size_t>(kFadeSeconds * sampleRate));
  for (std::size_t i = 0; i < ramp; ++i) {
    // The gain starts at 0, so the outermost sample at either end is exactly silent.
    const float gain = static_cast<float>(i) / static_cast<float>(ramp);
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

std::shared_ptr<const AudioClip> finish(std::string name, int sampleRate,
                                        std::vector<float> samples) {
  fadeEnds(samples, sampleRate);
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

// xorshift32: small, fast and the same on every platform, unlike the standard distributions.
float nextNoise(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The state is never 0, so dividing by 2^31 gives just above 0 up to 2, shifted here to -1..1.
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  // Uses name_ because the parameter has already been moved from. length() divides by the rate and
  // relies on this check.
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip " + name_ + ": sample rate must be positive");
}

double AudioClip::length() const {
  return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_);
}

std::shared_ptr<const AudioClip> makeTone(std::string name, float frequency, double seconds,
                                          float amplitude, int sampleRate) {
  std::vector<float> samples(sampleCount(seconds, sampleRate));
  const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The phase comes from the index in double precision rather than a running sum, so rounding
    // does not build up over a long tone.
    samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
  }
  return finish(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> makeNoiseBurst(std::string name, double seconds,
                                                float decayPerSecond, std::uint32_t seed,
                                                float amplitude, int sampleRate) {
  std::vector<float> samples(sampleCount(seconds, sampleRate));
  std::uint32_t state = seed == 0 ? 0x9e3779b9u : seed;  // xorshift never leaves 0
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const float envelope = static_cast<float>(std::exp(-decayPerSecond * t));
    samples[i] = amplitude * envelope * nextNoise(state);
  }
  return finish(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> makeChirp(std::string name, float startFrequency,
                                           float endFrequency, double seconds, float amplitude,
                                           int sampleRate) {
  std::vector<float> samples(sampleCount(seconds, sampleRate));
  // Change in Hz per second; the empty test avoids dividing by zero seconds. From 1000 to 2000 Hz
  // in 0.5 s it is 2000, so at t = 0.25 the phase is 250 + 62.5 = 312.5 cycles.
  const double sweep = samples.empty() ? 0.0 : (endFrequency - startFrequency) / seconds;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The phase is the integral of the frequency, so the sweep has no jumps.
    const double phase = 2.0 * std::numbers::pi * (startFrequency * t + 0.5 * sweep * t * t);
    samples[i] = amplitude * static_cast<float>(std::sin(phase));
  }
  return finish(std::move(name), sampleRate, std::move(samples));
}

}  // namespace engine
