// The hunt's menu overlays, instantiated over the running scene:
//
//   "Menus/LevelClearMenu"  SniperMode::LevelClearMenu: result texts (Headshsot, Bodyshsot,
//                           Time, Reward) and the buttons Next, Restart, MainMenu, OpenSettings
//   "Menus/LevelFailMenu"   SniperMode::LevelFailMenu: the same texts; Restart, MainMenu,
//                           OpenSettings
//   "Menus/Loading"         a full-screen loading card with a LoadingImage and a bar showing the
//                           background load's progress
//   "Menus/PauseMenu"       SniperMode::PausePanel: Resume, Restart, MainhMenu, OpenSettings
//   "Menus/Settings"        Settings: the music and sound switches (an ON and an OFF button over
//                           their faces, both on as built) and Close
//   "Menus/HuntersLog"      HuntersLog: a row per species (kills, head shots, longest shot),
//                           accuracy, missions cleared, time played, and Close
//
// Both outcome overlays carry the mission catalogue for Next.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "game/state/records.h"
#include "game/state/scene_names.h"

namespace content {

inline constexpr const char* kLevelClearMenu = game::names::overlays::path::kLevelClearMenu;
inline constexpr const char* kLevelFailMenu = game::names::overlays::path::kLevelFailMenu;
inline constexpr const char* kLoadingOverlay = game::names::overlays::path::kLoading;
inline constexpr const char* kPauseMenu = game::names::overlays::path::kPauseMenu;
inline constexpr const char* kSettingsOverlay = game::names::overlays::path::kSettings;
inline constexpr const char* kHuntersLogOverlay = game::names::overlays::path::kHuntersLog;

// The settings draw over every other menu overlay; an overlay a player opens them from sorts
// below this.
inline constexpr int kSettingsSortOrder = 25;

// Every overlay above; the pause menu and the settings come from pause_and_settings.cpp.
void addMenuOverlays(engine::Templates& templates, std::shared_ptr<const LevelManager> catalogue);
void addPauseAndSettings(engine::Templates& templates);
void addSettingsOverlay(engine::Templates& templates);    // "Menus/Settings" only
void addHuntersLogOverlay(engine::Templates& templates);  // hunters_log_overlay.cpp

}  // namespace content
