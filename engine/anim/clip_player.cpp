/*
 * Looks clips up by name and hands their settings to a ClipPlayback, which does the timing and
 * blending, and adds one waiting clip on top. The play head keeps pointers into clips_, whose map
 * nodes do not move, so a changed speed or replaced settings reach a clip already playing.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void ClipPlayer::everyFrame() {
  playback_.advance(engine().time().deltaTime, frame());
  if (!queued_.empty() && !playback_.playing()) {
    // Moved out first, because play clears queued_ and would otherwise be reading its name from
    // the string it clears.
    const std::string next = std::move(queued_);
    queued_.clear();
    play(next);
  }
}

void ClipPlayer::addClip(std::string name, double length, WrapMode wrap, float speed) {
  clips_[std::move(name)] = ClipSettings{length, wrap, std::max(0.0f, speed)};
}

bool ClipPlayer::hasClip(std::string_view name) const { return clips_.contains(name); }

double ClipPlayer::clipLength(std::string_view name) const { return require(name).length; }

float ClipPlayer::clipSpeed(std::string_view name) const { return require(name).speed; }

void ClipPlayer::setClipSpeed(std::string_view name, float speed) {
  require(name).speed = std::max(0.0f, speed);
}

void ClipPlayer::play(std::string_view name) {
  const ClipSettings& clip = require(name);
  queued_.clear();
  playback_.play(name, clip, frame());
}

void ClipPlayer::crossFade(std::string_view name, double duration) {
  const ClipSettings& clip = require(name);
  // Dropped even when the named clip is already playing and the fade itself changes nothing.
  queued_.clear();
  playback_.crossFade(name, clip, duration, frame());
}

void ClipPlayer::playQueued(std::string_view name) {
  require(name);
  // A looping clip does not end by itself, so a clip queued behind it waits until stop, play or
  // crossFade drops it.
  if (playback_.playing()) {
    queued_ = std::string(name);
  } else {
    play(name);
  }
}

void ClipPlayer::stop() {
  queued_.clear();
  playback_.stop();
}

const ClipSettings& ClipPlayer::require(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end())
    missing("animation clip", std::string(name) + " on " + gameObject().name());
  return it->second;
}

ClipSettings& ClipPlayer::require(std::string_view name) {
  return const_cast<ClipSettings&>(std::as_const(*this).require(name));
}

std::int64_t ClipPlayer::frame() const { return engine().time().frameCount; }

}  // namespace engine
