/*
 * Stops the mission while the menu is open and undoes that on the way out. The ad manager is
 * looked up once at opening and kept for the later buttons. Ad calls come last in each handler, so
 * a failing one cannot hold back the pause, the scene load or the closing.
 */
#include "game/menus/pause_panel.h"

#include "engine/core/engine.h"
#include "game/classic/mission_clock.h"
#include "game/menus/overlays.h"
#include "game/menus/type_lookup.h"

namespace SniperMode {
void PausePanel::beforeFirstFrame() {
  engine().setTimeScale(0.0);
  // The clock has its own pause flags, so stopping game time is not enough.
  GUI_Controller::pauseClock();
  adscaller = game::findBehaviourOfType(engine(), kAdManagerType);
  callAdManager("ShowInterstitial");
}

void PausePanel::Resume() {
  engine().setTimeScale(1.0);
  // Needed because Resume continues the same mission instead of loading a scene.
  GUI_Controller::resumeClock();  // a cleared or failed mission stays over
  engine().destroy(gameObject());
}

void PausePanel::Restart() {
  engine().setTimeScale(1.0);
  // Loading the active scene by its own name starts it afresh.
  engine().loadScene(engine().activeSceneName());
  callAdManager("ShowStandardVideoAd");
}

void PausePanel::MainhMenu() {
  engine().loadScene(kMainMenuScene);
  engine().setTimeScale(1.0);
  engine().destroy(gameObject());
  callAdManager("ShowStandardVideoAd");
}

void PausePanel::OpenSettings() { game::overlays::open(kSettingsOverlay); }

void PausePanel::callAdManager(const char* operation) const {
  // Checked at each call, since the lookup at opening can come back empty.
  if (!adscaller) engine::missing("component", kAdManagerType);
  adscaller->call(operation);
}

const engine::OperationTable& PausePanel::operations() const {
  static const auto table = engine::Ops<PausePanel>()
                                .add("Resume", &PausePanel::Resume)
                                .add("Restart", &PausePanel::Restart)
                                .add("MainhMenu", &PausePanel::MainhMenu)
                                .add("OpenSettings", &PausePanel::OpenSettings)
                                .table();
  return table;
}

}  // namespace SniperMode
