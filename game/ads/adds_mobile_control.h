// AddsMobileControl: the ad manager. It owns every ad of the game: a banner at the top of the
// screen from launch on, an interstitial shown at some menu moments, and rewarded videos that
// grant the player 50 cash. It talks to the two ad SDKs of the ad kit (kit::MainAdSdk,
// kit::ZoneVideoSdk), found as engine services.
//
// Two twins share one body, AdManager; what differs is an AdManagerTwin:
//
//                            SniperMode::AddsMobileControl      ::AddsMobileControl (older flows)
//   lifetime                 survives scene changes             lives and dies with its scene
//   ShowStandardVideoAd      zone "video" when ready, else      always the interstitial
//                            the interstitial
//   ShowRewardVideoAd        zone "rewardedVideo", else the     does nothing
//                            main SDK's rewarded ad
//   ShowVideoAd and the zone result handler                     absent
//   a reward refreshes       SniperMode.MainMenus, Gun_Selection MainMenus, CarSelection (its
//                            (ReloadCoins); time scale 1        when-enabled hook); time alone
//
// Other components reach the manager through the twin's `instance` (set when it launches,
// cleared when it is destroyed). Its SDK failures never reach the player: the launch and the
// Show operations catch and ignore them; a missing zone SDK reads as "no zone is ready".
// A reward is granted once per showing, however many events the SDKs deliver for it.
//
// Wiring left to content: Gameover::requestInterstitial and SniperMode::MainMenus::
// showRewardVideoAd call RequestInterstitial / ShowRewardVideoAd on SniperMode's `instance`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "kits/ads/main_ad_sdk.h"
#include "kits/ads/zone_video_sdk.h"

namespace game {

// A cash text a reward refreshes: the first active component of that type in the running scene,
// through its operation (empty: its when-enabled hook). A scene without one is skipped quietly.
struct CashRefresh {
  std::string_view type;
  std::string_view operation;
};

// What differs between the two ad manager twins.
struct AdManagerTwin {
  bool survivesSceneChanges;
  bool zoneVideos;         // ShowStandardVideoAd and ShowRewardVideoAd use the zone SDK
  bool rewardResumesTime;  // a reward sets the time scale to 1
  std::span<const CashRefresh> refreshes;
};

inline constexpr CashRefresh kCurrentGameRefreshes[] = {{"SniperMode.MainMenus", "ReloadCoins"},
                                                        {"Gun_Selection", "ReloadCoins"}};
inline constexpr CashRefresh kOlderFlowRefreshes[] = {{"MainMenus", "ReloadCoins"},
                                                      {"CarSelection", ""}};
inline constexpr AdManagerTwin kCurrentGameAds{true, true, true, kCurrentGameRefreshes};
inline constexpr AdManagerTwin kOlderFlowAds{false, false, false, kOlderFlowRefreshes};

class AdManager : public engine::Behaviour {
 public:
  static constexpr int kRewardCash = 50;
  static constexpr std::string_view kStandardZone = "video";
  static constexpr std::string_view kRewardedZone = "rewardedVideo";

  // Ad-unit identifiers, filled by content from the ad settings.
  std::string BannerAdUnit;
  std::string InterstitialAdUnit;
  std::string RewardedAdUnit;

  std::shared_ptr<kit::BannerView> bannerView;        // the current banner, or null
  std::shared_ptr<kit::InterstitialAd> interstitial;  // the current interstitial, or null
  std::shared_ptr<kit::RewardedAd> rewardedAd;        // the current rewarded ad, or null

  // --- Operations other components call ---
  void ShowInterstitial();         // shows it when loaded; in any case requests the next one
  void ShowStandardVideoAd();      // see the twin table above
  void ShowRewardVideoAd();        // see the twin table above
  void ShowRewardedAd();           // shows it when loaded; in any case requests the next one
  void RequestInterstitial();      // destroys the current one and loads a fresh one
  void RequestBanner();            // destroys the current one and loads a fresh one at the top
  void CreateAndLoadRewardedAd();  // loads a fresh one; the old one is dropped, not destroyed
  kit::AdRequest CreateAdRequest() const { return {}; }  // no targeting, no keywords

