// AudioMixer: the audio service. It holds the master volume (0..1) and hands voices to an
// AudioBackend, the one place that makes sound. SilentAudioBackend, the default, makes none
// and records what it was asked, for headless runs and tests; a device backend comes later.
//
//   auto& mixer = engine.provide(std::make_unique<engine::AudioMixer>());
//   mixer.setMasterVolume(0.0f);   // clamped to 0..1
//
// AudioSource behaviours start and stop voices through the mixer; game code talks to sources
// and to the master volume only.
//
// Positional voices: the mixer holds the listener's pose (the camera's, set every frame) and
// each spatial voice's place. Once a frame, on the main thread, it works out every spatial
// voice's channel gains and low-pass figure and hands them to the backend in one batch, so the
// audio thread only multiplies and adds. Voices that are not spatial (UI, music) play centred
// at full gain, as before positional sound existed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/module.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice

// The rate device voices are mixed at when a device does not say otherwise.
inline constexpr int kMixRate = 48000;

struct ListenerPose {
  Vec3 position{0.0f};
  Vec3 forward = kForward;  // unit length
  Vec3 right = kRight;      // unit length
};

// Where a voice sounds from. Not spatial: centred and unattenuated.
struct Placement {
  bool spatial = false;
  Vec3 position{0.0f};
  float minDistance = 1.0f;    // full volume up to here
  float maxDistance = 100.0f;  // silent from here on
};

// What the audio thread applies to a voice: a gain per channel (with the distance roll-off) and
// the coefficient of a one-pole low-pass, y += lowPass x (x - y); 1 lets everything through.
struct VoiceGains {
  float left = 1.0f;
  float right = 1.0f;
  float lowPass = 1.0f;
};

struct VoiceGainsUpdate {
  std::uint32_t voice = 0;
  VoiceGains gains;
};

// Distance gain: 1 inside minDistance, then the inverse roll-off minDistance / d, tapered so it
// reaches 0 exactly at maxDistance; 0 beyond.
float distanceGain(float distance, float minDistance, float maxDistance);
// The gains of a voice at `placement` heard from `listener`: equal-power panning by the side the
// sound comes from (behind counts by its side too), the distance gain, and a low-pass whose
// cut-off falls from open at minDistance to about 2 kHz at maxDistance.
VoiceGains spatialGains(const ListenerPose& listener, const Placement& placement, int sampleRate);

struct VoiceSettings {
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;
  Placement placement;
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
  // Ids the backend no longer plays are skipped.
  virtual void setVoiceGains(std::span<const VoiceGainsUpdate> updates) = 0;
  virtual int sampleRate() const { return kMixRate; }  // frames per second it mixes at
};

class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    bool paused = false;
    VoiceGains gains;
  };

  void startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                  VoiceSettings settings) override;
  void stopVoice(VoiceId voice) override { voices_.erase(voice); }
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoiceLooping(VoiceId voice, bool loop) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setMasterVolume(float volume) override { masterVolume_ = volume; }
  void setVoiceGains(std::span<const VoiceGainsUpdate> updates) override;

  const std::map<VoiceId, Voice>& voices() const { return voices_; }  // sounding now
  const Voice* voice(VoiceId id) const;
  float masterVolume() const { return masterVolume_; }
  int startedCount() const { return startedCount_; }  // voices started so far

 private:
  std::map<VoiceId, Voice> voices_;
  float masterVolume_ = 1.0f;
  int startedCount_ = 0;
};

class AudioMixer : public Module {
 public:
  explicit AudioMixer(
      std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>());
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer() override;  // stops the voices still sounding

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);  // clamped to 0..1; NaN counts as 0

  AudioBackend& backend() { return *backend_; }
  int sampleRate() const { return backend_->sampleRate(); }

  // Voices: ids the mixer does not know (already stopped, or from a replaced mixer) are ignored.
  VoiceId startVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
  void stopVoice(VoiceId voice);
  void setVoiceVolume(VoiceId voice, float volume);
  void setVoiceLooping(VoiceId voice, bool loop);
  void setVoicePaused(VoiceId voice, bool paused);
  std::size_t voiceCount() const { return voices_.size(); }

  // Positional sound. A voice's gains follow at the end of the frame (or at once on start).
  const ListenerPose& listener() const { return listener_; }
  void setListener(const ListenerPose& pose) { listener_ = pose; }
  void setVoicePosition(VoiceId voice, Vec3 position);
  void updateGains();  // the spatial voices' gains to the backend, in one batch
  void endFrame() override { updateGains(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::map<VoiceId, Placement> voices_;
  std::vector<VoiceGainsUpdate> updates_;  // kept to spare an allocation every frame
  ListenerPose listener_;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1.0f;
};

// Clamps a volume to 0..1; NaN counts as 0, so a bad value can only silence.
float clampVolume(float volume);

}  // namespace engine
