#include "engine/audio/audio_mixer.h"

namespace engine {

float clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

// --- SilentAudioBackend ------------------------------------------------------------

void SilentAudioBackend::startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                    VoiceSettings settings) {
  voices_[voice] = Voice{std::move(clip), settings, false};
  ++startedCount_;
}

void SilentAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.volume = volume;
}

void SilentAudioBackend::setVoiceLooping(VoiceId voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.loop = loop;
}

void SilentAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

const SilentAudioBackend::Voice* SilentAudioBackend::voice(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

// --- AudioMixer ---------------------------------------------------------------------

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  backend_->setMasterVolume(masterVolume_);
}

AudioMixer::~AudioMixer() {
  for (VoiceId voice : voices_) backend_->stopVoice(voice);
}

void AudioMixer::setMasterVolume(float volume) {
  masterVolume_ = clampVolume(volume);
  backend_->setMasterVolume(masterVolume_);
}

VoiceId AudioMixer::startVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings) {
  const VoiceId voice = nextVoice_++;
  settings.volume = clampVolume(settings.volume);
  voices_.insert(voice);
  backend_->startVoice(voice, std::move(clip), settings);
  return voice;
}

void AudioMixer::stopVoice(VoiceId voice) {
  if (voices_.erase(voice) > 0) backend_->stopVoice(voice);
}

void AudioMixer::setVoiceVolume(VoiceId voice, float volume) {
  if (voices_.contains(voice)) backend_->setVoiceVolume(voice, clampVolume(volume));
}

void AudioMixer::setVoiceLooping(VoiceId voice, bool loop) {
  if (voices_.contains(voice)) backend_->setVoiceLooping(voice, loop);
}

void AudioMixer::setVoicePaused(VoiceId voice, bool paused) {
  if (voices_.contains(voice)) backend_->setVoicePaused(voice, paused);
}

}  // namespace engine
