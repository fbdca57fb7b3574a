/*
 * Mixes voices into one stereo buffer. mixVoices clears the buffer, has addVoice add each playing
 * voice on top, and clamps the finished sum. A voice's position and filter state live in its
 * MixVoice, so the next buffer goes on exactly where this one stopped.
 */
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
  const float left = gain * voice.gains.left;
  const float right = gain * voice.gains.right;
  const float lowPass = voice.gains.lowPass;
  float filtered = voice.filtered;
  const std::vector<float>& samples = voice.clip->samples();
  const auto size = static_cast<double>(samples.size());
  // Clip samples per output frame: a 24000 Hz clip on a 48000 Hz device moves 0.5 at a time.
  const double step = static_cast<double>(voice.clip->sampleRate()) / outputRate;
  for (std::size_t frame = 0; frame + 1 < stereoOut.size(); frame += 2) {
    if (voice.position >= size) {
      if (!voice.loop) break;
      // Wrapping keeps the fraction, so the loop stays in time: in a clip of 100 samples, position
      // 100.25 becomes 0.25.
      voice.position = std::fmod(voice.position, size);
    }
    const auto index = static_cast<std::size_t>(voice.position);
    const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = samples[index];
    const float b = nextSample(samples, index, voice.loop);
    const float value = a + (b - a) * fraction;
    // An open filter is skipped, not computed, so 2D voices play bit for bit as they are.
    filtered = lowPass >= 1.0f ? value : filtered + lowPass * (value - filtered);
    stereoOut[frame] += left * filtered;
    stereoOut[frame + 1] += right * filtered;
    voice.position += step;
  }
  voice.filtered = filtered;
  // Also catches a voice whose last step landed on the end just as the buffer filled up.
  if (!voice.loop && voice.position >= size) voice.ended = true;
}

}  // namespace

void mixVoices(std::span<MixVoice> voices, float masterVolume, int outputRate,
               std::span<float> stereoOut) {
  std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
  // Without a rate there is no step to compute; the buffer stays silent and the voices keep their
  // places.
  if (outputRate <= 0) return;
  for (MixVoice& voice : voices) {
    if (voice.ended || voice.paused) continue;
    if (!voice.clip || voice.clip->samples().empty()) {
      voice.ended = true;  // nothing to play, looping or not
      continue;
    }
    addVoice(voice, voice.volume * masterVolume, outputRate, stereoOut);
  }
  // Clamping waits for the full sum, so a loud voice can still be offset by one of opposite sign;
  // 0.8 and 0.7 add up to 1.5 and come out as 1.
  for (float& sample : stereoOut) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace engine
