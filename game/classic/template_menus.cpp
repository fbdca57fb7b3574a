/*
 * Drives the template's main menu and its pause, level-clear and level-fail overlays. Each overlay
 * stops the clock and looks up the ad manager before its first frame; its buttons then either let
 * the ride go on or put a target index in Constants::scenetoload, show the loading overlay and
 * load that scene. Level, reward, mode and respawn pose pass between scenes through Constants,
 * while cash, unlocked levels, privacy consent and sound are kept in Prefs. The ad call comes last
 * in its handlers, so an absent ad manager cannot undo the steps before it.
 */
#include "game/classic/template_menus.h"

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/device/device.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_start.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kLoadingOverlay = game::names::overlays::kLoading;
constexpr const char* kSettingsOverlay = game::names::overlays::kSettings;
constexpr const char* kLevelListOverlay = game::names::overlays::kLevelList;
constexpr const char* kPlayerTag = game::names::tags::kPlayer;

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

// Gives bare digits, read afresh on each call; callers add their own prefix and must call again
// after the stored balance changes.
std::string cashOf(const engine::Behaviour& behaviour) {
  return std::to_string(prefsOf(behaviour).getInt(game::keys::kScore));
}

void buttonSound() { UIManager::Instance->btnsound(); }

// Turns an empty ref into an engine error that names the component, instead of dereferencing it.
AddsMobileControl& require(const engine::Ref<AddsMobileControl>& adscaller) {
  if (!adscaller) engine::missing("component", "AddsMobileControl");
  return *adscaller;
}

// Takes the whole overlay from its root, wherever the menu component sits in it. Some handlers
// still read adscaller after this call, so they rely on the component outliving it.
void destroyOverlayOf(engine::Behaviour& menu) { menu.engine().destroy(menu.gameObject().root()); }

}  // namespace

// --- MainMenus ------------------------------------------------------------------------------

// Each step may end the set-up with an error; the steps before it keep their effect.
void MainMenus::beforeFirstFrame() {
  // PausePanel::MainhMenu and both leaveTo methods come here without restarting the clock that
  // their overlay stopped.
  engine().setTimeScale(1.0);
  ReloadCoins();
  // An absent key reads as 0, so the notice shows at each start until Accept stores 1.
  if (prefsOf(*this).getInt(game::keys::kPrivacy) == 0) privacy->setActive(true);
  unlockModesByProgress();
  // Must come before applyStoredVolumes, which needs this source and fails through require() if
  // the ref is empty.
  bgmusic = &game::menus::findMenuMusic(engine());
  game::menus::requireCanvasAbove(gameObject());
  engine().setTimeScale(1.0);
  game::menus::applyStoredVolumes(engine(), prefsOf(*this), bgmusic.require());
}

// Both comparisons are strict: 5 unlocked levels leave the endless mode locked, 6 open it. Nothing
// here locks a mode again, so the scene has to supply the locked state.
void MainMenus::unlockModesByProgress() {
  const int unlocked = prefsOf(*this).getInt(game::keys::kUnlockLevels1);
  if (unlocked > kEndlessUnlock) {
    EndlessModeLocked->setActive(false);
    Endlessmodebtn->interactable = true;
  }
  if (unlocked > kZombieUnlock) {
    EndlessModeLockedZombie->setActive(false);
    ZombieModeBtn->interactable = true;
  }
}

void MainMenus::ReloadCoins() { score->text = "$" + cashOf(*this); }

void MainMenus::OpenSettings() { UIManager::InstantitatePrefab(kSettingsOverlay); }

// Unlike the two endless starts, this shows no loading overlay and leaves
// Constants::CurrentSelectedMode at whatever was chosen before.
void MainMenus::scenetoload() { engine().loadSceneInBackground(TemplateScenes::kPlayScene); }

void MainMenus::missionSelection() {
  buttonSound();
  UIManager::InstantitatePrefab(kLevelListOverlay);
  engine().destroy(gameObject().root());
}

void MainMenus::PlayEndlessMode() {
  UIManager::InstantitatePrefab(kLoadingOverlay);
  // Set before the load is requested, so the play scene cannot start with the mode of an earlier
  // ride.
  Constants::CurrentSelectedMode = GamePlayMode::Endless;
  engine().loadScene(TemplateScenes::kPlayScene);
}

