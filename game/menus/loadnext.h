// loadnext: the startup splash. It plays an intro video, shows one hint picked at random and a
// loading bar that follows the video; once the bar passes 0.99 it starts a background load of
// build index 1 (the main menu) and stops its per-frame work. The current game's
// SniperMode::loadnext is the same component; both share SplashLoader.
//
// The scene sets every field and starts LoadingBar at a fill of 0 (a full bar loads the menu in
// the first frame). Each frame, in order: a bar above 0.99 calls loadmenu; the bar becomes
// video time / video length; a video time above 0 hides the cover BG, so the cover loadmenu
// shows is hidden again in the same frame. An empty Hints list ends the set-up with an error
// before the video starts, so the splash stays on its first picture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/device/video_player.h"
#include "engine/ui/widgets.h"

namespace game {

class SplashLoader : public engine::Behaviour {
 public:
  static constexpr int kMainMenuBuildIndex = 1;
  static constexpr float kFullBar = 0.99f;

  std::vector<std::string> Hints;  // one is shown, drawn uniformly
  engine::Ref<engine::Text> HintText;
  engine::Ref<engine::VideoPlayer> video;  // the intro video
  engine::Ref<engine::Image> LoadingBar;   // fill 0..1 follows the video
  engine::Ref<engine::Image> BG;           // a cover shown until the video has started

  void whenCreated() override;       // the screen never sleeps, for the rest of the run
  void beforeFirstFrame() override;  // a hint, time scale 1, the video starts
  void everyFrame() override;

  void loadmenu();  // background load of build index 1; stops the per-frame step; shows BG

  const engine::OperationTable& operations() const override;
};

}  // namespace game

class loadnext : public game::SplashLoader {};

namespace SniperMode {

class loadnext : public game::SplashLoader {};

}  // namespace SniperMode
