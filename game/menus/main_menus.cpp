/*
 * Prepares the stored player state when the hub opens, then reacts to button presses that arrive
 * by name through the operation table. The play buttons leave their choice in class-wide fields of
 * Constants and GUI_Controller, which outlive the scene switch and tell later scenes what to run.
 * Cash, equipped gun and notice acceptance live in Prefs instead, so they last between visits. The
 * cash label is a copy of the stored value and has to be refreshed after each write to it.
 */
#include "game/menus/main_menus.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_start.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace SniperMode {
namespace {

constexpr const char* kMissionList = game::names::hunt::kMissionList;
constexpr const char* kWeaponShop = game::names::hunt::kWeaponShop;
constexpr const char* kFreeModesScene = game::names::hunt::kFreeHunting;
constexpr const char* kMainMenu = game::names::hunt::kMainMenu;
constexpr const char* kSniperMainMenu = game::names::hunt::kSniperMainMenu;

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

}  // namespace

// Each step may end the set-up with an error; the steps before it keep their effect.
void MainMenus::beforeFirstFrame() {
  engine::Prefs& prefs = prefsOf(*this);
  engine().setTimeScale(1.0);
  // A key never written also reads as 0, so a new player starts with gun 1 and an existing choice
  // is left alone.
  if (prefs.getInt(game::keys::kGun) == 0) prefs.setInt(game::keys::kGun, 1);
  ReloadCoins();
  // Must follow the first ReloadCoins only in the sense that it refreshes the label itself. For
  // example, a player who has 500 left but has not accepted the notice is back at 3000 after this
  // step.
  if (prefs.getInt(game::keys::kPrivacy) == 0) grantFirstRunCash();
  // The lookup ends the set-up when no object has the tag, so the later steps can rely on bgmusic
  // being set.
  bgmusic = &game::menus::findMenuMusic(engine());
  game::menus::requireCanvasAbove(gameObject());
  engine().setTimeScale(1.0);
  // Comes after the music lookup because a stored music volume is written straight to that source.
  game::menus::applyStoredVolumes(engine(), prefsOf(*this), bgmusic.require());
}

// Until the notice is accepted every visit sets (not adds) the starting cash.
void MainMenus::grantFirstRunCash() {
  privacy->setActive(true);
  prefsOf(*this).setInt(game::keys::kScore, kStartingCash);
  ReloadCoins();
}

// --- Mode buttons -------------------------------------------------------------------------

void MainMenus::Hunt() {
  game::menus::playButtonSound();
  UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  // The mode is stored before the mission list opens. The scene to play is not set here, since it
  // depends on the mission chosen there.
  Constants::CurrentSelectedMode = GamePlayMode::Story;
  engine().loadScene(kMissionList);
}

// The three free modes share one scene and one path through the shop; they differ in the stored
// mode and the objective text.
void MainMenus::PlayFreeHunting() { playFreeMode(GamePlayMode::FreeHunting, freeHuntingHint); }
void MainMenus::PlayContractKill() {
  playFreeMode(GamePlayMode::ContractKilling, contractKillHint);
}
void MainMenus::PlayEndlessZombieMode() { playFreeMode(GamePlayMode::Zombie, zombieHint); }

// The load switches at the end of the frame, so setting the scene name after it still counts.
// The objective is this mode's own: left alone, the HUD would show the last story mission's.
void MainMenus::playFreeMode(GamePlayMode mode, const std::string& objective) {
  UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  game::menus::playButtonSound();
  // The mode is what tells the free modes apart later, because SceneToLoad is the same for all
  // three.
  Constants::CurrentSelectedMode = mode;
  engine().loadScene(kWeaponShop);
  GUI_Controller::SceneToLoad = kFreeModesScene;
  GUI_Controller::hint = objective;
}

// --- Other buttons ------------------------------------------------------------------------

void MainMenus::ReloadCoins() { score->text = game::menus::cashText(prefsOf(*this)); }

void MainMenus::OpenSettings() { UIManager::InstantitatePrefab(game::names::overlays::kSettings); }

// Requests the load without a loading overlay or click, unlike the play buttons.
void MainMenus::scenetoload() { engine().loadSceneInBackground(kBackgroundLoadIndex); }

void MainMenus::LoadSniperMode() { engine().loadScene(kSniperMainMenu); }

void MainMenus::LoadDefaultMode() {
  // The load is requested before the click, so it still stands if the sound call ends the handler.
  engine().loadScene(kMainMenu);
  game::menus::playButtonSound();
}

// Hides the menu panel and stays in this scene; the shop scene is opened by the free mode buttons.
void MainMenus::waponSelection() {
  game::menus::playButtonSound();
  mainmenu->setActive(false);
}

void MainMenus::WatchRewardVideo() {
  // Calling an empty std::function would throw std::bad_function_call; this check gives an error
  // that names the absent object instead.
  if (!showRewardVideoAd) engine::missing("object", "SniperMode::AddsMobileControl::instance");
  showRewardVideoAd();
}

void MainMenus::Quit() {
  game::menus::playButtonSound();
  engine().service<engine::Device>().quit();
}

// These three handlers just click. Note that quit and Quit are separate operations that differ in
// case: binding a button to quit does not close the game.
void MainMenus::settings() { game::menus::playButtonSound(); }
void MainMenus::quit() { game::menus::playButtonSound(); }
void MainMenus::shareGame() { game::menus::playButtonSound(); }

// The device opens http(s) addresses only and refuses anything else with a warning.
void MainMenus::OpenUrl(const std::string& url) {
  engine().service<engine::Device>().openUrl(url);
  game::menus::playButtonSound();
}

// The address comes from the field filled by content, while OpenUrl takes it from the button's
// bound argument.
void MainMenus::privacylink() {
  game::menus::playButtonSound();
  engine().service<engine::Device>().openUrl(privacyPolicyUrl);
}

void MainMenus::Accept() {
  privacy->setActive(false);
  // With 1 stored, later visits skip grantFirstRunCash, so cash earned or spent from now on is
  // kept.
  prefsOf(*this).setInt(game::keys::kPrivacy, 1);
  game::menus::playButtonSound();
}

// The table is built on the first call and shared by all instances. The strings are the names that
// callers use, so renaming a method must leave its string unchanged or update the bindings too.
const engine::OperationTable& MainMenus::operations() const {
  static const auto table = engine::Ops<MainMenus>()
                                .add("Hunt", &MainMenus::Hunt)
                                .add("PlayFreeHunting", &MainMenus::PlayFreeHunting)
                                .add("PlayContractKill", &MainMenus::PlayContractKill)
                                .add("PlayEndlessZombieMode", &MainMenus::PlayEndlessZombieMode)
                                .add("ReloadCoins", &MainMenus::ReloadCoins)
                                .add("OpenSettings", &MainMenus::OpenSettings)
                                .add("scenetoload", &MainMenus::scenetoload)
                                .add("LoadSniperMode", &MainMenus::LoadSniperMode)
                                .add("LoadDefaultMode", &MainMenus::LoadDefaultMode)
                                .add("waponSelection", &MainMenus::waponSelection)
                                .add("WatchRewardVideo", &MainMenus::WatchRewardVideo)
                                .add("Quit", &MainMenus::Quit)
                                .add("settings", &MainMenus::settings)
                                .add("quit", &MainMenus::quit)
                                .add("shareGame", &MainMenus::shareGame)
                                .add("OpenUrl", &MainMenus::OpenUrl)
                                .add("privacylink", &MainMenus::privacylink)
                                .add("Accept", &MainMenus::Accept)
                                .table();
  return table;
}

}  // namespace SniperMode