void MainMenus::PlayEndlessZombieMode() {
  UIManager::InstantitatePrefab(kLoadingOverlay);
  Constants::CurrentSelectedMode = GamePlayMode::Zombie;
  engine().loadScene(TemplateScenes::kPlayScene);
}

// Swaps two panels within the same scene; nothing is loaded or destroyed, so mainmenu can be shown
// again later.
void MainMenus::waponSelection() {
  buttonSound();
  bikeselection->setActive(true);
  mainmenu->setActive(false);
}

void MainMenus::Quit() { engine().service<engine::Device>().quit(); }

void MainMenus::settings() { buttonSound(); }

// The operation table holds both "Quit" and "quit", which differ only in case: this one just plays
// the button sound, the other asks the device to quit.
void MainMenus::quit() { buttonSound(); }

// The device opens http(s) addresses only and refuses anything else with a warning.
void MainMenus::OpenUrl(const std::string& url) { engine().service<engine::Device>().openUrl(url); }

void MainMenus::Accept() {
  privacy->setActive(false);
  prefsOf(*this).setInt(game::keys::kPrivacy, 1);
}

void MainMenus::privacylink() { engine().service<engine::Device>().openUrl(privacyPolicyUrl); }

// Built on the first call and shared by all instances. The strings are the operations' names, so
// renaming a method does not rename its operation.
const engine::OperationTable& MainMenus::operations() const {
  static const auto table = engine::Ops<MainMenus>()
                                .add("ReloadCoins", &MainMenus::ReloadCoins)
                                .add("OpenSettings", &MainMenus::OpenSettings)
                                .add("scenetoload", &MainMenus::scenetoload)
                                .add("missionSelection", &MainMenus::missionSelection)
                                .add("PlayEndlessMode", &MainMenus::PlayEndlessMode)
                                .add("PlayEndlessZombieMode", &MainMenus::PlayEndlessZombieMode)
                                .add("waponSelection", &MainMenus::waponSelection)
                                .add("Quit", &MainMenus::Quit)
                                .add("settings", &MainMenus::settings)
                                .add("quit", &MainMenus::quit)
                                .add("shareGame", &MainMenus::shareGame)
                                .add("OpenUrl", &MainMenus::OpenUrl)
                                .add("Accept", &MainMenus::Accept)
                                .add("privacylink", &MainMenus::privacylink)
                                .table();
  return table;
}

// --- PausePanel -----------------------------------------------------------------------------

void PausePanel::beforeFirstFrame() {
  // Stopped before the ad manager is looked up, so the game is paused even when the lookup finds
  // none.
  engine().setTimeScale(0.0);
  adscaller = engine().findObjectOfType<AddsMobileControl>();
  require(adscaller).ShowInterstitial();
}

void PausePanel::OpenSettings() { UIManager::InstantitatePrefab(kSettingsOverlay); }

// Reloads the scene being played. Unlike MainhMenu, it starts the clock itself and does not
// destroy the overlay.
void PausePanel::Restart() {
  engine().setTimeScale(1.0);
  Constants::scenetoload = engine().activeSceneIndex();
  UIManager::InstantitatePrefab(kLoadingOverlay);
  buttonSound();
  engine().loadScene(Constants::scenetoload);
  require(adscaller).ShowStandardVideoAd();
}

void PausePanel::MainhMenu() {
  Constants::scenetoload = TemplateScenes::kMainMenu;
  UIManager::InstantitatePrefab(kLoadingOverlay);
  engine().loadScene(TemplateScenes::kMainMenu);
  buttonSound();
  destroyOverlayOf(*this);
  require(adscaller).ShowStandardVideoAd();
}

// Undoes the pause without loading a scene: the clock runs again, the HUD returns and the overlay
// goes last.
void PausePanel::Resume() {
  engine().setTimeScale(1.0);
  UIManager::Instance->Enablehudmenu();
  buttonSound();
  destroyOverlayOf(*this);
}

const engine::OperationTable& PausePanel::operations() const {
  static const auto table = engine::Ops<PausePanel>()
                                .add("OpenSettings", &PausePanel::OpenSettings)
                                .add("Restart", &PausePanel::Restart)
                                .add("MainhMenu", &PausePanel::MainhMenu)
                                .add("Resume", &PausePanel::Resume)
                                .table();
  return table;
}

// --- LevelClearMenu -------------------------------------------------------------------------

