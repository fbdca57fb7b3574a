// The stunt-ride template's own menus, on the older flows' shared state (::Constants), overlay
// manager (::UIManager) and ad manager (::AddsMobileControl). Build index 1 is the template's
// main menu scene, build index 2 its play scene.
//
//   MainMenus       the template's main menu: cash, the endless modes' locks, the privacy
//                   notice, the play scene. Scene sets: score, privacy, Endlessmodebtn,
//                   ZombieModeBtn, EndlessModeLocked, EndlessModeLockedZombie, bikeselection,
//                   mainmenu, privacyPolicyUrl; it sits under a Canvas; the scene holds an active
//                   object tagged "menumusic" with an AudioSource.
//   PausePanel      overlay "Menus/PauseMenu": stops the clock, shows an interstitial.
//   LevelClearMenu  overlay "Menus/LevelClearMenu": pays `reward` into "score" once, raises
//                   "unlocklevels1" (at most to 10), counts the reward up in real time.
//                   Scene sets: score, Ranking, kills, totalcash (texts).
//   LevelFailMenu   overlay "Menus/LevelFailMenu": Respawn puts the "Player" back at
//                   respawnpos/respawnrot and lets the ride go on, unless the scene's
//                   respawnAllowed says the ride is over (a timed level out of time).
//
// The overlays find the ad manager by type before their first frame; the button sound and the
// HUD go through UIManager::Instance. A missing one ends the running handler with an error.
//
//   auto& clear = overlayRoot.addComponent<LevelClearMenu>();
//   clear.score = &rewardText; clear.Ranking = &rankingText; clear.kills = &killsText;
//   clear.totalcash = &totalCashText;
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"

// Build indices of the template's scenes.
struct TemplateScenes {
  static constexpr int kMainMenu = 1;
  static constexpr int kPlayScene = 2;
};

class MainMenus : public engine::Behaviour {
 public:
  static constexpr int kEndlessUnlock = 5;  // "unlocklevels1" above this opens the endless mode
  static constexpr int kZombieUnlock = 10;  // ... and above this the zombie mode

  engine::Ref<engine::Text> score;  // the cash balance
  engine::Ref<engine::GameObject> privacy;
  engine::Ref<engine::Button> Endlessmodebtn;
  engine::Ref<engine::Button> ZombieModeBtn;
  engine::Ref<engine::GameObject> EndlessModeLocked;
  engine::Ref<engine::GameObject> EndlessModeLockedZombie;
  engine::Ref<engine::GameObject> bikeselection;
  engine::Ref<engine::GameObject> mainmenu;
  engine::Ref<engine::AudioSource> bgmusic;  // found before the first frame ("menumusic")
  std::string privacyPolicyUrl;              // opened by privacylink

  void whenEnabled() override { ReloadCoins(); }
  void beforeFirstFrame() override;

  // --- Operations (buttons; the ad manager calls ReloadCoins after a reward) ---
  void ReloadCoins();
  void OpenSettings();
  void scenetoload();
  void missionSelection();
  void PlayEndlessMode();
  void PlayEndlessZombieMode();
  void waponSelection();
  void Quit();
  void settings();
  void quit();
  void shareGame() {}
  void OpenUrl(const std::string& url);
  void Accept();
  void privacylink();

  const engine::OperationTable& operations() const override;

 private:
  void unlockModesByProgress();
};

class PausePanel : public engine::Behaviour {
 public:
  engine::Ref<AddsMobileControl> adscaller;  // found before the first frame

  void beforeFirstFrame() override;

  // --- Operations (buttons) ---
  void OpenSettings();
  void Restart();
  void MainhMenu();
  void Resume();

  const engine::OperationTable& operations() const override;
};

class LevelClearMenu : public engine::Behaviour {
 public:
  static constexpr int kLastLevel = 10;
  static constexpr int kRewardStep = 5;         // cash counted per tick
  static constexpr double kTickSeconds = 0.01;  // real time between ticks; several per frame
  static constexpr int kRankingSpread = 3;      // the ranking adds 0..3 to the level

  engine::Ref<engine::Text> score;  // the reward counting up
  engine::Ref<engine::Text> Ranking;
  engine::Ref<engine::Text> kills;
  engine::Ref<engine::Text> totalcash;
  int add = 0;                               // the reward counted so far
  engine::Ref<AddsMobileControl> adscaller;  // found before the first frame

  void beforeFirstFrame() override;

  // --- Operations (buttons) ---
  void OpenSettings();
  void Next();
  void MainMenu();
  void Restart();

  const engine::OperationTable& operations() const override;

 private:
  engine::Sequence Reward();
  void countTick();
  void payReward();
  void unlockNextLevel();
  void showResultTexts();
  void leaveTo(int buildIndex);
};

class LevelFailMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> player;    // tagged "Player", found before the first frame
  engine::Ref<AddsMobileControl> adscaller;  // found before the first frame
  // Whether the ride may go on from its last checkpoint; empty: it may. Where it may not (a
  // timed level whose time ran out ends that ride), Respawn does nothing and respawnbutton is
  // hidden before the first frame.
  std::function<bool()> respawnAllowed;
  engine::Ref<engine::GameObject> respawnbutton;

  void beforeFirstFrame() override;

  // --- Operations (buttons) ---
  void OpenSettings();
  void Restart();
  void MainMenu();
  void Respawn();

  const engine::OperationTable& operations() const override;

 private:
  bool mayRespawn() const { return !respawnAllowed || respawnAllowed(); }
  void leaveTo(int buildIndex);
  void checkvolume();
};
