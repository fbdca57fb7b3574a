// GUI_Controller: the mission clock and result keeper every hunting mission runs on.
//
// One controller sits beside a DragonCounter in every mission scene. It waits until the player
// presses Play (overmethod), then counts time_Limit down in whole seconds of game time, fails the
// mission when the clock or the player's health runs out, writes the HUD's clock, health and
// quota texts every frame, and brings up the result overlay with its cash reward:
//
//   failure     reward 100 + 10 per second left           ("Menus/LevelFailMenu")
//   completion  50 per head shot + 25 per body shot + 50
//               + 10 per second left                       ("Menus/LevelClearMenu")
//
// The class-wide fields are also the hand-over from the menus: the next mission's scene name,
// objective text and time limit are written here before its scene loads; the pause menu writes
// pause / resume / gameover. The mission clock follows the engine's scaled game time, so a time
// scale of 0 stops it.
//
// A result's new balance (Coins::earning + reward) is kept under "Score"; a controller that pays
// the classic balance (paysEarnings, set by the classic scenes) also stores it under "Earnings".
// The hunt's missions run on this controller too but keep their own cash ("score"), so theirs
// leave "Earnings" alone. A mission pays "Earnings" once, however many result screens it shows.
//
// A ticking object (timeraudio) is active in the last five whole seconds (4..0 left) while the
// mission runs, and only with sound effects on ("FX" 1); with "FX" not 1 it is never touched.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"

class MissionResultTexts;

// The clock's states, read from start / gameover / pause.
enum class MissionClockState {
  Waiting,  // before Play: the start time follows the clock
  Running,  // counting down (also after a resume, from the same start time)
  Paused,   // the pause menu is open: HUD texts only
  Over,     // a result was shown: HUD texts only (none once a completion disabled the controller)
};

std::string_view toString(MissionClockState state);  // "Waiting", "Running", ...

class GUI_Controller : public engine::Behaviour {
 public:
  // --- Class-wide: survive scene loads ---
  static inline engine::Ref<GUI_Controller> This;      // the current mission scene's controller
  static inline std::string hint = "Testing ";         // the mission's objective text
  static inline std::string SceneToLoad = "Testing ";  // the scene the weapon shop loads
  static inline int time_Limit = 120;                  // seconds
  static inline bool gameover = true;   // the countdown is stopped and nothing fails the mission
  static inline bool pause = false;     // the pause menu is open
  static inline bool resume = false;    // the inverse of pause
  static inline bool adstatus = false;  // no completion result shown yet in this scene
  // A result (clear or fail) was shown in this scene: the mission is over for good, so a
  // resume from the pause menu must not start the clock again.
  static inline bool missionOver = false;

  // --- Instance fields ---
  bool start = true;   // until the player starts the mission
  int a = 0;           // whole-second game time at which the countdown began
  int timeCount = 0;   // seconds left
  int bonus = 0;       // time bonus of the last result
  int headbonus = 0;   // head-shot bonus of the last completion
  int otherbonus = 0;  // body-shot bonus plus base of the last completion
  int total = 0;       // the reward shown on the last result overlay
  int earn = 0;        // the cash balance plus that reward
  int level = 0;       // the level number this scene represents (scene content)
  int savedlevel = 1;
  bool paysEarnings = false;  // results raise the classic balance "Earnings" (scene content)
  engine::Ref<engine::GameObject> timeraudio;              // the ticking object of the last seconds
  std::shared_ptr<const engine::AudioClip> completesound;  // on this object's AudioSource
  std::shared_ptr<const engine::AudioClip> failedsound;

  void whenCreated() override;
  void everyFrame() override;
  void whenDestroyed() override;

  // --- Operations (bound by name) ---
  void overmethod();       // Play: the countdown begins
  void MissionFailed();    // the level-fail overlay with the failure reward
  void MissionComplete();  // the level-clear overlay with the completion reward
  // When `money` exceeds Coins::earning: stores it under "Score", and under "Earnings" when this
  // controller pays the balance.
  void earnings(int money);
  void CheckLevel();  // stores `level` under "LastLevel" when above savedlevel
  void waittoshow();  // clears the sniper's fire counter

  MissionClockState state() const;

  // The pause menu's flags: opening stops the clock; resuming runs it again unless the mission
  // is already over.
  static void pauseClock();
  static void resumeClock();

  const engine::OperationTable& operations() const override;
  static void reset();  // the class-wide fields to their initial values; test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  int wholeSecondsNow() const;
  bool effectsOn() const;
  void switchTicking();
  void writeHudTexts() const;
  void writeResultTexts(MissionResultTexts& overlay) const;
  void playOnce(const std::shared_ptr<const engine::AudioClip>& clip);

  bool earningsPaid_ = false;  // this scene's result has raised "Earnings"
};
