// SniperMode::PausePanel: the pause menu of the current game, overlay "Menus/PauseMenu", which
// the mission HUD opens. Opening it freezes the mission (time scale 0, GUI_Controller's pause
// flags) and shows an interstitial through the ad manager it finds in the running scene.
//
//   Resume        time scale 1, the clock runs again (unless a result already ended the
//                 mission), the menu closes
//   Restart       time scale 1, the running scene again, a video ad
//   MainhMenu     "MainMenu", time scale 1, the menu closes, a video ad
//   OpenSettings  the "Settings" overlay on top
//
// The ad manager (SniperMode.AddsMobileControl) is reached by its type name and called by
// operation name, so the menus do not link against the ads. Without one in the scene, opening
// the menu ends with an error after the pause took effect, and Restart and MainhMenu end with an
// error at the ad call, after their scene load was requested. None of these plays the button
// sound.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "game/state/scene_names.h"

namespace SniperMode {

class PausePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kAdManagerType = "SniperMode.AddsMobileControl";
  static constexpr const char* kMainMenuScene = game::names::hunt::kMainMenu;
  static constexpr const char* kSettingsOverlay = game::names::overlays::kSettings;

  engine::Ref<engine::Behaviour> adscaller;  // the current game's ad manager, found when opened

  void beforeFirstFrame() override;

  // --- Operations (bound to the menu's buttons) ---
  void Resume();
  void Restart();
  void MainhMenu();
  void OpenSettings();

  const engine::OperationTable& operations() const override;

 private:
  void callAdManager(const char* operation) const;
};

}  // namespace SniperMode
