// The hunting site's world sounds (game/mission/world_sounds.h), put into a mission or free-hunting
// scene once its player is built:
//
//   Ambience       2D loops: "ambience_birds" by dawn, day and dusk or "ambience_crickets" at
//                  night, "ambience_wind" at the scene's wind, "ambience_rain" in rain
//   Player         Footsteps by the site's ground ("step_*"), the shot in the player's ears
//                  ("shot"), its echo ("shot_echo", two spatial emitters) and the bullets'
//                  strikes ("impact_*", spatial emitters used in turn)
//
// Animals carry their own voices (addAnimalVoice, from the animal templates). A sound the bank
// does not have is left out, so scenes built without sounds (tests) still build.
#pragma once

#include <memory>
#include <string_view>

#include "content/data_files/sky_names.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "game/state/enums.h"

namespace content {

namespace hunt {
struct MissionSite;
}

// The bank's clip, or none when there is no bank or no such sound (or `name` is empty).
std::shared_ptr<const engine::AudioClip> clipIfAny(const engine::Engine& engine,
                                                   std::string_view name);

void addAmbience(engine::Engine& engine, SkyChoice sky);
void addPlayerSounds(engine::GameObject& player, const hunt::MissionSite& site);
// A spatial source on the animal's root with its species' call and alarm.
void addAnimalVoice(engine::GameObject& root, Animals species);
// The same for a creature of the free modes with only a call ("wolf_howl"); none for "".
void addCreatureVoice(engine::GameObject& root, std::string_view call);

}  // namespace content