void LevelClearMenu::beforeFirstFrame() {
  adscaller = engine().findObjectOfType<AddsMobileControl>();
  engine().setTimeScale(0.0);
  startSequence(Reward());
  // Has to precede showResultTexts, which reads the stored balance: with 200 saved and a reward of
  // 50, the total shows 250.
  payReward();
  unlockNextLevel();
  showResultTexts();
  UIManager::Instance->DisableHudmenu();
  require(adscaller).ShowStandardVideoAd();
}

// Paid when the overlay first shows, whatever is pressed afterwards.
void LevelClearMenu::payReward() {
  // Nothing records that a level has been paid, so clearing it again pays again.
  engine::Prefs& prefs = prefsOf(*this);
  prefs.setInt(game::keys::kScore, prefs.getInt(game::keys::kScore) + Constants::reward);
  engine().log().line("playerpre" + std::to_string(prefs.getInt(game::keys::kScore)));
}

// One more level per first clear of the highest open one; there are ten.
void LevelClearMenu::unlockNextLevel() {
  engine::Prefs& prefs = prefsOf(*this);
  const int unlocked = prefs.getInt(game::keys::kUnlockLevels1);
  // With 3 unlocked, clearing level 4 stores 4, while replaying level 2 changes nothing. A clear
  // raises the count by one at most: level 7 with 3 unlocked still gives 4.
  if (unlocked < kLastLevel && unlocked < Constants::currentlevel) {
    prefs.setInt(game::keys::kUnlockLevels1, unlocked + 1);
  }
}

void LevelClearMenu::showResultTexts() {
  // The upper bound is exclusive, hence the + 1: level 4 ranks from 4 to 7.
  const int ranking = Constants::currentlevel + engine().random().range(0, kRankingSpread + 1);
  Ranking->text = " Ranking :" + std::to_string(ranking);
  kills->text = " Kills : " + std::to_string(Constants::TotalKills);
  totalcash->text = "Total Cash :" + cashOf(*this);
}

// Real time, so it counts while the game stands still behind the overlay. A tick is due every
// 0.01 s of real time, which is shorter than a frame: each frame runs every tick its real time
// has made due and keeps the rest, so the count takes the same time at any frame rate. It stops
// after `reward` ticks; the figure shown steps by 5 and so may end above a reward not divisible
// by 5.
engine::Sequence LevelClearMenu::Reward() {
  const int ticks = Constants::reward;
  // With no reward the sequence ends before its first tick and the score text stays as the scene
  // set it.
  if (ticks <= 0) co_return;
  constexpr double kSlack = 1e-9;  // sums of frame times land a hair short of a whole tick
  double banked = 0.0;
  int i = 0;
  countTick();
  for (;;) {
    co_await engine::nextFrame();
    banked += engine().time().realDeltaTime;
    // With frames of 0.016 s, the first runs one tick and banks 0.006; the second reaches 0.022,
    // runs two and banks 0.002.
    while (banked + kSlack >= kTickSeconds) {
      banked -= kTickSeconds;
      // The total does not count up: the reward is already in it. Rereading it on each tick shows
      // a balance that changes elsewhere during the count.
      totalcash->text = "Total Cash:" + cashOf(*this);
      // The call before the loop was the first tick, so leaving here before another countTick
      // gives exactly `ticks` calls: a reward of 3 makes one before the loop and two inside it.
      if (++i >= ticks) co_return;
      countTick();
    }
  }
}

// For a reward of 12 the figure goes 5, 10, 15; the remaining nine calls return at once because 15
// is already past it.
void LevelClearMenu::countTick() {
  if (add >= Constants::reward) return;
  add += kRewardStep;
  score->text = "Reward  " + std::to_string(add);
}

void LevelClearMenu::OpenSettings() { UIManager::InstantitatePrefab(kSettingsOverlay); }

// Level 10 is the last: Next replays it.
void LevelClearMenu::Next() {
  // Advanced before leaveTo requests the load, so the play scene starts on the new level.
  if (Constants::currentlevel != kLastLevel) ++Constants::currentlevel;
  leaveTo(TemplateScenes::kPlayScene);
  require(adscaller).RequestInterstitial();
}

void LevelClearMenu::MainMenu() {
  leaveTo(TemplateScenes::kMainMenu);
  require(adscaller).RequestInterstitial();
}

void LevelClearMenu::Restart() {
  leaveTo(engine().activeSceneIndex());
  require(adscaller).RequestInterstitial();
}

