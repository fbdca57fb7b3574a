// AudioClip: a mono sound held as samples in -1..1, and a small generator for the procedural
// sounds the game ships instead of recordings (tones, noise bursts, chirps).
//
//   auto shot = engine::makeNoiseBurst("shot", 0.4, 12.0f, /*seed=*/7);
//   auto beep = engine::makeTone("click", 880.0f, 0.05);
//   source.playOneShot(shot);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kDefaultSampleRate = 22050;

class AudioClip {
 public:
  // Throws std::invalid_argument when sampleRate is not positive.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  double length() const;  // seconds

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

// The generators give `seconds` of sound (none when not positive) peaking at `amplitude`, with
// a few milliseconds of fade at both ends so a sound never starts or stops with a click.
std::shared_ptr<const AudioClip> makeTone(std::string name, float frequency, double seconds,
                                          float amplitude = 0.5f,
                                          int sampleRate = kDefaultSampleRate);
// White noise dying away by e^(-decayPerSecond x t); the same seed gives the same sound.
std::shared_ptr<const AudioClip> makeNoiseBurst(std::string name, double seconds,
                                                float decayPerSecond, std::uint32_t seed,
                                                float amplitude = 0.5f,
                                                int sampleRate = kDefaultSampleRate);
// A sine sweeping linearly from startFrequency to endFrequency (a bird call, a whistle).
std::shared_ptr<const AudioClip> makeChirp(std::string name, float startFrequency,
                                           float endFrequency, double seconds,
                                           float amplitude = 0.5f,
                                           int sampleRate = kDefaultSampleRate);

}  // namespace engine
