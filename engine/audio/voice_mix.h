// Mixing voices into a stereo buffer: the arithmetic of a device backend, kept free of any
// device so it is tested on its own. A device backend keeps its voices as MixVoice and calls
// mixVoices from its audio callback.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

struct MixVoice {
  VoiceId id = 0;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;
  bool paused = false;    // holds its place, adds nothing
  double position = 0.0;  // in the clip's own samples
  bool ended = false;     // played to its end without looping; adds nothing from then on
  VoiceGains gains;       // per channel and low-pass; the defaults leave the sound as it is
  float filtered = 0.0f;  // the low-pass's last output
};

// Overwrites `stereoOut` (interleaved left/right frames at `outputRate`) with the sum of the
// voices that are neither paused nor ended, each at volume x masterVolume x its channel gains,
// resampled from the clip's rate by linear interpolation and low-passed by its gains' figure;
// the sum is clamped to -1..1. Advances every voice it
// plays and marks the ones that reach their end.
void mixVoices(std::span<MixVoice> voices, float masterVolume, int outputRate,
               std::span<float> stereoOut);

}  // namespace engine
