// Sound props switched by the saved audio settings: the classic music switch "Music" (1 play,
// 2 stop) and the sound-effects switch "FX" (1 on).
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

// With "Music" 1 it keeps the music going on its object's audio source: whenever the source's
// own clip is not playing, `bgmusicaud` plays once as a one-shot and the own clip starts again.
// "Music" 2 stops the source; any other value leaves it alone.
class bgmusic : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::AudioClip> bgmusicaud;
  float clipLength = 0.0f;  // read by nothing

  void everyFrame() override;
};

// Enables `source` when "FX" is 1, disables it otherwise (also when "FX" was never saved).
class waterSound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> source;

  void beforeFirstFrame() override;
};
