// "Splash" (build index 0): the intro card under the legacy loadnext, one hint and the loading
// bar; once the bar is full build index 1, the template's main menu, loads.
#include "content/ride/ride_scenes.h"
#include "content/templates/ui_kit.h"
#include "engine/device/video_player.h"
#include "game/menus/loadnext.h"

namespace content::ride {

void buildSplash(engine::Engine& engine, const RideData& data) {
  constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};
  engine::GameObject& canvas = ui::canvas(engine.createObject("Splash"), 0);
  auto& splash = canvas.addComponent<loadnext>();
  splash.Hints = data.hints;
  engine::GameObject& screen =
      ui::panel(canvas, "IntroVideo", kFullScreen, {0.05f, 0.07f, 0.1f, 1});
  auto& video = screen.addComponent<engine::VideoPlayer>();
  video.clip = "Video/ride_intro";
  video.length = kIntroSeconds;
  splash.video = video;
  splash.BG = ui::image(canvas, "Cover", "ui/splash_cover", kFullScreen, {0.05f, 0.07f, 0.1f, 1});
  ui::text(canvas, "Title", "STUNT RIDE", {460, 380, 1000, 160}, 120, engine::TextAlign::Centre);
  splash.HintText =
      ui::text(canvas, "Hint", "", {360, 840, 1200, 80}, 40, engine::TextAlign::Centre);
  ui::panel(canvas, "LoadingTrack", {460, 940, 1000, 24}, {0.1f, 0.1f, 0.1f, 0.8f});
  engine::Image& bar =
      ui::image(canvas, "LoadingBar", "ui/loading_bar", {460, 940, 1000, 24}, ui::kButtonColour);
  bar.type = engine::ImageType::Filled;
  bar.setFillAmount(0.0f);  // a full bar would load the menu in the first frame
  splash.LoadingBar = bar;
}

}  // namespace content::ride
