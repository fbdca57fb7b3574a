/*
 * Moves a current head and, during a cross-fade, a fading head through their clips, and turns both
 * into a pose. Each head remembers the frame it started in, and the fade has its own start frame,
 * so that advance leaves them alone until the next one.
 */
#include "engine/anim/playback.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame durations summed in floating point land a hair short of a clip's length.
constexpr double kEndSlack = 1e-9;

}  // namespace

void ClipPlayback::Head::advance(double dt, std::int64_t frame) {
  if (!playing || frame == startFrame) return;
  time += dt * std::max(0.0f, clip->speed);
  // Ten steps of 0.1 add up to just under 1.0; without the slack a clip of length 1.0 would need
  // an eleventh frame to end.
  if (clip->wrap == WrapMode::Once && time >= clip->length - kEndSlack) {
    time = std::max(0.0, clip->length);
    playing = false;
  }
}

double ClipPlayback::Head::normalizedTime() const {
  // Avoids dividing by zero: an empty once clip counts as finished, an empty loop stays at its
  // start.
  if (clip->length <= 0.0) return clip->wrap == WrapMode::Once ? 1.0 : 0.0;
  const double t = time / clip->length;
  return clip->wrap == WrapMode::Once ? std::min(t, 1.0) : t;
}

float ClipPlayback::Head::phase() const {
  const double t = normalizedTime();
  if (clip->wrap == WrapMode::Once) return static_cast<float>(t);
  // Keeps the part within the cycle: 2.25 lengths into a loop is phase 0.25.
  return static_cast<float>(t - std::floor(t));
}

ClipPlayback::Head ClipPlayback::startHead(std::string_view name, const ClipSettings& clip,
                                           std::int64_t frame) {
  return Head{std::string(name), &clip, 0.0, true, frame};
}

void ClipPlayback::play(std::string_view name, const ClipSettings& clip, std::int64_t frame) {
  current_ = startHead(name, clip, frame);
  fading_.reset();
}

void ClipPlayback::crossFade(std::string_view name, const ClipSettings& clip, double duration,
                             std::int64_t frame) {
  // A once clip that has ended is not playing, so fading to it again restarts it.
  if (playing(name)) return;
  if (duration <= 0.0 || !current_) {
    play(name, clip, frame);
    return;
  }
  // A fade begun during another drops the older fading clip at once, as only two can blend.
  fading_ = std::move(current_);
  current_ = startHead(name, clip, frame);
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0;
  fadeStartFrame_ = frame;
}

void ClipPlayback::stop() {
  current_.reset();
  fading_.reset();
}

void ClipPlayback::advance(double dt, std::int64_t frame) {
  if (current_) current_->advance(dt, frame);
  if (fading_) advanceFade(dt, frame);
}

void ClipPlayback::advanceFade(double dt, std::int64_t frame) {
  fading_->advance(dt, frame);
  if (frame == fadeStartFrame_) return;
  // Unscaled by clip speed, so a clip at speed 0 still fades on time.
  fadeElapsed_ += dt;
  if (fadeElapsed_ >= fadeDuration_ - kEndSlack) fading_.reset();
}

const std::string& ClipPlayback::currentName() const {
  static const std::string kNone;
  return current_ ? current_->name : kNone;
}

AnimationPose ClipPlayback::pose() const {
  AnimationPose pose;
  if (!current_) return pose;
  pose.clip = current_->name;
  pose.phase = current_->phase();
  if (fading_) {
    pose.fadingClip = fading_->name;
    pose.fadingPhase = fading_->phase();
    // crossFade starts a fade only for durations above 0, so this cannot divide by zero. A fade of
    // 0.4 is at weight 0.25 after 0.1.
    pose.weight = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
  }
  return pose;
}

}  // namespace engine
