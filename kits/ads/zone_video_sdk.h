// ZoneVideoSdk: the stand-in for the zone video-ad SDK. It shows a video for a named zone
// ("video", "rewardedVideo") from the house inventory (kit::ZoneVideoSdkSettings) and reports
// how the showing ended: Failed, Skipped or Finished.
//
//   auto& zones = engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, settings.zoneSdk));
//   zones.initialize();                                   // set-up, done by content
//   if (zones.isReady("rewardedVideo")) {
//     zones.show("rewardedVideo", {[](kit::ShowResult result) { ... }});
//   }
//
// Time is real time. After initialize() every zone loads for its delay and is then ready (or,
// when it does not fill, tries again after retrySeconds); a zone shown loads its next video when
// the showing ends. The video covers the screen ("AdScreen") until the player closes it: closed
// after its videoSeconds it has Finished, earlier it was Skipped. Showing a zone that is not
// ready, or while another video shows, reports Failed. The result callback is called once per
// show, on the main thread in the frame, inside the engine's error handling.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/module.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/ad_types.h"

namespace engine {
class Engine;
}  // namespace engine

namespace kit {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
std::string_view toString(ShowResult result);  // "Failed", "Skipped", "Finished"

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // empty: nobody hears how it ended
};

class ZoneVideoSdk : public engine::Module {
 public:
  ZoneVideoSdk(engine::Engine& engine, ZoneVideoSdkSettings settings);
  ~ZoneVideoSdk() override;
  ZoneVideoSdk(const ZoneVideoSdk&) = delete;
  ZoneVideoSdk& operator=(const ZoneVideoSdk&) = delete;

  // The SDK's own set-up (game identifier and test mode from the settings); zones start loading.
  void initialize();
  bool isInitialized() const { return initialized_; }
  const ZoneVideoSdkSettings& settings() const { return settings_; }

  bool isReady(std::string_view zone) const;
  void show(std::string_view zone, ShowOptions options = {});

  // --- Automation hook (the driver's "ads" command) and tests -------------------------------
  // Makes a zone ready now, or not ready until it is made ready again (no loading meanwhile).
  // False for a zone the settings do not have.
  bool setReady(std::string_view zone, bool ready);
  std::map<std::string, bool> zones() const;  // every zone of the settings: ready or not
  std::optional<ShowingAd> showing() const;
  // Ends the video on screen: Finish reports Finished, Skip Skipped, Fail Failed. False when
  // none shows.
  bool endShowing(AdEnding ending);

  void afterUpdate() override;

 private:
  struct State;

  void startLoading(const std::string& zone, double seconds);
  void finishLoading(const std::string& zone);
  void report(const ShowOptions& options, ShowResult result, std::string_view zone);
  void closeShowing();
  void tapShowing();

  engine::Engine& engine_;
  ZoneVideoSdkSettings settings_;
  std::unique_ptr<State> state_;
  bool initialized_ = false;
};

}  // namespace kit
