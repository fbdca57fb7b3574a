// The "hunt" build: the current game's scene table and templates.
//
//   0 "Splash", 1 "MainMenu", 2 "MainMenuSniper", 3 "LevelSelection", 4 "WeaponSelection",
//   5 "Free Hunting"                   the screens (menu_scenes.h)
//   6 "Pine Forest", 7 "Savanna", 8 "Marshland", 9 "Red Canyon",
//   10 "Snowy Ridge", 11 "Autumn Forest"                           the mission scenes
//
// install() reads and checks the data files under the content folder (a bad file throws
// content::DataError), provides the physics and navigation services the mission scenes need
// when the app has not, registers scenes and templates, wires the outcome screens' and the main
// menu's ad requests to the ad manager the splash starts, and counts the assault rifles' kills.
// The splash reads the ad-unit names from the kit::AdSettings service the app provides.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/engine.h"

namespace content::hunt {

// The scene names in build order.
std::vector<std::string> sceneNames();
// The mission scenes among them, in build order: the mission catalogue may name only these.
std::vector<std::string> missionSceneNames();
// The same with what animals can spawn on each, for the catalogue's checks.
std::vector<MissionScene> missionScenes();
engine::SceneTable scenes(const HuntData& data);
void addTemplates(engine::Templates& templates, const HuntData& data);

// Returns the data it read, for the checks that need the models too (content/builds.h).
HuntData install(engine::Engine& engine, const std::filesystem::path& contentDir);

}  // namespace content::hunt
