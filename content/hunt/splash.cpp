// "Splash" (build index 0): the intro video under a cover until it starts, one hint, the loading
// bar that follows the video; once the bar is full SniperMode::loadnext loads build index 1.
// The ad manager starts here and survives every later scene load, so the banner shows from
// launch and every menu finds the manager.
#include "content/hunt/menu_scenes.h"
#include "content/templates/ui_kit.h"
#include "engine/device/video_player.h"
#include "game/ads/adds_mobile_control.h"
#include "game/menus/loadnext.h"
#include "kits/ads/ad_settings.h"

namespace content::hunt {
namespace {

constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};

engine::Image& loadingBar(engine::GameObject& canvas) {
  ui::panel(canvas, "LoadingTrack", {460, 940, 1000, 24}, {0.1f, 0.1f, 0.1f, 0.8f});
  engine::Image& bar =
      ui::image(canvas, "LoadingBar", "ui/loading_bar", {460, 940, 1000, 24}, ui::kButtonColour);
  bar.type = engine::ImageType::Filled;
  bar.setFillAmount(0.0f);  // a full bar would load the menu in the first frame
  return bar;
}

// Last in the scene: without the ad settings only the manager is missing.
void buildAdManager(engine::Engine& engine) {
  const kit::AdUnitIds& units = engine.service<kit::AdSettings>().adUnits;
  auto& ads = engine.createObject("AdsManager").addComponent<SniperMode::AddsMobileControl>();
  ads.BannerAdUnit = units.banner;
  ads.InterstitialAdUnit = units.interstitial;
  ads.RewardedAdUnit = units.rewarded;
}

}  // namespace

void buildSplash(engine::Engine& engine, const HuntData& data) {
  engine::GameObject& canvas = ui::canvas(engine.createObject("Splash"), 0);
  auto& splash = canvas.addComponent<SniperMode::loadnext>();
  splash.Hints = data.hints;

  engine::GameObject& screen = ui::panel(canvas, "IntroVideo", kFullScreen, {0, 0, 0, 1});
  auto& video = screen.addComponent<engine::VideoPlayer>();
  video.clip = "Video/intro";
  video.length = kIntroVideoSeconds;
  splash.video = video;
  splash.BG = ui::image(canvas, "Cover", "ui/splash_cover", kFullScreen);
  ui::text(canvas, "Title", "WILDSCOPE", {460, 380, 1000, 160}, 120, engine::TextAlign::Centre);
  splash.HintText =
      ui::text(canvas, "Hint", "", {360, 840, 1200, 80}, 40, engine::TextAlign::Centre);
  splash.LoadingBar = loadingBar(canvas);

  buildAdManager(engine);
}

}  // namespace content::hunt
