/*
 * Runs one play scene for both twins of the ride template, with compile-time branches on
 * Twin::kLegacy where they differ. After set-up, dispatchMode either shows a mode's content at
 * once or schedules InstantiateLevel by name. InstantiateLevel prepares the level and sets
 * levelStarted_, and from then on everyFrame drives Timer while the level has a positive entry in
 * LevelTimes. Timer counts down in State::leveltime, which is a copy, so LevelTimes keeps its full
 * values.
 */
#include "game/ride/game_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"

namespace game {
namespace {

// Matches the 2 that Mode2 of the ride's mode menu stores under the same key.
constexpr int kRideModeWithCheckpoints = 2;
constexpr int kAmmoPerWave = 10;
constexpr int kHealthPerWave = 5;

// Turns a one-based level into an index: with a count of 3, levels 1 to 3 give 0 to 2, while 0 and
// 4 go to engine::missing, which must not return. Testing level < 1 first keeps a negative level
// from wrapping to a huge size_t.
std::size_t levelIndex(int level, std::size_t count, const char* what) {
  if (level < 1 || static_cast<std::size_t>(level) > count) {
    engine::missing("object", std::string(what) + " of level " + std::to_string(level));
  }
  return static_cast<std::size_t>(level - 1);
}

// "{0:00}:{1:00}": minutes and seconds, each at least two digits.
std::string clockText(int minutes, int seconds) {
  // Two ints of at most 11 characters, the colon and the terminator fit in 32 bytes. The width is
  // a minimum, so 125 minutes print in full.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::whenCreated() {
  if constexpr (Twin::kLegacy) startScene->setActive(true);
  // The rider's outcome overlays set the time scale to 0, so a play scene puts it back to 1
  // whatever the last ride left.
  engine().setTimeScale(1.0);
  instance = static_cast<Self*>(this);
  if constexpr (Twin::kLegacy) SurfaceToBake->bake();
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::beforeFirstFrame() {
  dispatchMode();
  if constexpr (Twin::kLegacy) armOwnedWeapons();
  applyVolumes();
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::everyFrame() {
  // levelStarted_ holds the countdown back until InstantiateLevel has filled State::leveltime;
  // before that the array may be unset or belong to an earlier ride.
  if (levelStarted_ && levelIsTimed()) Timer();
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::whenDestroyed() {
  // Only the manager that still holds the slot clears it. If a newer one has already registered
  // itself, destroying the old one must leave that entry alone.
  if (instance == static_cast<Self*>(this)) instance.reset();
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::dispatchMode() {
  const auto mode = State::CurrentSelectedMode;
  if constexpr (Twin::kLegacy) {
    switch (mode) {
      case GamePlayMode::Zombie:
        ZombieMode->setActive(true);
        break;
      case GamePlayMode::Endless:
        EndlessMode->setActive(true);
        break;
      case GamePlayMode::Story: {
        PlayerObj->setActive(false);
        // Runs before the level is scheduled, so a level without an entry in LevelStorys is
        // reported before InstantiateLevel is queued.
        logLevelName();
        // The string must match the name registered in operations().
        invoke("InstantiateLevel", kLevelDelay);
        break;
      }
    }
  } else {
    switch (mode) {
      case SniperMode::GamePlayMode::Zombie:
        ZombieMode->setActive(true);
        break;
      case SniperMode::GamePlayMode::ContractKilling:
        EndlessMode->setActive(true);
        break;
      case SniperMode::GamePlayMode::Story:
        invoke("InstantiateLevel", kLevelDelay);
        break;
      case SniperMode::GamePlayMode::FreeHunting:
        break;
    }
  }
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::logLevelName() {
  if (!LevelStorys) engine::missing("object", "LevelStorys on " + gameObject().name());
  const auto& levels = LevelStorys->Levels;
  engine().log().line(levels[levelIndex(State::currentlevel, levels.size(), "LevelStorys")].Name);
}

// The weapons share the bikes' ownership markers.
template <class Self, class Twin>
void RideSceneManager<Self, Twin>::armOwnedWeapons() {
  // Writes true or false to each child, so a flag set in the scene does not survive. The last
  // child needs an AssaultRifle too, although AddAmmo passes over it.
  for (std::size_t i = 0; i < wapon->childCount(); ++i) {
    wapon->child(i).template requireComponent<kit::AssaultRifle>().haveWeapon =
        ownsIndex(static_cast<int>(i));
  }
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::applyVolumes() {
  const engine::Prefs& prefs = engine().template service<engine::Prefs>();
  // Without a stored value the source keeps the volume it has. The stored int is passed on
  // unscaled.
  if (prefs.hasKey(game::keys::kMusic))
    bgmusic->setVolume(static_cast<float>(prefs.getInt(game::keys::kMusic)));
  if (prefs.hasKey(game::keys::kSound)) {
    engine().template service<engine::AudioMixer>().setMasterVolume(
        static_cast<float>(prefs.getInt(game::keys::kSound)));
  }
}

// --- Operations -----------------------------------------------------------------------------

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::InstantiateLevel() {
  if constexpr (Twin::kLegacy) SceneData->setActive(true);
  // Every ride counts its checkpoints from the first one.
  State::checkpointcounter = 0;
  // An empty LevelTimes leaves the shared array as it was; levelIsTimed is then false, so
  // everyFrame does not call Timer.
  if (!LevelTimes.empty()) State::leveltime = LevelTimes;
  // The copy is built before the level is switched on, because a rider looks it up by name in its
  // beforeFirstFrame.
  buildLevelCopy();
  StoryMode->child(levelIndex(State::currentlevel, StoryMode->childCount(), "StoryMode"))
      .setActive(true);
  if constexpr (Twin::kLegacy) State::TotalKills = 0;
  // The current twin takes the TotalKills it finds, so that must be set beforehand: 5 gives
  // "Animals Left : 5".
  State::EnemyCounter = State::TotalKills;
  EnemyLeft->text = "Animals Left : " + std::to_string(State::EnemyCounter);
  // Set last, so an error in any step above leaves the countdown off.
  levelStarted_ = true;
}

// The rider of mode 2 looks for "Level0<n>(Clone)" and takes its first children as checkpoints.
template <class Self, class Twin>
void RideSceneManager<Self, Twin>::buildLevelCopy() {
  const int mode = engine().template service<engine::Prefs>().getInt(game::keys::kMode);
  if (mode != kRideModeWithCheckpoints) return;
  // Level 3 gives "Level03" and level 12 "Level012"; RiderRules::levelObjectName joins the number
  // the same way.
  engine().instantiate(kLevelCopyTemplate + std::to_string(State::currentlevel));
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::Timer() {
  if (!State::leveltime) return;  // no array: no level is timed
  std::vector<float>& times = *State::leveltime;
  float& left = times[levelIndex(State::currentlevel, times.size(), "leveltime")];
  // The limit is 1, not 0, because the display rounds down: a step from 1.01 to 0.99 shows
  // "00:00", and the next call opens the overlay.
  if (left > 1.0f) {
    left -= static_cast<float>(engine().time().deltaTime);
    minutes = static_cast<int>(std::floor(left / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    timer->text = clockText(minutes, seconds);
  } else if (!once) {
    Twin::Manager::InstantitatePrefab(kTimeOutOverlay);
    once = true;
  }
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::AddAmmo(int WaveNo) {
  // Wave 3 adds 30 rounds to each owned weapon. The bound is written as i + 1 because an unsigned
  // childCount() - 1 would wrap on an empty holder.
  if constexpr (Twin::kLegacy) {
    // Every weapon but the last child of the holder.
    for (std::size_t i = 0; i + 1 < wapon->childCount(); ++i) {
      if (!ownsIndex(static_cast<int>(i))) continue;
      wapon->child(i).template requireComponent<kit::AssaultRifle>().ammo += WaveNo * kAmmoPerWave;
    }
  } else {
    (void)WaveNo;
  }
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::Addhealth(int waveNo) {
  if constexpr (Twin::kLegacy) {
    FpsPlayer->template requireComponent<kit::AssaultPlayer>().hitPoints +=
        static_cast<float>(waveNo * kHealthPerWave);
  } else {
    (void)waveNo;
  }
}

template <class Self, class Twin>
void RideSceneManager<Self, Twin>::InstantiateBike() {
  // currentcar counts from 0 and the templates from 1, so bike 0 is "Bikes/bike1".
  engine().instantiate(kBikeTemplate + std::to_string(State::currentcar + 1));
}

// --- Helpers --------------------------------------------------------------------------------

template <class Self, class Twin>
bool RideSceneManager<Self, Twin>::ownsIndex(int index) const {
  return game::keys::isMarkerSet(engine().template service<engine::Prefs>(),
                                 game::keys::unlockCarKey, index);
}

template <class Self, class Twin>
bool RideSceneManager<Self, Twin>::levelIsTimed() const {
  // Unlike levelIndex, a level out of range is simply untimed: with {0, 0, 90} level 3 is timed,
  // and 1, 2 and 4 are not. This stays true after time runs out, so once is what keeps Timer from
  // opening a second overlay.
  const int level = State::currentlevel;
  return level >= 1 && static_cast<std::size_t>(level) <= LevelTimes.size() &&
         LevelTimes[static_cast<std::size_t>(level - 1)] > 0.0f;
}

template <class Self, class Twin>
const engine::OperationTable& RideSceneManager<Self, Twin>::operations() const {
  static const auto table = engine::Ops<RideSceneManager>()
                                .add("InstantiateLevel", &RideSceneManager::InstantiateLevel)
                                .add("Timer", &RideSceneManager::Timer)
                                .add("AddAmmo", &RideSceneManager::AddAmmo)
                                .add("Addhealth", &RideSceneManager::Addhealth)
                                .add("InstantiateBike", &RideSceneManager::InstantiateBike)
                                .table();
  return table;
}

}  // namespace game

// The method bodies exist only here, so a further twin needs its own line, paired with the extern
// declaration in the header.
template class game::RideSceneManager<GameManager, game::LegacyRide>;
template class game::RideSceneManager<SniperMode::GameManager, game::CurrentRide>;
