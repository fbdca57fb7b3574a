// Gameover: the buttons every mission outcome overlay shares ("Menus/LevelClearMenu",
// "Menus/LevelFailMenu"): Next, MainMenu, Restart and OpenSettings. The mission controller fills
// the result texts (Headshsot, Bodyshsot, Time, Reward, from MissionResultTexts) when it brings
// the overlay up; the outcome components never touch the time scale or the mission clock.
//
//   Next()        the next story mission, handed over as choosing it in the mission list would
//                 (targets, animal total, time limit, objective, scene); after the last mission
//                 of the catalogue, back to the mission list "LevelSelection"
//   MainMenu()    "MainMenu"
//   Restart()     the running scene again, under two loading overlays
//
// Each of these opens "Menus/Loading", destroys the overlay and asks for a fresh interstitial
// through requestInterstitial.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "game/classic/mission_texts.h"
#include "game/state/records.h"
#include "game/state/scene_names.h"

class Gameover : public MissionResultTexts {
 public:
  // The ad manager's RequestInterstitial(), set where the ad manager is wired up. While it is
  // empty the buttons ask for no ad.
  static inline std::function<void()> requestInterstitial;

  std::shared_ptr<const LevelManager> LevelData;  // the mission catalogue, set on the template
  int index = 0;                                  // not used

  // --- Operations (bound to the overlay's buttons) ---
  void Next();
  void MainMenu();
  void Restart();
  void OpenSettings();  // the "Settings" overlay on top

  // True when the catalogue has a mission after `currentlevel`; throws without a catalogue.
  bool hasNextMission() const;

  const engine::OperationTable& operations() const override;
  static void reset() { requestInterstitial = nullptr; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

  static constexpr const char* kLoadingOverlay = game::names::overlays::path::kLoading;
  static constexpr const char* kMainMenuScene = game::names::hunt::kMainMenu;
  static constexpr const char* kMissionListScene = game::names::hunt::kMissionList;

 protected:
  // The shared buttons, for a subclass that adds operations of its own.
  template <class T>
  static engine::Ops<T> buttonOperations() {
    using Op = void (T::*)();
    engine::Ops<T> ops;
    ops.add("Next", Op{&Gameover::Next})
        .add("MainMenu", Op{&Gameover::MainMenu})
        .add("Restart", Op{&Gameover::Restart})
        .add("OpenSettings", Op{&Gameover::OpenSettings});
    return ops;
  }

 private:
  const LevelManager& catalogue() const;
  void leaveFor(const std::string& scene);  // loads it, then closes the overlay
  void close();                             // destroys the overlay, asks for a fresh ad
};
