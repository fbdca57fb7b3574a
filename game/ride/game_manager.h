// GameManager: the ride template's play-scene manager, one per play scene. Before the first frame
// it switches on the content of the chosen mode (a story level 0.1 s later through
// InstantiateLevel, or the endless or zombie on-foot content), arms the weapons the player owns
// and applies the stored volumes. In timed levels it runs the countdown once per frame.
//
//   manager.StoryMode = levels;        // child n - 1 is level n
//   manager.LevelTimes = {0, 0, 90};   // seconds per level; 0: no countdown
//   GameManager::instance->InstantiateBike();   // "Bikes/bike" + (currentcar + 1)
//
// A ride in mode 2 ("Mode" = 2) also needs the level copy "Level0" + n: InstantiateLevel builds
// it from that template, so its first children are the level's checkpoints in order.
//
// Twins share one body: ::GameManager works on the legacy ::Constants and ::UIManager, and also
// shows startScene and SceneData, bakes SurfaceToBake, logs the level's name, arms the weapons
// and grants per-wave ammunition and health; SniperMode::GameManager works on
// SniperMode::Constants and SniperMode::UIManager, and its AddAmmo and Addhealth change nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_surface.h"
#include "engine/ui/widgets.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/records.h"
#include "game/state/scene_names.h"

namespace game {

// What tells the twins apart.
struct LegacyRide {
  using State = ::Constants;
  using Manager = ::UIManager;
  static constexpr bool kLegacy = true;
};
struct CurrentRide {
  using State = SniperMode::Constants;
  using Manager = SniperMode::UIManager;
  static constexpr bool kLegacy = false;
};

template <class Self, class Twin>
class RideSceneManager : public engine::Behaviour {
 public:
  static constexpr const char* kBikeTemplate = "Bikes/bike";
  static constexpr const char* kLevelCopyTemplate = "Level0";
  static constexpr const char* kTimeOutOverlay = game::names::overlays::kLevelFailMenu;
  static constexpr double kLevelDelay = 0.1;

  // The manager of the running play scene; cleared when it is destroyed.
  static inline engine::Ref<Self> instance;

  engine::Ref<engine::GameObject> StoryMode;  // child n - 1 is level n
  engine::Ref<engine::GameObject> EndlessMode;
  engine::Ref<engine::GameObject> ZombieMode;
  engine::Ref<engine::GameObject> FpsPlayer;   // carries the kit's AssaultPlayer
  engine::Ref<engine::GameObject> SceneData;   // plain twin: shown when a level starts
  engine::Ref<engine::GameObject> PlayerObj;   // plain twin: hidden when a story level starts
  engine::Ref<engine::GameObject> startScene;  // plain twin: shown when created
  engine::Ref<engine::GameObject> wapon;       // child i carries the kit's AssaultRifle i
  std::string mapicon;                         // read by no operation
  engine::Ref<engine::AudioSource> bgmusic;
  std::vector<engine::Ref<engine::GameObject>> levelpos;  // start point of level n at n - 1
  std::shared_ptr<const LevelManager> LevelStorys;        // plain twin: the level's name is logged
  engine::Ref<engine::Text> timer;
  engine::Ref<engine::Text> EnemyLeft;
  int minutes = 0;
  bool once = false;                              // the time-out overlay has been opened
  engine::Ref<engine::NavSurface> SurfaceToBake;  // plain twin: baked when created
  // Seconds per level (level n at n - 1); 0 or no entry: no countdown. Copied into the shared
  // state's leveltime each time a level starts, so a restarted ride gets its full time again.
  std::vector<float> LevelTimes;

  void whenCreated() override;
  void beforeFirstFrame() override;
  void everyFrame() override;  // the countdown, in timed levels once a level has started
  void whenDestroyed() override;

  void InstantiateLevel();
  void Timer();
  void AddAmmo(int WaveNo);
  void Addhealth(int waveNo);
  void InstantiateBike();

  const engine::OperationTable& operations() const override;

  static void reset() { instance.reset(); }  // test fixtures only

 private:
  using State = typename Twin::State;
  void dispatchMode();
  void logLevelName();
  void armOwnedWeapons();
  void applyVolumes();
  void buildLevelCopy();
  bool ownsIndex(int index) const;
  bool levelIsTimed() const;
  bool levelStarted_ = false;
};

}  // namespace game

class GameManager : public game::RideSceneManager<GameManager, game::LegacyRide> {};

namespace SniperMode {

class GameManager : public game::RideSceneManager<GameManager, game::CurrentRide> {};

}  // namespace SniperMode

extern template class game::RideSceneManager<GameManager, game::LegacyRide>;
extern template class game::RideSceneManager<SniperMode::GameManager, game::CurrentRide>;

// Each twin's instance is its own class-wide field.
inline const bool kGameManagerResetsRegistered =
    engine::registerReset(&SniperMode::GameManager::reset) &&
    engine::registerReset(&::GameManager::reset);
