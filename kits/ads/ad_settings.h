// The house-ad inventory both ad SDK stand-ins serve from, and the ad units the game asks for.
// A designer tunes them in content/data/ads.json; content reads the file with loadAdSettings and
// hands the parts to the SDKs and to the game's ad manager.
//
//   kit::AdSettings ads = kit::loadAdSettings(contentDir / "data/ads.json");
//   engine.provide(std::make_unique<kit::MainAdSdk>(engine, ads.mainSdk));
//   engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, ads.zoneSdk)).initialize();
//
// Every delay is real time: ads load and play while the game is paused (time scale 0).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kit {

// One ad unit of the main SDK's inventory, or one zone of the zone video SDK.
struct HouseAd {
  double loadDelaySeconds = 1.0;           // from a load request to loaded or failed
  double fill = 1.0;                       // chance 0..1 that a load fills: 1 always, 0 never
  std::string failureMessage = "No fill";  // the message of a load that did not fill
  double videoSeconds = 5.0;               // how long a full-screen ad plays to its end
  std::string creative;                    // the sprite the banner or overlay shows
  std::string clickUrl;                    // opened when the player taps the ad; empty: nothing
  double rewardAmount = 10.0;              // what a rewarded ad reports as earned
  std::string rewardType = "coins";
};

using HouseAds = std::map<std::string, HouseAd, std::less<>>;

struct MainAdSdkSettings {
  double initializeSeconds = 0.5;  // from initialize() to its completion callback
  HouseAds inventory;              // by ad-unit identifier
};

struct ZoneVideoSdkSettings {
  std::string gameId;  // the zone SDK's own set-up; the game never reads it
  bool testMode = false;
  double retrySeconds = 30.0;  // a zone that did not fill loads again after this long
  HouseAds zones;              // by zone name ("video", "rewardedVideo")
};

// The ad-unit identifiers the game's ad manager asks the main SDK for.
struct AdUnitIds {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
};

struct AdSettings {
  AdUnitIds adUnits;
  MainAdSdkSettings mainSdk;
  ZoneVideoSdkSettings zoneSdk;
};

// Parses and checks the settings; a problem throws std::runtime_error("file: json-path: problem"),
// the file named by its name alone ("ads.json: /mainSdk/inventory/b/fill: must be between 0
// and 1"). A click address must be one the device opens.
AdSettings parseAdSettings(std::string_view json, std::string_view fileName);
AdSettings loadAdSettings(const std::filesystem::path& file);

}  // namespace kit
