// VideoPlayer: plays a video clip on its object: a clip name the renderer will draw, the clip's
// length and frame rate, and the playback position.
//
//   auto& video = splash.addComponent<engine::VideoPlayer>();
//   video.clip = "Video/intro";
//   video.length = 6.0;
//   video.play();
//   float progress = float(video.time() / video.length);
//
// Time: like an audio source, a video follows game time, so it holds its place while the time
// scale is 0; with ignorePause it runs on real time. A video started during frame N counts from
// frame N + 1. The position is read from the engine's clock when asked, so the order in which
// behaviours run in a frame never changes what they read. A video that does not loop stops at
// its end with time() == length; disabling the player or deactivating its object stops it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  using TrackedType = VideoPlayer;  // looked up every frame by the UI painter

  std::string clip;         // the video resource; content names it, the renderer draws it
  double length = 0.0;      // seconds
  double frameRate = 30.0;  // frames per second of the clip
  bool isLooping = false;
  bool ignorePause = false;  // run on real time, ignoring the time scale

  void whenDisabled() override { stop(); }

  void play();   // from where it stands; from the start once it has reached the end
  void pause();  // holds the position
  void stop();   // back to the start

  bool isPlaying() const;
  double time() const;         // seconds into the clip, 0..length
  std::int64_t frame() const;  // the frame showing: time x frameRate, rounded down

 private:
  double clock() const;
  double position() const;  // unclamped, unwrapped
  bool reachedEnd() const;

  bool running_ = false;
  double startedAt_ = 0.0;  // clock() when the current run began
  double heldTime_ = 0.0;   // position when the current run began
};

}  // namespace engine
