// The classic build's scenes, one file each:
//
//   0      "Menu"             menu.cpp             MenuScript, MAIN_MENU; a link to "Newmenu"
//   1..8   "Level 1".."Level 8"  levels.cpp        the classic levels levelselect loads by
//                                                  index: creatures wander (Enemy) and die
//                                                  through Status; LevelQuota clears them
//   9      "LevelSelection"   level_pages.cpp      levelselect, two pages of four
//   10     "Newmenu"          newmenu.cpp          the 3D buttons and the menu birds
//   11     "AnimalSelection"  animal_choice.cpp    AnimalSecletion carousel, LevelsChoice groups
//   12     "GunSelection"     gun_shop.cpp         Gun_Select with the rifle models Gun1..Gun8
//   13     "Game"             animal_levels.cpp    the per-animal levels: LevelController with
//                                                  the wolf and boar night levels
//   14     "Snow"             animal_levels.cpp    the snow levels: Level_Controller_Snow
//
// Overlays: "Menus/LevelClearMenu", "Menus/LevelFailMenu", "Menus/PauseMenu" and the shared
// "Menus/Settings" (result_overlays.cpp).
#pragma once

#include "content/classic/classic_data.h"
#include "content/data_files/hunt_data.h"
#include "engine/core/engine.h"
#include "game/state/scene_names.h"

namespace content::classic {

inline constexpr const char* kLevelClearOverlay = game::names::overlays::path::kLevelClearMenu;
inline constexpr const char* kLevelFailOverlay = game::names::overlays::path::kLevelFailMenu;
inline constexpr const char* kPauseOverlay = game::names::overlays::path::kPauseMenu;

inline constexpr const char* kMenuScene = game::names::classic::kMenu;
inline constexpr const char* kLevelPagesScene = game::names::classic::kLevelPages;
inline constexpr const char* kNewMenuScene = game::names::classic::kNewMenu;
inline constexpr const char* kAnimalChoiceScene = game::names::classic::kAnimalChoice;
inline constexpr const char* kGunShopScene = game::names::classic::kGunShop;
inline constexpr const char* kAnimalGameScene = game::names::classic::kAnimalGame;
inline constexpr const char* kSnowGameScene = game::names::classic::kSnowGame;

std::string levelSceneName(int level);  // "Level 3"

void buildMenu(engine::Engine& engine, const WebPages& web, const ClassicData& data);
void buildLevel(engine::Engine& engine, const ClassicData& data, int level);  // 1..8
void buildLevelPages(engine::Engine& engine, const ClassicData& data);
void buildNewMenu(engine::Engine& engine);
void buildAnimalChoice(engine::Engine& engine);
void buildGunShop(engine::Engine& engine);
void buildAnimalGame(engine::Engine& engine, const ClassicData& data);
void buildSnowGame(engine::Engine& engine, const ClassicData& data);

void addResultOverlays(engine::Templates& templates);

}  // namespace content::classic
