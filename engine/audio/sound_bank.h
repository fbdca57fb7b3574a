// The sound bank: the game's named procedural sounds, built once from the clip generators on
// first use and shared from then on.
//
//   source.playOneShot(engine::sharedSoundClip("shot"));
//   music.setClip(engine::sharedSoundClip("menu_music"));  // loops without a seam
//   double seconds = engine::soundClip("lion_roar").length();
//
// Names: "shot", "reload", "click", "tick", "jingle_clear", "jingle_fail", "menu_music",
// "stag_call", "lion_roar", "bird_call".
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Throws EngineError("missing sound: <name>") for a name the bank does not have.
const AudioClip& soundClip(std::string_view name);
// The same clip, shared, as AudioSource takes it.
std::shared_ptr<const AudioClip> sharedSoundClip(std::string_view name);
std::vector<std::string_view> soundNames();  // in name order

}  // namespace engine
