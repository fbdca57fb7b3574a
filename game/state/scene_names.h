// The names the game and its content meet by: scene names, the menu overlay templates under
// "Menus/" and object tags, every one defined once here, grouped by flow. A scene is loaded by
// name; an overlay is instantiated by its path or opened by its bare name (the menu managers
// add the folder); a tag is set by content and looked up by the game.
//
//   engine().loadScene(names::hunt::kMainMenu);
//   engine().instantiate(names::overlays::path::kPauseMenu);   // "Menus/PauseMenu"
//   UIManager::InstantitatePrefab(names::overlays::kSettings);  // "Settings", under "Menus/"
//
// Names are case-sensitive, and the same text can name different scenes in different builds
// ("LevelSelection" is a hunt scene, a classic scene and a template overlay).
#pragma once

#include <string_view>

namespace game::names {

// --- Current hunting game: scenes ---
namespace hunt {
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kSniperMainMenu = "MainMenuSniper";
inline constexpr const char* kMissionList = "LevelSelection";
inline constexpr const char* kWeaponShop = "WeaponSelection";
inline constexpr const char* kFreeHunting = "Free Hunting";
}  // namespace hunt

// --- Classic hunting flow: scenes ("Level 1".."Level 8" are built from their number) ---
namespace classic {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLevelPages = "LevelSelection";
inline constexpr const char* kNewMenu = "Newmenu";
inline constexpr const char* kAnimalChoice = "AnimalSelection";
inline constexpr const char* kGunShop = "GunSelection";
inline constexpr const char* kAnimalGame = "Game";
inline constexpr const char* kSnowGame = "Snow";
}  // namespace classic

// --- Stunt-ride template: scenes ---
namespace ride {
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay = "GamePlay";
}  // namespace ride

// --- Menu overlays: templates under "Menus/" ---
namespace overlays {
inline constexpr std::string_view kFolder = "Menus/";

// The full template paths, for instantiating directly.
namespace path {
inline constexpr const char* kLevelClearMenu = "Menus/LevelClearMenu";
inline constexpr const char* kLevelFailMenu = "Menus/LevelFailMenu";
inline constexpr const char* kLoading = "Menus/Loading";
inline constexpr const char* kPauseMenu = "Menus/PauseMenu";
inline constexpr const char* kSettings = "Menus/Settings";
inline constexpr const char* kHuntersLog = "Menus/HuntersLog";  // the hunt main menu's log
// The template and ride menus' own overlays.
inline constexpr const char* kMainMenu = "Menus/MainMenu";
inline constexpr const char* kModeMenu = "Menus/GameMode";
inline constexpr const char* kLevelList = "Menus/LevelSelection";
inline constexpr const char* kSecondLevelList = "Menus/LevelSelection1";
}  // namespace path

// The bare names, for the menu managers that add the folder themselves.
constexpr const char* bare(const char* fullPath) { return fullPath + kFolder.size(); }
inline constexpr const char* kLevelClearMenu = bare(path::kLevelClearMenu);
inline constexpr const char* kLevelFailMenu = bare(path::kLevelFailMenu);
inline constexpr const char* kLoading = bare(path::kLoading);
inline constexpr const char* kPauseMenu = bare(path::kPauseMenu);
inline constexpr const char* kSettings = bare(path::kSettings);
inline constexpr const char* kHuntersLog = bare(path::kHuntersLog);
inline constexpr const char* kMainMenu = bare(path::kMainMenu);
inline constexpr const char* kModeMenu = bare(path::kModeMenu);
inline constexpr const char* kLevelList = bare(path::kLevelList);
inline constexpr const char* kSecondLevelList = bare(path::kSecondLevelList);
}  // namespace overlays

// --- Tags every flow shares ---
namespace tags {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kEnemy = "Enemy";  // animals and their hit zones
inline constexpr const char* kBullet = "Bullet";
inline constexpr const char* kMenuMusic = "menumusic";  // the music the settings switch
}  // namespace tags

// --- Stunt-ride template: tags ---
namespace ride_tags {
inline constexpr const char* kMainMenu = "MainMenu";  // the menu panel the camera circles for
inline constexpr const char* kCars = "cars";          // the garage's bike models
inline constexpr const char* kCheckpoint = "checkpoint";
inline constexpr const char* kItem = "item";
inline constexpr const char* kParking = "parking";
inline constexpr const char* kHurdle = "hurdle";
inline constexpr const char* kBomb = "bomb";
inline constexpr const char* kTile = "tile";
inline constexpr const char* kTreefall = "treefall";
inline constexpr const char* kBird = "bird";
inline constexpr const char* kFlipTrigger = "fliptrigger";
inline constexpr const char* kTyreSound = "cycletyre";
inline constexpr const char* kIdleSound = "cycleneutral";
}  // namespace ride_tags

}  // namespace game::names
