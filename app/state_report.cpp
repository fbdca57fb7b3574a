/*
 * Builds a JSON snapshot of the game's static state together with two engine values, the time
 * scale and the master volume. describeGameState assembles the whole object; one template reads
 * the fields common to the two Constants types, and currentState adds those that only the
 * SniperMode one has. Everything is read at the moment of the call and nothing is changed.
 */
#include "app/state_report.h"

#include "engine/audio/audio_mixer.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/state/constants.h"

namespace app {
namespace {

using nlohmann::json;

json vec3(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The fields both shared-state twins have.
template <class State>
json sharedFields() {
  // leveltime may be unset, so it is tested before it is dereferenced. The key is still written,
  // as null, and a reader can tell "no time" from a time of 0.
  json leveltime = nullptr;
  if (State::leveltime) leveltime = *State::leveltime;
  // nlohmann turns a braced list into an object only when each entry is a pair starting with a
  // string; an entry of another shape would make the whole result an array.
  return {{"CurrentSelectedMode", toString(State::CurrentSelectedMode)},
          {"EnemyCounterThis", State::EnemyCounterThis},
          {"currentMap", State::currentMap},
          {"currentlevel", State::currentlevel},
          {"TotalKills", State::TotalKills},
          {"EnemyCounter", State::EnemyCounter},
          {"death", State::death},
          {"scenetoload", State::scenetoload},
          {"currentcar", State::currentcar},
          {"respawnpos", vec3(State::respawnpos)},
          {"respawnrot", vec3(State::respawnrot)},
          {"respawntriggered", State::respawntriggered},
          {"Levellife", State::Levellife},
          {"oncefall", State::oncefall},
          {"reward", State::reward},
          {"accel", State::accel},
          {"brake", State::brake},
          {"steerright", State::steerright},
          {"steerleft", State::steerleft},
          {"leveltime", leveltime},
          {"bikespeed", State::bikespeed},
          {"hurdle", State::hurdle},
          {"wheeling", State::wheeling},
          {"checkpointcounter", State::checkpointcounter},
          {"currentskin", State::currentskin},
          {"treefall", State::treefall},
          {"play", State::play}};
}

json currentState() {
  json state = sharedFields<SniperMode::Constants>();
  state["Key_LevelLock"] = SniperMode::Constants::Key_LevelLock;
  state["Key_AnimalSelection"] = SniperMode::Constants::Key_AnimalSelection;
  // Starts as an array, so an unset list and an empty one both come out as [] and not as null.
  // Targets keep their order, and two entries of the same AnimalType stay separate.
  json selected = json::array();
  if (SniperMode::Constants::SelectedAnimals) {
    for (const AnimalCount& target : *SniperMode::Constants::SelectedAnimals) {
      selected.push_back({{"AnimalType", toString(target.AnimalType)}, {"Counts", target.Counts}});
    }
  }
  state["SelectedAnimals"] = selected;
  return state;
}

}  // namespace

json describeGameState(engine::Engine& engine) {
  const auto* mixer = engine.findService<engine::AudioMixer>();
  // Names with a dot, such as "Coins.earning", are single flat keys and not nested objects. The
  // mixer is looked up with findService and may be absent; masterVolume is then null, which
  // differs from a volume of 0.
  return {{"SniperMode.Constants", currentState()},
          {"Constants", sharedFields<Constants>()},
          {"GUI_Controller",
           {{"SceneToLoad", GUI_Controller::SceneToLoad},
            {"time_Limit", GUI_Controller::time_Limit},
            {"hint", GUI_Controller::hint},
            {"pause", GUI_Controller::pause},
            {"resume", GUI_Controller::resume},
            {"gameover", GUI_Controller::gameover},
            {"adstatus", GUI_Controller::adstatus}}},
          {"DragonCounter",
           {{"totalanimals", DragonCounter::totalanimals},
            {"headshoots", DragonCounter::headshoots},
            {"bodyshoots", DragonCounter::bodyshoots},
            {"Missedanimals", DragonCounter::Missedanimals}}},
          {"Coins.earning", Coins::earning},
          {"PlayerHealth.playerhealth", PlayerHealth::playerhealth},
          {"GUI_Score.score", GUI_Score::score},
          {"timeScale", engine.timeScale()},
          {"masterVolume", mixer ? json(mixer->masterVolume()) : json(nullptr)}};
}

}  // namespace app
