/*
 * Plays voices on the default SDL audio device: SDL's audio thread asks for one buffer after
 * another, and the callback fills each by mixing the shared voice list. The other methods edit
 * that list or the master volume, and a change is heard from the next buffer mixed. Both sides
 * take the same mutex, so an edit waits while a buffer is being mixed. New voices are appended and
 * removals keep the order, which setVoiceGains relies on to match its updates in one pass.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr int kWantedRate = 48000;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz: short enough for a shot

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Log& log) {
  // The object comes first because its address goes to SDL as the callback's userdata; on an early
  // return its destructor undoes just what was begun.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("no audio device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  backend->audioStarted_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  // 32-bit floats in the machine's byte order, as the callback's cast to float needs.
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::audioCallback;
  wanted.userdata = backend.get();
  SDL_AudioSpec obtained{};
  // SDL converts format and channels for us; a device's own rate is taken as it is, since
  // the mixer resamples anyway.
  backend->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    log.warning(std::string("no audio device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  backend->sampleRate_ = obtained.freq;
  backend->obtained_ = {obtained.format, obtained.channels, static_cast<int>(obtained.size)};
  // SDL opens a device paused, so the callback first runs after sampleRate_ is set.
  SDL_PauseAudioDevice(backend->device_, 0);
  log.line("audio: " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
           std::to_string(obtained.freq) + " Hz");
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing waits for a running callback to return, so none can touch the voices or the mutex
  // while they are being destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On SDL's audio thread.
void SdlAudioBackend::audioCallback(void* self, std::uint8_t* stream, int bytes) {
  auto& backend = *static_cast<SdlAudioBackend*>(self);
  // SDL counts in bytes: 1024 stereo frames are 8192 bytes, so 2048 floats.
  std::span<float> out(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(bytes) / sizeof(float));
  std::lock_guard lock(backend.mutex_);
  mixVoices(backend.voices_, backend.masterVolume_, backend.sampleRate_, out);
}

void SdlAudioBackend::startVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                 VoiceSettings settings) {
  std::lock_guard lock(mutex_);
  // Ended voices are dropped here, on the main thread, so the audio thread never frees a clip.
  std::erase_if(voices_, [](const MixVoice& v) { return v.ended; });
  MixVoice fresh;
  fresh.id = voice;
  fresh.clip = std::move(clip);
  fresh.volume = settings.volume;
  fresh.loop = settings.loop;
  voices_.push_back(std::move(fresh));
}

void SdlAudioBackend::stopVoice(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const MixVoice& v) { return v.id == voice; });
}

void SdlAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (MixVoice* v = find(voice)) v->volume = volume;
}

void SdlAudioBackend::setVoiceLooping(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (MixVoice* v = find(voice)) v->loop = loop;
}

void SdlAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (MixVoice* v = find(voice)) v->paused = paused;
}

void SdlAudioBackend::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = volume;
}

void SdlAudioBackend::setVoiceGains(std::span<const VoiceGainsUpdate> updates) {
  std::lock_guard lock(mutex_);
  // Both lists run in start order, so one pass pairs them up; a stopped voice is skipped.
  auto voice = voices_.begin();
  // With voices 3, 5, 9 and updates 3, 4, 9, update 4 stops at voice 5 without a match, and update
  // 9 moves on from there.
  for (const VoiceGainsUpdate& update : updates) {
    while (voice != voices_.end() && voice->id < update.voice) ++voice;
    if (voice == voices_.end()) break;
    if (voice->id == update.voice) voice->gains = update.gains;
  }
}

std::size_t SdlAudioBackend::voiceCount() {
  std::lock_guard lock(mutex_);
  // Ended voices stay in the list until the next startVoice, so the count has to leave them out.
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const MixVoice& v) { return !v.ended; }));
}

MixVoice* SdlAudioBackend::find(VoiceId voice) {
  // The pointer is good only while the lock is held: a later push_back or erase may move the
  // voices.
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const MixVoice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

}  // namespace engine
