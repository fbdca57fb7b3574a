// SniperMode::MainMenus: the hub of the current game, in the scene "MainMenu".
//
// Before its first frame it makes sure a weapon is equipped ("Gun" 0 becomes 1), shows the cash,
// shows the privacy panel and sets the cash to 3000 until the player accepted the notice, finds
// the menu music (the object tagged "menumusic") and applies the stored "music" and "Sound"
// switches when they exist. Its buttons pick a play mode and move on:
//
//   Hunt                    Story            -> "LevelSelection" (the mission list picks the scene)
//   PlayFreeHunting         FreeHunting      -> "WeaponSelection", then "Free Hunting"
//   PlayContractKill        ContractKilling  -> "WeaponSelection", then "Free Hunting"
//   PlayEndlessZombieMode   Zombie           -> "WeaponSelection", then "Free Hunting"
//
// Web pages are settings: privacyPolicyUrl is filled by content (from content/data/web.json),
// and OpenUrl buttons carry their address as the bound argument. Each free mode's button hands
// its objective line (freeHuntingHint, contractKillHint, zombieHint; from
// content/data/free_modes.json) to GUI_Controller::hint, which the mission HUD types out.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/enums.h"

namespace SniperMode {

class MainMenus : public engine::Behaviour {
 public:
  static constexpr int kStartingCash = 3000;
  static constexpr int kBackgroundLoadIndex = 2;  // what scenetoload starts loading

  // The ad manager's ShowRewardVideoAd(), set where the ad manager is wired up. While it is empty
  // WatchRewardVideo ends with a missing-object error, as a missing ad manager would.
  static inline std::function<void()> showRewardVideoAd;

  engine::Ref<engine::AudioSource> bgmusic;  // found before the first frame ("menumusic")
  engine::Ref<engine::GameObject> mainmenu;  // the main menu panel
  engine::Ref<engine::GameObject> privacy;   // the first-run privacy panel
  engine::Ref<engine::Text> score;           // the player's cash
  std::string privacyPolicyUrl;              // opened by privacylink
  std::string freeHuntingHint;               // the objective of each free mode
  std::string contractKillHint;
  std::string zombieHint;

  void whenEnabled() override { ReloadCoins(); }
  void beforeFirstFrame() override;

  // --- Mode buttons ---
  void Hunt();
  void PlayFreeHunting();
  void PlayContractKill();
  void PlayEndlessZombieMode();

  // --- Other buttons ---
  void ReloadCoins();
  void OpenSettings();
  void scenetoload();
  void LoadSniperMode();
  void LoadDefaultMode();
  void waponSelection();
  void WatchRewardVideo();
  void Quit();
  void settings();
  void quit();
  void shareGame();
  void OpenUrl(const std::string& url);
  void privacylink();
  void Accept();

  const engine::OperationTable& operations() const override;
  static void reset() { showRewardVideoAd = nullptr; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  void playFreeMode(GamePlayMode mode, const std::string& objective);
  void grantFirstRunCash();
};

}  // namespace SniperMode
