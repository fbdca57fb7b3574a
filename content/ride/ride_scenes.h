// The ride build's scenes and templates:
//
//   0 "Splash"     the legacy loadnext splash; loads build index 1
//   1 "MainMenu"   menu scenery under a circling camera, the garage set, the privacy notice and
//                  the "Menus/MainMenu" overlay (main panel and the garage panel, CarSelection)
//   2 "GamePlay"   GameManager over ten ride levels and the endless and zombie on-foot modes
//
// Templates: "Menus/MainMenu", "Menus/GameMode" (mode menu), "Menus/LevelSelection",
// "Menus/LevelSelection1", "Menus/Loading", "Menus/Settings", "Menus/PauseMenu",
// "Menus/LevelClearMenu", "Menus/LevelFailMenu", "Bikes/bike1".. one per bike, and the level
// copies "Level01".."Level010" (checkpoints first, then the items).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ride/ride_data.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_model.h"
#include "game/state/scene_names.h"

namespace content::ride {

using game::names::ride::kGamePlay;
using game::names::ride::kSplash;
inline constexpr const char* kMenu = game::names::ride::kMainMenu;
inline constexpr const char* kModeMenu = game::names::overlays::kModeMenu;  // the mode menu
inline constexpr double kIntroSeconds = 2.0;

void buildSplash(engine::Engine& engine, const RideData& data);
void buildMenuScene(engine::Engine& engine, const RideData& data);
void buildPlayScene(engine::Engine& engine, const RideData& data);

void addMenuTemplates(engine::Templates& templates, const RideData& data);
void addResultTemplates(engine::Templates& templates);
void addBikeTemplates(engine::Templates& templates, const RideData& data);
void addLevelTemplates(engine::Templates& templates);

// The model file of the bike named `name` ("Dirt Scout" is "bike_dirt_scout"); its root node
// "Bike" sits at the body's centre, facing +Z, the tyre nodes "fl" and "rl" below it.
std::string bikeFile(std::string_view name);

}  // namespace content::ride
