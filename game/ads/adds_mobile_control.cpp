/*
 * Loads, shows and replaces ads from two ad SDKs and turns a completed rewarded showing into
 * stored cash. The three main SDK ads are first requested when that SDK reports that it has
 * initialised; showing an interstitial or a rewarded ad then requests its successor. Main SDK ads
 * report back through handlers wired by attach, a rewarded zone video through a callback passed
 * along with the showing. Both reward paths meet in grantReward, which stores the new balance
 * before it asks the screens to refresh.
 */
#include "game/ads/adds_mobile_control.h"

#include <charconv>
#include <exception>
#include <limits>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/menus/type_lookup.h"
#include "game/state/saved_keys.h"

namespace game {
namespace {

// Shortest decimal form: 10 -> "10", 0.5 -> "0.5".
std::string shortestDecimal(double value) {
  // to_chars writes no terminating zero, so the string is built from the range ending at
  // result.ptr. The longest shortest form of a double has 24 characters, such as
  // -1.7976931348623157e+308, so 32 bytes are enough and the error code needs no check.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Runs `step` and ignores what it throws: the ad manager's SDK failures never reach the player.
template <class F>
void ignoringFailures(F&& step) {
  // Only exceptions derived from std::exception stop here; anything else passes through. What the
  // step did before the throw stays done and the rest of it is skipped, so the extent of the
  // wrapped code decides how much one failure cancels.
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// --- Launch ---------------------------------------------------------------------------------

void AdManager::surviveSceneChangesWhenTwinDoes() {
  // Only roots survive a scene load, so a manager placed deeper keeps its whole hierarchy.
  if (twin_.survivesSceneChanges) engine().keepOnSceneLoad(gameObject().root());
}

void AdManager::initialiseMainSdk() {
  ignoringFailures([&] {
    kit::MainAdSdk& sdk = mainSdk();
    sdk.setPauseAppDuringFullScreenAds(true);
    // Initialisation may finish after this manager has been destroyed, so the callback holds a Ref
    // and tests it instead of capturing a bare this. No ad is requested in that case.
    sdk.initialize([self = engine::Ref<AdManager>(this)] {
      if (AdManager* manager = self.get()) manager->requestAdsAfterInitialising();
    });
  });
}

void AdManager::requestAdsAfterInitialising() {
  RequestInterstitial();
  CreateAndLoadRewardedAd();
  RequestBanner();  // it shows itself once loaded (HandleAdLoaded)
}

kit::MainAdSdk& AdManager::mainSdk() const { return engine().service<kit::MainAdSdk>(); }

// A run without the zone SDK has no zone ready, as an SDK that never initialised would say.
bool AdManager::zoneReady(std::string_view zone) const {
  // Uses findService because its pointer can be tested for a missing SDK. The && keeps isReady
  // from being called through null.
  const kit::ZoneVideoSdk* zones = engine().findService<kit::ZoneVideoSdk>();
  return zones && zones->isReady(zone);
}

// Args is deduced from both the event and the handler, so a handler whose extra parameters differ
// from what the event delivers does not compile. Events with no extra data give an empty pack.
template <class... Args>
void AdManager::attach(kit::AdEvent<const kit::AdObject&, Args...>& event,
                       void (AdManager::*handler)(const kit::AdObject&, Args...)) {
  // The SDK may outlive this manager and keep its ads: a gone manager hears nothing.
  event.add(
      [self = engine::Ref<AdManager>(this), handler](const kit::AdObject& sender, Args... args) {
        if (AdManager* manager = self.get()) (manager->*handler)(sender, args...);
      });
}

// --- Requests -------------------------------------------------------------------------------

void AdManager::RequestBanner() {
  if (bannerView) bannerView->destroy();
  bannerView = mainSdk().createBanner(BannerAdUnit, kit::AdSize::SmartBanner, kit::AdPosition::Top);
  // Handlers are attached before loadAd, here and in the two requests below, so an event delivered
  // during the load call already finds its listener.
  attach(bannerView->onAdLoaded, &AdManager::HandleAdLoaded);
  attach(bannerView->onAdFailedToLoad, &AdManager::HandleAdFailedToLoad);
  attach(bannerView->onAdOpening, &AdManager::HandleAdOpened);
  attach(bannerView->onAdClosed, &AdManager::HandleAdClosed);
  attach(bannerView->onAdLeftApplication, &AdManager::HandleAdLeftApplication);
  bannerView->loadAd(CreateAdRequest());
}

void AdManager::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial = mainSdk().createInterstitial(InterstitialAdUnit);
  attach(interstitial->onAdLoaded, &AdManager::HandleInterstitialLoaded);
  attach(interstitial->onAdFailedToLoad, &AdManager::HandleInterstitialFailedToLoad);
  attach(interstitial->onAdOpening, &AdManager::HandleInterstitialOpened);
  attach(interstitial->onAdClosed, &AdManager::HandleInterstitialClosed);
  attach(interstitial->onAdLeftApplication, &AdManager::HandleInterstitialLeftApplication);
  interstitial->loadAd(CreateAdRequest());
}

void AdManager::CreateAndLoadRewardedAd() {
  // The assignment gives up only this manager's reference to the previous ad. ShowRewardedAd calls
  // this straight after show(), so the events of the showing ad can arrive when rewardedAd already
  // names its successor; handlers must therefore rely on the sender, not on this member.
  rewardedAd = mainSdk().createRewardedAd(RewardedAdUnit);
  attach(rewardedAd->onAdLoaded, &AdManager::HandleRewardedAdLoaded);
  attach(rewardedAd->onAdFailedToLoad, &AdManager::HandleRewardedAdFailedToLoad);
  attach(rewardedAd->onAdOpening, &AdManager::HandleRewardedAdOpening);
  attach(rewardedAd->onAdFailedToShow, &AdManager::HandleRewardedAdFailedToShow);
  attach(rewardedAd->onUserEarnedReward, &AdManager::HandleUserEarnedReward);
  attach(rewardedAd->onAdClosed, &AdManager::HandleRewardedAdClosed);
  rewardedAd->loadAd(CreateAdRequest());
}

// --- Showing --------------------------------------------------------------------------------

void AdManager::ShowInterstitial() {
  ignoringFailures([&] {
    if (interstitial && interstitial->isLoaded()) {
      interstitial->show();
      RequestInterstitial();
    } else {
      RequestInterstitial();
      logLine("Interstitial is not ready yet");
    }
  });
}

void AdManager::ShowStandardVideoAd() {
  ignoringFailures([&] {
    // The twin's flag is tested first, so a twin without zone videos goes straight to the
    // interstitial. The zone is shown without ShowOptions, which means no result handler is passed
    // and this showing leads to no reward here.
    if (twin_.zoneVideos && zoneReady(kStandardZone)) {
      engine().service<kit::ZoneVideoSdk>().show(kStandardZone);
    } else {
      ShowInterstitial();
    }
  });
}

void AdManager::ShowRewardVideoAd() {
  if (!twin_.zoneVideos) return;
  ignoringFailures([&] { ShowVideoAd(std::string(kRewardedZone)); });
}

void AdManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    CreateAndLoadRewardedAd();
  } else {
    CreateAndLoadRewardedAd();
    logLine("Rewarded ad is not ready yet");
  }
}

void AdManager::ShowVideoAd(const std::string& zone) {
  ignoringFailures([&] {
    // The handler is built for this one call, so its "already heard" flag starts false for every
    // showing. When the zone is not ready the options go unused: the rewarded ad shown instead
    // reports through HandleUserEarnedReward.
    kit::ShowOptions options{zoneResultHandlerOncePerShowing()};
    if (zoneReady(zone)) {
      logLine("Showing ad for zone: " + zone);
      engine().service<kit::ZoneVideoSdk>().show(zone, std::move(options));
    } else {
      ShowRewardedAd();  // the main SDK's rewarded ad stands in
      engine().log().warning("Ad was not ready. Zone: " + zone);
    }
  });
}

// The flag sits behind a shared_ptr because std::function may be copied; with a plain bool, each
// copy could accept a result of its own. If a showing reports Finished twice, the first call sets
// the flag and the second returns before any cash is added.
std::function<void(kit::ShowResult)> AdManager::zoneResultHandlerOncePerShowing() {
  return [self = engine::Ref<AdManager>(this),
          heard = std::make_shared<bool>(false)](kit::ShowResult result) {
    if (*heard) return;
    *heard = true;
    if (AdManager* manager = self.get()) manager->DefaultAdCallBackHandler(result);
  };
}

// Failed and Skipped put the time scale back to 1 without paying, so a showing that ends early
// does not leave the game paused. Finished leaves the time scale to grantReward, where the twin
// decides. Other results change nothing.
void AdManager::DefaultAdCallBackHandler(kit::ShowResult result) {
  switch (result) {
    case kit::ShowResult::Finished:
      grantReward();
      break;
    case kit::ShowResult::Failed:
    case kit::ShowResult::Skipped:
      engine().setTimeScale(1.0);
      break;
    default:
      break;
  }
}

// --- Reward ---------------------------------------------------------------------------------

void AdManager::grantReward() {
  addRewardCash();
  if (twin_.rewardResumesTime) engine().setTimeScale(1.0);
  refreshCashTexts();
}

// Saturates instead of overflowing: a balance near the int limit stays at the limit.
void AdManager::addRewardCash() {
  engine::Prefs& prefs = engine().service<engine::Prefs>();
  const int cash = prefs.getInt(game::keys::kScore);
  // Comparing with the remaining room avoids computing a sum that could overflow. With a 32-bit
  // int, room is 2147483597: a balance of 120 becomes 170, while 2147483600 exceeds room and is
  // stored as 2147483647.
  const int room = std::numeric_limits<int>::max() - kRewardCash;
  prefs.setInt(game::keys::kScore,
               cash > room ? std::numeric_limits<int>::max() : cash + kRewardCash);
}

void AdManager::refreshCashTexts() {
  for (const CashRefresh& refresh : twin_.refreshes) {
    // Each entry has its own guard, so one screen that throws does not keep the next from
    // refreshing. The return below leaves only the lambda, and the loop goes on with the following
    // entry.
    ignoringFailures([&] {
      engine::Behaviour* screen = findBehaviourOfType(engine(), refresh.type);
      if (!screen) return;
      if (refresh.operation.empty()) {
        screen->whenEnabled();
      } else {
        screen->call(refresh.operation);
      }
    });
  }
}

// --- Main SDK event handlers ----------------------------------------------------------------

void AdManager::logLine(const std::string& text) const { engine().log().line(text); }

void AdManager::HandleAdLoaded(const kit::AdObject&) {
  logLine("HandleAdLoaded event received");
  // Shows the banner held in the member, not the sender; the null test covers an event that
  // arrives when no banner is held.
  if (bannerView) bannerView->show();
}

void AdManager::HandleAdFailedToLoad(const kit::AdObject&, const std::string& message) {
  logLine("HandleFailedToReceiveAd event received with message: " + message);
}

void AdManager::HandleAdOpened(const kit::AdObject&) { logLine("HandleAdOpened event received"); }

void AdManager::HandleAdClosed(const kit::AdObject&) { logLine("HandleAdClosed event received"); }

void AdManager::HandleAdLeftApplication(const kit::AdObject&) {
  logLine("HandleAdLeftApplication event received");
}

void AdManager::HandleInterstitialLoaded(const kit::AdObject&) {
  logLine("HandleInterstitialLoaded event received");
}

void AdManager::HandleInterstitialFailedToLoad(const kit::AdObject&, const std::string& message) {
  logLine("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdManager::HandleInterstitialOpened(const kit::AdObject&) {
  logLine("HandleInterstitialOpened event received");
}

void AdManager::HandleInterstitialClosed(const kit::AdObject&) {
  logLine("HandleInterstitialClosed event received");
}

void AdManager::HandleInterstitialLeftApplication(const kit::AdObject&) {
  logLine("HandleInterstitialLeftApplication event received");
}

void AdManager::HandleRewardedAdLoaded(const kit::AdObject&) {
  logLine("HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad(const kit::AdObject&, const std::string& message) {
  logLine("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardedAdOpening(const kit::AdObject&) {
  logLine("HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow(const kit::AdObject&, const std::string& message) {
  logLine("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdManager::HandleRewardedAdClosed(const kit::AdObject&) {
  logLine("HandleRewardedAdClosed event received");
}

void AdManager::HandleUserEarnedReward(const kit::AdObject& sender, const kit::Reward& reward) {
  // Each rewarded ad shows once, so its id names the showing: a repeated event grants nothing.
  if (!rewardedShowings_.insert(sender.id()).second) return;
  grantReward();
  logLine("HandleRewardedAdRewarded event received for " + shortestDecimal(reward.amount) + " " +
          reward.type);
}

// --- Operations -----------------------------------------------------------------------------

engine::OperationTable AdManager::buildOperations(const AdManagerTwin& twin) {
  engine::Ops<AdManager> ops;
  ops.add("ShowInterstitial", &AdManager::ShowInterstitial)
      .add("ShowStandardVideoAd", &AdManager::ShowStandardVideoAd)
      .add("ShowRewardVideoAd", &AdManager::ShowRewardVideoAd)
      .add("ShowRewardedAd", &AdManager::ShowRewardedAd)
      .add("RequestInterstitial", &AdManager::RequestInterstitial)
      .add("RequestBanner", &AdManager::RequestBanner)
      .add("CreateAndLoadRewardedAd", &AdManager::CreateAndLoadRewardedAd);
  // ShowVideoAd can be called by name only on a twin with zone videos, which matches the class
  // that makes the method public.
  if (twin.zoneVideos) ops.add("ShowVideoAd", &AdManager::ShowVideoAd);
  return ops.table();
}

}  // namespace game
