// ClipPlayer: the clip animation player. A behaviour holding named clips, each with a length,
// a playback speed and a wrap mode, that plays one of them (cross-fading from the last one when
// asked) in game time. Headless: it keeps time and reports a pose; drawing reads pose().
//
//   auto& anim = deer.addComponent<engine::ClipPlayer>();
//   anim.addClip("Walk", 1.2, engine::WrapMode::Loop);
//   anim.addClip("Death", 2.0, engine::WrapMode::Once);
//   anim.crossFade("Walk", 0.3);      // "Walk" is the current clip at once, its weight rises
//   anim.play("Death");               // from the start; ends after 2 / speed game seconds
//   anim.invoke("StopAnimation", anim.clipLength("Death"));
//
// Time: each frame advances the clip by the frame's game time x the clip's speed, so the time
// scale 0 freezes it and a disabled player holds its pose. A clip started during frame N counts
// from frame N + 1, whatever the order of that frame's hooks. A once clip that has ended stays
// the current clip, holding its last pose, and reports not playing.
//
// Naming a clip the player does not have is a missing-content error like a missing component:
// play, crossFade, playQueued, clipLength, clipSpeed and setClipSpeed throw EngineError
// ("missing animation clip: <name> on <object>"). The queries hasClip and isPlaying do not.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/playback.h"
#include "engine/core/object.h"

namespace engine {

class ClipPlayer : public Behaviour {
 public:
  void everyFrame() override;

  // Adds a clip, or replaces the settings of the clip of that name. Speeds below 0 count as 0.
  void addClip(std::string name, double length, WrapMode wrap, float speed = 1.0f);
  bool hasClip(std::string_view name) const;
  double clipLength(std::string_view name) const;  // seconds at speed 1
  float clipSpeed(std::string_view name) const;
  void setClipSpeed(std::string_view name, float speed);  // applies at once, also mid-play

  void play(std::string_view name);  // from the start, also when it is already playing
  // The named clip becomes current at once; its weight blends in over `duration` game seconds
  // while the previous clip fades out. The current clip while it plays is left as it is.
  void crossFade(std::string_view name, double duration);
  // Plays the clip once nothing plays any more: at once when idle, else when the current once
  // clip ends. One clip waits at a time; play, crossFade and stop drop it.
  void playQueued(std::string_view name);
  void stop();

  bool isPlaying() const { return playback_.playing(); }
  bool isPlaying(std::string_view name) const { return playback_.playing(name); }
  const std::string& currentClip() const { return playback_.currentName(); }  // "" before any
  double normalizedTime() const { return playback_.normalizedTime(); }
  AnimationPose pose() const { return playback_.pose(); }

 private:
  const ClipSettings& require(std::string_view name) const;
  ClipSettings& require(std::string_view name);
  std::int64_t frame() const;

  std::map<std::string, ClipSettings, std::less<>> clips_;
  ClipPlayback playback_;
  std::string queued_;
};

}  // namespace engine
