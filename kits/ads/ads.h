// The ad kit: stand-ins for the two advertising SDKs, served from a local house-ad inventory.
//
//   kit::installAds(engine, contentDir / "data" / "ads.json");  // the settings and both SDKs
//
// Automation (the driver's "ads" command): zone readiness through ZoneVideoSdk::setReady and
// zones(), the main SDK's loaded state through MainAdSdk::setLoaded / isLoaded, bannerShown(),
// and the ad on screen through the two functions below.
#pragma once

#include <filesystem>
#include <optional>

#include "kits/ads/ad_settings.h"
#include "kits/ads/ad_types.h"
#include "kits/ads/main_ad_sdk.h"
#include "kits/ads/zone_video_sdk.h"

namespace engine {
class Engine;
}  // namespace engine

namespace kit {

// Provides the settings read from `settingsFile` (they stay a service so scenes can read the
// ad-unit names) and both SDKs over them, the zone SDK initialised. Throws as loadAdSettings.
const AdSettings& installAds(engine::Engine& engine, const std::filesystem::path& settingsFile);

// The full-screen ad on top, of whichever SDK is provided: the one shown last. None: nothing.
std::optional<ShowingAd> topShowingAd(const engine::Engine& engine);
// Ends the ad on top that way; false when no ad is on screen.
bool endTopShowingAd(engine::Engine& engine, AdEnding ending);

}  // namespace kit
