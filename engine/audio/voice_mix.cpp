#include "engine/audio/voice_mix.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The sample after `index`: the first one again when looping, silence after the end.
float nextSample(const std::vector<float>& samples, std::size_t index, bool loop) {
  if (index + 1 < samples.size()) return samples[index + 1];
  return loop ? samples.front() : 0.0f;
}

void addVoice(MixVoice& voice, float gain, int outputRate, std::span<float> stereoOut) {
  const std::vector<float>& samples = voice.clip->samples();
  const auto size = static_cast<double>(samples.size());
  const double step = static_cast<double>(voice.clip->sampleRate()) / outputRate;
  for (std::size_t frame = 0; frame + 1 < stereoOut.size(); frame += 2) {
    if (voice.position >= size) {
      if (!voice.loop) break;
      voice.position = std::fmod(voice.position, size);
    }
    const auto index = static_cast<std::size_t>(voice.position);
    const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = samples[index];
    const float b = nextSample(samples, index, voice.loop);
    const float value = gain * (a + (b - a) * fraction);
    stereoOut[frame] += value;
    stereoOut[frame + 1] += value;
    voice.position += step;
  }
  if (!voice.loop && voice.position >= size) voice.ended = true;
}

}  // namespace

void mixVoices(std::span<MixVoice> voices, float masterVolume, int outputRate,
               std::span<float> stereoOut) {
  std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
  if (outputRate <= 0) return;
  for (MixVoice& voice : voices) {
    if (voice.ended || voice.paused) continue;
    if (!voice.clip || voice.clip->samples().empty()) {
      voice.ended = true;  // nothing to play, looping or not
      continue;
    }
    addVoice(voice, voice.volume * masterVolume, outputRate, stereoOut);
  }
  for (float& sample : stereoOut) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace engine
