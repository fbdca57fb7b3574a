/*
 * Works out how loud, how far to the side and how muffled each voice sounds, and tracks which
 * voices are live. AudioMixer hands out ids, clamps volumes and forwards a voice call to the
 * backend only while the id is in voices_. Moving the listener or a voice just stores the new
 * pose; updateGains, run from endFrame, turns the poses into gains and sends them together.
 * SilentAudioBackend stores what it receives so that it can be inspected.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kFarCutoffHz = 2000.0f;
constexpr float kNearCutoffHz = 20000.0f;
constexpr float kCentredBelow = 1e-4f;  // metres: a sound at the listener's ear is centred

// The one-pole coefficient for a cut-off, 1 when the cut-off is past what the rate carries.
float lowPassFor(float cutoffHz, int sampleRate) {
  // At 22050 Hz half the rate is 11025, so a 20000 Hz cut-off leaves the filter open; at 48000 Hz
  // the same cut-off gives about 0.93.
  if (sampleRate <= 0 || cutoffHz >= 0.5f * static_cast<float>(sampleRate)) return 1.0f;
  return 1.0f -
         std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
}

}  // namespace

float distanceGain(float distance, float minDistance, float maxDistance) {
  // Without this floor a minDistance of 0 would make near / distance 0 and silence the voice
  // everywhere but at the listener.
  const float near = std::max(minDistance, 1e-3f);
  if (!(distance > near)) return 1.0f;  // NaN counts as near: a bad figure is never silent
  // Past this test maxDistance is greater than near, so the taper below cannot divide by zero.
  // When maxDistance is not above near, the gain drops straight from 1 to 0.
  if (distance >= maxDistance) return 0.0f;
  const float taper = (maxDistance - distance) / (maxDistance - near);
  // With distances 2 and 300, a sound 20 m away gets 0.1 x 280 / 298, about 0.094.
  return near / distance * taper;
}

VoiceGains spatialGains(const ListenerPose& listener, const Placement& placement, int sampleRate) {
  if (!placement.spatial) return {};
  const Vec3 offset = placement.position - listener.position;
  const float distance = glm::length(offset);
  const float gain = distanceGain(distance, placement.minDistance, placement.maxDistance);
  // Pan -1 (left) .. 1 (right): the sine of the angle off straight ahead.
  const float pan = distance > kCentredBelow
                        ? std::clamp(glm::dot(offset / distance, listener.right), -1.0f, 1.0f)
                        : 0.0f;
  // Maps pan to 0..pi/2, where cos² + sin² = 1 keeps the total power steady across the sweep. Pan
  // 0 gives about 0.707 on each side, pan 1 gives left 0 and right 1.
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  VoiceGains gains{gain * std::cos(angle), gain * std::sin(angle), 1.0f};
  // The second condition keeps the division for t off zero or negative ranges; otherwise the
  // filter stays open at 1.
  if (distance > placement.minDistance && placement.maxDistance > placement.minDistance) {
    // Halfway between the two distances t is 0.5 and the cut-off 20000 x 0.1^0.5, about 6325 Hz.
    // Beyond maxDistance t stays at 1.
    const float t = std::min(
        1.0f, (distance - placement.minDistance) / (placement.maxDistance - placement.minDistance));
    // Log-spaced, as the ear hears pitch.
    gains.lowPass =
        lowPassFor(kNearCutoffHz * std::pow(kFarCutoffHz / kNearCutoffHz, t), sampleRate);
  }
  return gains;
}

float clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

// --- SilentAudioBackend ------------------------------------------------------------

void SilentAudioBackend::startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                    VoiceSettings settings) {
  // Replaces any record under the same id and resets its gains to 1 until setVoiceGains is called
  // for it.
  voices_[voice] = Voice{std::move(clip), settings, false, VoiceGains{}};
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

void SilentAudioBackend::setVoiceGains(std::span<const VoiceGainsUpdate> updates) {
  for (const VoiceGainsUpdate& update : updates)
    if (auto it = voices_.find(update.voice); it != voices_.end()) it->second.gains = update.gains;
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
  // The members are still alive while this body runs, so backend_ can take these calls.
  for (const auto& [voice, placement] : voices_) backend_->stopVoice(voice);
}

void AudioMixer::setMasterVolume(float volume) {
  masterVolume_ = clampVolume(volume);
  backend_->setMasterVolume(masterVolume_);
}

VoiceId AudioMixer::startVoice(std::shared_ptr<const AudioClip> clip, VoiceSettings settings) {
  // Counting starts at 1, which leaves 0 free to mean no voice.
  const VoiceId voice = nextVoice_++;
  settings.volume = clampVolume(settings.volume);
  // Non-spatial voices are entered too, since this map is also the list of ids the other calls
  // check against.
  voices_.emplace(voice, settings.placement);
  // Must come before the gains, because a backend skips gains for ids it is not playing.
  backend_->startVoice(voice, std::move(clip), settings);
  if (settings.placement.spatial) {
    // At once, so the first buffer of a shot is already panned.
    const VoiceGainsUpdate update{
        voice, spatialGains(listener_, settings.placement, backend_->sampleRate())};
    // The span points at a local variable, so a backend must not keep it after the call returns.
    backend_->setVoiceGains({&update, 1});
  }
  return voice;
}

void AudioMixer::stopVoice(VoiceId voice) {
  // The erase count makes a second stop of the same id do nothing, so the backend is told once.
  if (voices_.erase(voice) > 0) backend_->stopVoice(voice);
}

void AudioMixer::setVoicePosition(VoiceId voice, Vec3 position) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.position = position;
}

void AudioMixer::updateGains() {
  updates_.clear();
  const int rate = backend_->sampleRate();
  // Unmoved voices are recomputed as well, since the listener may have moved.
  for (const auto& [voice, placement] : voices_)
    if (placement.spatial) updates_.push_back({voice, spatialGains(listener_, placement, rate)});
  if (!updates_.empty()) backend_->setVoiceGains(updates_);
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
