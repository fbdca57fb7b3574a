/*
 * Runs the startup splash as a small per-frame loop: the video drives the bar, and the bar starts
 * the menu load. Switching the component off ends the loop.
 */
#include "game/menus/loadnext.h"

#include "engine/core/engine.h"
#include "engine/device/device.h"

namespace game {

void SplashLoader::whenCreated() { engine().service<engine::Device>().setKeepScreenAwake(true); }

void SplashLoader::beforeFirstFrame() {
  if (Hints.empty()) engine::missing("hint", "Hints is empty");
  // The pick is used directly as an index, so the upper bound must be exclusive.
  const int pick = engine().random().range(0, static_cast<int>(Hints.size()));
  HintText->text = Hints[static_cast<std::size_t>(pick)];
  engine().setTimeScale(1.0);
  video->play();
}

void SplashLoader::everyFrame() {
  // Tests the fill set in the previous frame, so the load starts one frame after the bar passes
  // the limit.
  if (LoadingBar->fillAmount() > kFullBar) loadmenu();
  LoadingBar->setFillAmount(static_cast<float>(video->time()) / static_cast<float>(video->length));
  if (video->time() > 0.0) BG->setEnabled(false);
}

void SplashLoader::loadmenu() {
  engine().loadSceneInBackground(kMainMenuBuildIndex);
  // Without this the next frame would request the load again.
  setEnabled(false);
  BG->setEnabled(true);
}

const engine::OperationTable& SplashLoader::operations() const {
  static const auto table =
      engine::Ops<SplashLoader>().add("loadmenu", &SplashLoader::loadmenu).table();
  return table;
}

}  // namespace game
