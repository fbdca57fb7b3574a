// SdlAudioBackend: the backend that makes sound, on the default SDL audio device. The app
// hands it to the AudioMixer when it runs with a window; headless runs keep the silent one.
//
//   std::unique_ptr<engine::AudioBackend> backend = engine::SdlAudioBackend::open(log);
//   if (!backend) backend = std::make_unique<engine::SilentAudioBackend>();
//   engine.provide(std::make_unique<engine::AudioMixer>(std::move(backend)));
//
// The mixer calls it on the main thread; SDL's audio thread mixes the voices (voice_mix.h).
// One mutex hands voices between the two; clips are only ever freed on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_mix.h"
#include "engine/core/log.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // The default device, playing; nullptr with a warning in the log when none can be opened.
  static std::unique_ptr<SdlAudioBackend> open(Log& log);
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
  ~SdlAudioBackend() override;  // closes the device, which stops the audio thread first

  void startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                  VoiceSettings settings) override;
  void stopVoice(VoiceId voice) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoiceLooping(VoiceId voice, bool loop) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setMasterVolume(float volume) override;
  void setVoiceGains(std::span<const VoiceGainsUpdate> updates) override;

  int sampleRate() const override { return sampleRate_; }  // of the device
  // As the device was opened: SDL_AudioFormat, channels, bytes a callback fills.
  struct Obtained {
    std::uint16_t format = 0;
    int channels = 0;
    int bufferBytes = 0;
  };
  const Obtained& obtained() const { return obtained_; }
  std::size_t voiceCount();  // started, not stopped, not yet ended

 private:
  SdlAudioBackend() = default;
  static void audioCallback(void* self, std::uint8_t* stream, int bytes);
  MixVoice* find(VoiceId voice);  // with mutex_ held

  std::mutex mutex_;  // guards voices_ and masterVolume_
  std::vector<MixVoice> voices_;
  float masterVolume_ = 1.0f;

  bool audioStarted_ = false;  // this backend initialised SDL's audio subsystem
  std::uint32_t device_ = 0;   // SDL_AudioDeviceID; 0 is none
  int sampleRate_ = 0;
  Obtained obtained_;
};

}  // namespace engine
