/*
 * Installs the ad settings and both SDKs as engine services and answers for the full-screen ad on
 * top, looking up both SDKs on each call and caching nothing.
 */
#include "kits/ads/ads.h"

#include <memory>

#include "engine/core/engine.h"

namespace kit {
namespace {

struct Top {
  std::optional<ShowingAd> ad;
  MainAdSdk* main = nullptr;
  ZoneVideoSdk* zone = nullptr;
};

Top findTop(const engine::Engine& engine) {
  Top top;
  if (auto* main = engine.findService<MainAdSdk>(); main && main->showing()) {
    top.ad = main->showing();
    top.main = main;
  }
  if (auto* zone = engine.findService<ZoneVideoSdk>(); zone && zone->showing()) {
    // With the main ad at order 4 and the zone's at 7, the zone wins; clearing main matters
    // because endTopShowingAd tests main first.
    if (!top.ad || zone->showing()->order > top.ad->order) {
      top.ad = zone->showing();
      top.main = nullptr;
      top.zone = zone;
    }
  }
  return top;
}

}  // namespace

const AdSettings& installAds(engine::Engine& engine, const std::filesystem::path& settingsFile) {
  // The file is loaded before anything is provided, so a settings error leaves none of the three
  // services installed.
  const AdSettings& settings =
      engine.provide(std::make_unique<AdSettings>(loadAdSettings(settingsFile)));
  engine.provide(std::make_unique<MainAdSdk>(engine, settings.mainSdk));
  engine.provide(std::make_unique<ZoneVideoSdk>(engine, settings.zoneSdk)).initialize();
  return settings;
}

std::optional<ShowingAd> topShowingAd(const engine::Engine& engine) { return findTop(engine).ad; }

bool endTopShowingAd(engine::Engine& engine, AdEnding ending) {
  const Top top = findTop(engine);
  if (top.main) return top.main->endShowing(ending);
  if (top.zone) return top.zone->endShowing(ending);
  return false;
}

}  // namespace kit
