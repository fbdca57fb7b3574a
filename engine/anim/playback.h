// The play head shared by the clip player and the state animator: one current clip and,
// during a cross-fade, the clip it is fading out of. Advanced by game time, one frame at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class WrapMode { Once, Loop };

// An authored clip (or state): how long it runs at speed 1, and whether it repeats.
struct ClipSettings {
  double length = 1.0;  // seconds at speed 1
  WrapMode wrap = WrapMode::Once;
  float speed = 1.0f;  // playback speed; 0 holds the clip where it is
};

// What a renderer reads to pose a model this frame.
struct AnimationPose {
  std::string clip;        // the current clip or state; empty before anything played
  float phase = 0.0f;      // 0..1 through the current clip's cycle; a finished once clip holds 1
  std::string fadingClip;  // the clip being faded out; empty when no cross-fade runs
  float fadingPhase = 0.0f;
  float weight = 1.0f;  // the current clip's share of the pose; the fading clip has 1 - weight
};

class ClipPlayback {
 public:
  // Starts the clip from its beginning at full weight; a running cross-fade ends.
  void play(std::string_view name, const ClipSettings& clip, std::int64_t frame);
  // Makes the clip current at once, from its beginning, and blends its weight from 0 to 1 over
  // `duration` seconds of game time. Fading to the current clip while it plays changes nothing.
  void crossFade(std::string_view name, const ClipSettings& clip, double duration,
                 std::int64_t frame);
  void stop();
  // One frame of game time. Whatever was started in `frame` itself begins with the next frame,
  // so when a clip ends does not depend on the order the frame's hooks ran in.
  void advance(double dt, std::int64_t frame);

  bool playing() const { return current_ && current_->playing; }
  bool playing(std::string_view name) const { return playing() && current_->name == name; }
  const std::string& currentName() const;
  const ClipSettings* currentClip() const { return current_ ? current_->clip : nullptr; }
  // Clip seconds over the clip's length: grows past 1 while a looping clip repeats, stops at 1
  // when a once clip ends.
  double normalizedTime() const { return current_ ? current_->normalizedTime() : 0.0; }
  AnimationPose pose() const;

 private:
  struct Head {
    std::string name;
    const ClipSettings* clip = nullptr;  // owned by the player's clip table, whose nodes stay put
    double time = 0.0;                   // clip seconds since the start
    bool playing = true;
    std::int64_t startFrame = 0;

    void advance(double dt, std::int64_t frame);
    double normalizedTime() const;
    float phase() const;
  };
  static Head startHead(std::string_view name, const ClipSettings& clip, std::int64_t frame);
  void advanceFade(double dt, std::int64_t frame);

  std::optional<Head> current_;
  std::optional<Head> fading_;
  double fadeDuration_ = 0.0;
  double fadeElapsed_ = 0.0;
  std::int64_t fadeStartFrame_ = 0;
};

}  // namespace engine
