// The hunt's screens before and around the missions, one file each:
//
//   "Splash"           splash.cpp        SniperMode::loadnext with the intro video, a hint and
//                                        the loading bar; the ad manager, which outlives it
//   "MainMenu"         main_menu.cpp     SniperMode::MainMenus: play modes, cash, reward video,
//   "MainMenuSniper"                     settings, privacy notice, web pages, quit
//   "LevelSelection"   mission_list.cpp  SniperMode::LevelSelection over the mission catalogue
//   "WeaponSelection"  weapon_shop.cpp   Gun_Selection over the two rifle lists of weapons.json
//   "Free Hunting"     free_hunting.cpp  the free modes' site: EnviroActive with every mode's
//                                        population, SimpleDayNight, HUD, mission controller
#pragma once

#include "content/data_files/hunt_data.h"
#include "engine/core/engine.h"
#include "game/state/scene_names.h"

namespace content::hunt {

using namespace game::names::hunt;

inline constexpr double kIntroVideoSeconds = 3.0;

void buildSplash(engine::Engine& engine, const HuntData& data);
// Both main-menu scenes: the game sets no difference between them.
void buildMainMenu(engine::Engine& engine, const HuntData& data);
void buildMissionList(engine::Engine& engine, const HuntData& data);
void buildWeaponShop(engine::Engine& engine, const HuntData& data);
void buildFreeHunting(engine::Engine& engine, const HuntData& data);

}  // namespace content::hunt