  // --- Main SDK event handlers: each writes its diagnostic line ---
  void HandleAdLoaded(const kit::AdObject& sender);  // also shows the banner
  void HandleAdFailedToLoad(const kit::AdObject& sender, const std::string& message);
  void HandleAdOpened(const kit::AdObject& sender);
  void HandleAdClosed(const kit::AdObject& sender);
  void HandleAdLeftApplication(const kit::AdObject& sender);
  void HandleInterstitialLoaded(const kit::AdObject& sender);
  void HandleInterstitialFailedToLoad(const kit::AdObject& sender, const std::string& message);
  void HandleInterstitialOpened(const kit::AdObject& sender);
  void HandleInterstitialClosed(const kit::AdObject& sender);
  void HandleInterstitialLeftApplication(const kit::AdObject& sender);
  void HandleRewardedAdLoaded(const kit::AdObject& sender);
  void HandleRewardedAdFailedToLoad(const kit::AdObject& sender, const std::string& message);
  void HandleRewardedAdOpening(const kit::AdObject& sender);
  void HandleRewardedAdFailedToShow(const kit::AdObject& sender, const std::string& message);
  void HandleRewardedAdClosed(const kit::AdObject& sender);
  // Grants the reward (once per showing), then writes its line.
  void HandleUserEarnedReward(const kit::AdObject& sender, const kit::Reward& reward);

  const AdManagerTwin& twin() const { return twin_; }

 protected:
  explicit AdManager(const AdManagerTwin& twin) : twin_(twin) {}

  // The launch, before the first frame: these two around setting `instance`.
  void surviveSceneChangesWhenTwinDoes();
  void initialiseMainSdk();  // failures ignored; once done, requests the three ads
  void ShowVideoAd(const std::string& zone);
  void DefaultAdCallBackHandler(kit::ShowResult result);
  static engine::OperationTable buildOperations(const AdManagerTwin& twin);

 private:
  kit::MainAdSdk& mainSdk() const;
  bool zoneReady(std::string_view zone) const;
  void requestAdsAfterInitialising();
  std::function<void(kit::ShowResult)> zoneResultHandlerOncePerShowing();
  template <class... Args>
  void attach(kit::AdEvent<const kit::AdObject&, Args...>& event,
              void (AdManager::*handler)(const kit::AdObject&, Args...));
  void grantReward();
  void addRewardCash();
  void refreshCashTexts();
  void logLine(const std::string& text) const;

  const AdManagerTwin& twin_;
  std::set<std::uint64_t> rewardedShowings_;  // rewarded ads whose reward was granted
};

// Gives each twin its own `instance` and operation table.
template <class Self>
class AdManagerOf : public AdManager {
 public:
  // The manager most recently launched; cleared when that manager is destroyed.
  static inline engine::Ref<Self> instance;

  void beforeFirstFrame() override {
    surviveSceneChangesWhenTwinDoes();
    instance = static_cast<Self*>(this);
    initialiseMainSdk();
  }
  void whenDestroyed() override {
    if (instance == static_cast<Self*>(this)) instance.reset();
  }
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table = buildOperations(twin());
    return table;
  }

  static void reset() { instance.reset(); }  // test fixtures only

 protected:
  explicit AdManagerOf(const AdManagerTwin& twin) : AdManager(twin) {}
};

}  // namespace game

namespace SniperMode {

class AddsMobileControl : public game::AdManagerOf<SniperMode::AddsMobileControl> {
 public:
  AddsMobileControl() : AdManagerOf(game::kCurrentGameAds) {}

  using AdManager::DefaultAdCallBackHandler;  // the zone SDK's result for a rewarded zone video
  using AdManager::ShowVideoAd;               // a zone video, falling back to the rewarded ad
};

}  // namespace SniperMode

class AddsMobileControl : public game::AdManagerOf<::AddsMobileControl> {
 public:
  AddsMobileControl() : AdManagerOf(game::kOlderFlowAds) {}
};

// Each twin's instance is its own class-wide field.
inline const bool kAddsMobileControlResetsRegistered =
    engine::registerReset(&SniperMode::AddsMobileControl::reset) &&
    engine::registerReset(&::AddsMobileControl::reset);
