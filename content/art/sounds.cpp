/*
 * Lists the sounds the builds need and loads the sound folder into one engine service at a rate
 * chosen beforehand. An audio mixer has to be provided before installSounds for its rate to be
 * used. The bank is handed over only once each listed name is found, so a missing sound leaves the
 * engine without this bank.
 */
#include "content/art/sounds.h"

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_file.h"
#include "engine/core/engine.h"

namespace content::art {

// The list is built on the first call and kept until the program ends, so the reference stays
// valid.
const std::vector<std::string_view>& shippedSounds() {
  static const std::vector<std::string_view> names{
      "bike_idle", "bird_call", "bird_call_1", "bird_call_2", "bird_call_3", "button_click",
      "click", "equip", "jingle_clear", "jingle_fail", "lion_roar", "menu_music", "menu_theme",
      "mission_complete", "mission_failed", "outdoors_air", "reload", "shot", "stag_call", "tick",
      "timer_beep", "tyres",
      // The world of the hunting sites.
      "ambience_birds", "ambience_crickets", "ambience_rain", "ambience_wind", "boar_grunt",
      "duck_quack", "eagle_cry", "impact_flesh", "impact_ground", "impact_rock", "impact_wood",
      "rabbit_thump", "shot_echo", "stag_bark", "step_dirt", "step_grass", "step_sand", "step_snow",
      "step_water", "wolf_howl"};
  return names;
}

void installSounds(engine::Engine& engine, const std::filesystem::path& folder) {
  // At the device's rate the audio thread never has to resample a clip.
  const auto* mixer = engine.findService<engine::AudioMixer>();
  // Without a mixer the bank still loads, at the engine's default rate.
  const int rate = mixer ? mixer->sampleRate() : engine::kMixRate;
  auto bank = std::make_unique<engine::SoundBank>(folder, rate);
  for (std::string_view name : shippedSounds())
    if (!bank->has(name)) throw engine::SoundFileError(std::string(name) + ".wav", "missing");
  engine.provide(std::move(bank));
}

}  // namespace content::art