// The shared way out for Next, MainMenu and Restart. It leaves the time scale as the overlay set
// it; MainMenus puts it back to 1 when its scene starts.
void LevelClearMenu::leaveTo(int buildIndex) {
  Constants::scenetoload = buildIndex;
  UIManager::InstantitatePrefab(kLoadingOverlay);
  destroyOverlayOf(*this);
  engine().loadScene(buildIndex);
  buttonSound();
}

const engine::OperationTable& LevelClearMenu::operations() const {
  static const auto table = engine::Ops<LevelClearMenu>()
                                .add("OpenSettings", &LevelClearMenu::OpenSettings)
                                .add("Next", &LevelClearMenu::Next)
                                .add("MainMenu", &LevelClearMenu::MainMenu)
                                .add("Restart", &LevelClearMenu::Restart)
                                .table();
  return table;
}

// --- LevelFailMenu --------------------------------------------------------------------------

void LevelFailMenu::beforeFirstFrame() {
  // An overlay without a respawn button is allowed. Hiding it is only the visible half of the
  // rule, as Respawn asks mayRespawn() again when it is called.
  if (respawnbutton && !mayRespawn()) respawnbutton->setActive(false);
  adscaller = engine().findObjectOfType<AddsMobileControl>();
  // Not checked here: only Respawn uses the player, so Restart and MainMenu work without one.
  player = engine().findWithTag(kPlayerTag);
  engine().setTimeScale(0.0);
  require(adscaller).ShowStandardVideoAd();
}

void LevelFailMenu::OpenSettings() { UIManager::InstantitatePrefab(kSettingsOverlay); }

void LevelFailMenu::Restart() {
  leaveTo(engine().activeSceneIndex());
  require(adscaller).ShowStandardVideoAd();
}

void LevelFailMenu::MainMenu() {
  leaveTo(TemplateScenes::kMainMenu);
  require(adscaller).ShowStandardVideoAd();
}

void LevelFailMenu::leaveTo(int buildIndex) {
  Constants::scenetoload = buildIndex;
  UIManager::InstantitatePrefab(kLoadingOverlay);
  destroyOverlayOf(*this);
  engine().loadScene(buildIndex);
  buttonSound();
}

// Back at the last checkpoint with the drive released; `hurdle` stays as it is. A ride that is
// over stays over: the overlay stays up and the clock stays stopped.
void LevelFailMenu::Respawn() {
  if (!mayRespawn()) return;
  // Nothing is changed before the check above, so a refused respawn leaves clock, pose and overlay
  // untouched.
  engine().setTimeScale(1.0);
  engine::Transform& pose = player->transform();
  pose.setPosition(Constants::respawnpos);
  pose.setEulerAngles(Constants::respawnrot);
  UIManager::Instance->Enablehudmenu();
  auto& body = player->requireComponent<engine::RigidBody>();
  // The drive flags are cleared while the body is kinematic, so physics takes it over again only
  // once no pedal or steering input is still held from before the fail.
  body.setKinematic(true);
  Constants::accel = Constants::brake = Constants::steerleft = Constants::steerright = false;
  body.setKinematic(false);
  checkvolume();
  destroyOverlayOf(*this);
}

// "Sound" holds the master volume itself (1 on, 0 off), as the settings overlay stores it and
// the main menu applies it; an absent key or another value leaves the volume as it is.
void LevelFailMenu::checkvolume() {
  const engine::Prefs& prefs = prefsOf(*this);
  // Without this check an absent key would read as 0 and mute a player who never chose a setting.
  if (!prefs.hasKey(game::keys::kSound)) return;
  const int sound = prefs.getInt(game::keys::kSound);
  // The number goes straight to the mixer as the volume, so anything but 0 or 1 is dropped here.
  if (sound != 0 && sound != 1) return;
  engine().log().line(sound == 0 ? "audio0" : "audio1");
  engine().service<engine::AudioMixer>().setMasterVolume(static_cast<float>(sound));
}

const engine::OperationTable& LevelFailMenu::operations() const {
  static const auto table = engine::Ops<LevelFailMenu>()
                                .add("OpenSettings", &LevelFailMenu::OpenSettings)
                                .add("Restart", &LevelFailMenu::Restart)
                                .add("MainMenu", &LevelFailMenu::MainMenu)
                                .add("Respawn", &LevelFailMenu::Respawn)
                                .table();
  return table;
}
