/*
 * Works out the playback position from a clock whenever it is asked, with no per-frame update. The
 * position is heldTime_ plus, while running, the clock time since startedAt_. Reaching the end is
 * likewise found by comparison and leaves running_ set.
 */
#include "engine/device/video_player.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Frame durations summed in floating point land a hair short of a clip's length.
constexpr double kEndSlack = 1e-9;

}  // namespace

double VideoPlayer::clock() const {
  const Time& t = engine().time();
  return ignorePause ? t.realTime : t.time;
}

double VideoPlayer::position() const {
  return running_ ? heldTime_ + (clock() - startedAt_) : heldTime_;
}

bool VideoPlayer::reachedEnd() const { return !isLooping && position() + kEndSlack >= length; }

void VideoPlayer::play() {
  if (!isActiveAndEnabled()) {
    engine().log().warning(gameObject().path() +
                           ": VideoPlayer.play: not active and enabled, nothing plays");
    return;
  }
  if (isPlaying()) return;
  // Resumes from the held position, or starts over when the clip had ended.
  heldTime_ = reachedEnd() ? 0.0 : time();
  startedAt_ = clock();
  running_ = true;
}

void VideoPlayer::pause() {
  // Must come before running_ is cleared, or the time since startedAt_ would be lost.
  heldTime_ = time();
  running_ = false;
}

void VideoPlayer::stop() {
  heldTime_ = 0.0;
  running_ = false;
}

bool VideoPlayer::isPlaying() const { return running_ && length > 0.0 && !reachedEnd(); }

double VideoPlayer::time() const {
  if (length <= 0.0) return 0.0;
  const double at = position();
  if (isLooping) return std::fmod(at, length);
  return at + kEndSlack >= length ? length : at;
}

std::int64_t VideoPlayer::frame() const {
  // Without the slack, 0.29 s at 100 frames per second gives 28.999... and floors to 28, not 29.
  return static_cast<std::int64_t>(std::floor(time() * frameRate + kEndSlack));
}

}  // namespace engine
