/*
 * Plays clips through mixer voices while keeping a separate clock for each sound; that clock, not
 * the backend, decides when a sound is over. start() opens the voice and notes the frame, then
 * everyFrame passes on pause and position changes, advances the clocks and ends what has finished.
 * Starting a sound requires the mixer service, while later calls look it up and skip the voice
 * update when there is none.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Frame durations summed in floating point land a hair short of a clip's length.
constexpr double kEndSlack = 1e-9;

}  // namespace

void AudioSource::whenEnabled() {
  if (playOnAwake) play();
}

void AudioSource::whenDisabled() { stop(); }

void AudioSource::everyFrame() {
  if (!main_ && oneShots_.empty()) return;
  applyPause(pausedNow());
  if (spatial) followObject();
  const Time& t = engine().time();
  const double dt = ignorePause ? t.realDeltaTime : t.deltaTime;
  // The voice must be ended before the reset, which discards its id.
  if (main_ && !advance(*main_, dt, loop_)) {
    end(*main_);
    main_.reset();
  }
  // The predicate advances each clock as a side effect, which is sound because erase_if calls it
  // exactly once per element.
  std::erase_if(oneShots_, [&](Sound& sound) {
    if (advance(sound, dt, false)) return false;
    end(sound);
    return true;
  });
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing without a break.
  if (clip == clip_) return;
  if (main_) {
    end(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = clampVolume(volume);
  AudioMixer* mixer = engine().findService<AudioMixer>();
  if (!mixer) return;
  // The voice gets the product: a source at 0.5 with a one-shot scale of 0.5 plays at 0.25.
  if (main_) mixer->setVoiceVolume(main_->voice, volume_ * main_->volumeScale);
  for (const Sound& sound : oneShots_)
    mixer->setVoiceVolume(sound.voice, volume_ * sound.volumeScale);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (!main_) return;
  if (AudioMixer* mixer = engine().findService<AudioMixer>())
    mixer->setVoiceLooping(main_->voice, loop);
}

void AudioSource::play() {
  if (!clip_ || !canPlay("play")) return;
  Sound fresh = start(clip_, 1.0f, loop_);  // first: without a mixer it throws, changing nothing
  if (main_) end(*main_);
  main_ = std::move(fresh);
}

void AudioSource::stop() {
  if (main_) end(*main_);
  main_.reset();
  for (const Sound& sound : oneShots_) end(sound);
  oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !canPlay("playOneShot")) return;
  oneShots_.push_back(start(std::move(clip), clampVolume(volumeScale), false));
}

bool AudioSource::canPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  engine().log().warning(gameObject().path() + ": AudioSource." + what +
                         " on a source that is not active and enabled");
  return false;
}

AudioSource::Sound AudioSource::start(std::shared_ptr<const AudioClip> clip, float volumeScale,
                                      bool looping) {
  AudioMixer& mixer = engine().service<AudioMixer>();
  // Keeps its own reference to the clip, since the parameter is moved into the mixer below and
  // advance() needs the length.
  Sound sound{clip, 0, volumeScale, 0.0, engine().time().frameCount};
  const Placement placement{spatial, gameObject().transform().position(), minDistance, maxDistance};
  sound.voice =
      mixer.startVoice(std::move(clip), VoiceSettings{volume_ * volumeScale, looping, placement});
  // applyPause only reports changes, so a voice started while already paused has to be told here.
  if (pausedNow()) mixer.setVoicePaused(sound.voice, true);
  return sound;
}

bool AudioSource::advance(Sound& sound, double dt, bool looping) const {
  // The current frame's duration passed before the sound began, so it is not counted.
  if (sound.startFrame == engine().time().frameCount) return true;
  sound.time += dt;
  const double length = sound.clip->length();
  // Ten frames of 0.1 s add up to slightly less than 1.0; without the slack a 1 s clip would last
  // one frame more.
  if (sound.time < length - kEndSlack) return true;
  // An empty clip ends even when looping, as fmod by 0 would turn the time into NaN.
  if (!looping || length <= 0.0) return false;
  // Keeps the overshoot: 1.05 s into a 1 s loop becomes 0.05, and a frame longer than several
  // loops still lands in range.
  sound.time = std::fmod(sound.time, length);
  return true;
}

void AudioSource::end(const Sound& sound) {
  if (AudioMixer* mixer = engine().findService<AudioMixer>()) mixer->stopVoice(sound.voice);
}

void AudioSource::followObject() {
  AudioMixer* mixer = engine().findService<AudioMixer>();
  if (!mixer) return;
  const Vec3 position = gameObject().transform().position();
  if (main_) mixer->setVoicePosition(main_->voice, position);
  for (const Sound& sound : oneShots_) mixer->setVoicePosition(sound.voice, position);
}

// Only a scale of exactly 0 pauses; slow motion such as 0.1 does not.
bool AudioSource::pausedNow() const { return !ignorePause && engine().timeScale() == 0.0; }

void AudioSource::applyPause(bool paused) {
  // Runs every frame while something sounds, so the mixer is called only when the state flips.
  if (paused == paused_) return;
  paused_ = paused;
  AudioMixer* mixer = engine().findService<AudioMixer>();
  if (!mixer) return;
  if (main_) mixer->setVoicePaused(main_->voice, paused);
  for (const Sound& sound : oneShots_) mixer->setVoicePaused(sound.voice, paused);
}

}  // namespace engine
