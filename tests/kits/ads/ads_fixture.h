// A quiet engine with the ad kit's SDKs over a small house inventory: every ad loads in 0.5 s of
// real time and plays for 2 s; "empty" never fills.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_events.h"
#include "kits/ads/ads.h"
#include "tests/kits/kit_fixture.h"

namespace kit::testing {

inline HouseAd houseAd(double fill = 1.0) {
  HouseAd ad;
  ad.loadDelaySeconds = 0.5;
  ad.fill = fill;
  ad.failureMessage = "No fill";
  ad.videoSeconds = 2.0;
  ad.rewardAmount = 10.0;
  ad.rewardType = "coins";
  return ad;
}

class AdsTest : public KitTest {
 protected:
  AdsTest() {
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    MainAdSdkSettings main;
    main.initializeSeconds = 0.0;
    main.inventory = {{"unit", houseAd()}, {"empty", houseAd(0.0)}};
    mainSdk = &engine.provide(std::make_unique<MainAdSdk>(engine, main));
    ZoneVideoSdkSettings zones;
    zones.gameId = "test";
    zones.retrySeconds = 5.0;
    zones.zones = {{"video", houseAd()}, {"empty", houseAd(0.0)}};
    zoneSdk = &engine.provide(std::make_unique<ZoneVideoSdk>(engine, zones));
  }

  void stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Presses a button of the overlay on screen as the player would.
  bool pressOnScreen(const std::string& path) {
    auto& ui = engine.service<engine::UiEvents>();
    engine::Button* button = ui.buttonAt(path);
    return button && ui.press(*button);
  }

  MainAdSdk* mainSdk = nullptr;
  ZoneVideoSdk* zoneSdk = nullptr;
};

// Records every event of a main-SDK ad as a word, in the order they arrive.
class EventLog {
 public:
  template <class Ad>
  void listen(Ad& ad) {
    ad.onAdLoaded.add([this](const AdObject&) { words.push_back("loaded"); });
    ad.onAdFailedToLoad.add(
        [this](const AdObject&, const std::string& m) { words.push_back("failed: " + m); });
    ad.onAdOpening.add([this](const AdObject&) { words.push_back("opening"); });
    ad.onAdClosed.add([this](const AdObject&) { words.push_back("closed"); });
    if constexpr (std::is_base_of_v<FullScreenAd, Ad>) {
      ad.onAdFailedToShow.add([this](const AdObject&, const std::string& m) {
        words.push_back("failed to show: " + m);
      });
    }
    if constexpr (std::is_same_v<RewardedAd, Ad>) {
      ad.onUserEarnedReward.add([this](const AdObject&, const Reward& r) {
        words.push_back("earned " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
      });
    }
  }
  std::vector<std::string> words;
};

}  // namespace kit::testing
