// AudioSource: a behaviour that plays sounds from its object. It has its own clip (played from
// the start with play(), optionally looping) and any number of one-shots laid over it.
//
//   auto& music = obj.addComponent<engine::AudioSource>();
//   music.setClip(engine::makeTone("hum", 110.0f, 8.0));
//   music.setLoop(true);
//   music.play();
//   music.playOneShot(click, 0.5f);   // does not touch isPlaying() or time()
//
// Sound is voiced through the AudioMixer service; playing without one throws EngineError
// ("missing service: ..."). Time: a source follows game time, so while the time scale is 0 its
// sounds are paused and hold their place; with ignorePause it runs on real time and keeps
// playing (menus shown over a paused game). A non-looping sound ends after its clip's length
// of that time; a sound started during frame N counts from frame N + 1. Disabling the source
// or deactivating its object stops everything it plays; play() on a source that is not active
// and enabled logs a warning and plays nothing.
//
// Spatial sources sound from their object's world position, heard from the listener (the
// camera): full volume within minDistance, fading to silence at maxDistance, panned to the side
// they are on. A source is not spatial by default (UI and music play centred, as always).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  bool playOnAwake = false;    // play the clip each time the source becomes active and enabled
  bool ignorePause = false;    // run on real time, ignoring the time scale
  bool spatial = false;        // sounds from the object's position; set before playing
  float minDistance = 2.0f;    // metres
  float maxDistance = 300.0f;  // metres; a rifle shot carries far

  void whenEnabled() override;
  void everyFrame() override;
  void whenDisabled() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);  // stops the old clip if it was playing
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1; applies to what is playing, one-shots too
  bool loop() const { return loop_; }
  void setLoop(bool loop);  // applies to the clip that is playing

  void play();  // the own clip from the start; without a clip nothing plays
  void stop();  // the own clip and every one-shot
  // Plays `clip` once at volume x volumeScale over whatever plays; a null clip plays nothing.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  bool isPlaying() const { return main_.has_value(); }           // the own clip, not one-shots
  double time() const { return main_ ? main_->time : 0.0; }      // the own clip's position, seconds
  std::size_t oneShotCount() const { return oneShots_.size(); }  // one-shots still sounding

 private:
  struct Sound {
    std::shared_ptr<const AudioClip> clip;
    VoiceId voice = 0;
    float volumeScale = 1.0f;
    double time = 0.0;
    std::int64_t startFrame = 0;
  };

  bool canPlay(const char* what);
  Sound start(std::shared_ptr<const AudioClip> clip, float volumeScale, bool looping);
  bool advance(Sound& sound, double dt, bool looping) const;  // false once it has ended
  void end(const Sound& sound);
  bool pausedNow() const;
  void followObject();  // the voices' positions to the mixer
  void applyPause(bool paused);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  std::optional<Sound> main_;
  std::vector<Sound> oneShots_;
  bool paused_ = false;  // what the voices were last told
};

}  // namespace engine
