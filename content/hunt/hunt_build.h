// The "hunt" build: the current game's scene table and templates.
//
//   0 "Splash", 1 "MainMenu"           placeholders until the menus land
//   2 "MainMenuSniper", 3 "LevelSelection", 4 "WeaponSelection", 5 "Free Hunting"
//                                      stand-ins with a label
//   6 "Pine Forest", 7 "Savanna", 8 "Marshland", 9 "Red Canyon"   the mission scenes
//
// install() reads and checks data/animals.json and data/missions.json under the content folder
// (a bad file throws content::DataError), provides the physics and navigation services the
// mission scenes need when the app has not, and registers scenes and templates.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/engine.h"

namespace content::hunt {

// The scene names in build order; the mission catalogue may name only these.
std::vector<std::string> sceneNames();
engine::SceneTable scenes(const HuntData& data);
void addTemplates(engine::Templates& templates, const HuntData& data);

void install(engine::Engine& engine, const std::filesystem::path& contentDir);

}  // namespace content::hunt
