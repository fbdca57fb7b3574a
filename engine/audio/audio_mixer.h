// AudioMixer: the audio service. It holds the master volume (0..1) and hands voices to an
// AudioBackend, the one place that makes sound. SilentAudioBackend, the default, makes none
// and records what it was asked, for headless runs and tests; a device backend comes later.
//
//   auto& mixer = engine.provide(std::make_unique<engine::AudioMixer>());
//   mixer.setMasterVolume(0.0f);   // clamped to 0..1
//
// AudioSource behaviours start and stop voices through the mixer; game code talks to sources
// and to the master volume only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceSettings {
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;
};

// What makes sound. The mixer calls it only with voices it started and has not stopped.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                          VoiceSettings settings) = 0;
  virtual void stopVoice(VoiceId voice) = 0;
  virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void setVoiceLooping(VoiceId voice, bool loop) = 0;
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
  virtual void setMasterVolume(float volume) = 0;
};

class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    bool paused = false;
  };

  void startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                  VoiceSettings settings) override;
  void stopVoice(VoiceId voice) override { voices_.erase(voice); }
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoiceLooping(VoiceId voice, bool loop) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setMasterVolume(float volume) override { masterVolume_ = volume; }

  const std::map<VoiceId, Voice>& voices() const { return voices_; }  // sounding now
  const Voice* voice(VoiceId id) const;
  float masterVolume() const { return masterVolume_; }
  int startedCount() const { return startedCount_; }  // voices started so far

 private:
  std::map<VoiceId, Voice> voices_;
  float masterVolume_ = 1.0f;
  int startedCount_ = 0;
};

class AudioMixer {
 public:
  explicit AudioMixer(
      std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>());
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();  // stops the voices still sounding

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);  // clamped to 0..1; NaN counts as 0

  AudioBackend& backend() { return *backend_; }

  // Voices: ids the mixer does not know (already stopped, or from a replaced mixer) are ignored.
  VoiceId startVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
  void stopVoice(VoiceId voice);
  void setVoiceVolume(VoiceId voice, float volume);
  void setVoiceLooping(VoiceId voice, bool loop);
  void setVoicePaused(VoiceId voice, bool paused);
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::set<VoiceId> voices_;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1.0f;
};

// Clamps a volume to 0..1; NaN counts as 0, so a bad value can only silence.
float clampVolume(float volume);

}  // namespace engine
