// MainAdSdk: the stand-in for the main ad SDK. It serves banner, interstitial and rewarded ads
// by ad-unit identifier from the house inventory (kit::MainAdSdkSettings) and reports their life
// through events.
//
//   auto& ads = engine.provide(std::make_unique<kit::MainAdSdk>(engine, settings.mainSdk));
//   ads.initialize([&] { ... });                       // completes after initializeSeconds
//   auto interstitial = ads.createInterstitial("house-interstitial");
//   interstitial->onAdLoaded.add([](const kit::AdObject&) { ... });
//   interstitial->loadAd(kit::AdRequest{});
//   if (interstitial->isLoaded()) interstitial->show();
//
// Time is real time: loads and showings run on while the game is paused. A load ends after the
// unit's delay, loaded or failed with the unit's message (the fill setting decides; an unknown
// ad unit always fails). Events are queued and delivered on the main thread in the frame, after
// the behaviours' per-frame steps, each inside the engine's error handling; events raised while
// delivering arrive in the next frame.
//
// A full-screen ad shows as an overlay ("AdScreen") until the player closes it. An interstitial
// may be closed at any time; a rewarded ad earns its reward once, when it has played its
// videoSeconds to the end (closed earlier, nothing is earned). One full-screen ad at a time.
// Each object loads and shows once. destroy() cancels a pending load and takes a banner off the
// screen; a full-screen ad already on screen stays until it is closed and still reports it.
// The SDK keeps an object alive while it loads, shows or has events waiting, so an object the
// game has dropped still reports to the handlers it had.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/module.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/ad_types.h"

namespace engine {
class Engine;
}  // namespace engine

namespace kit {

class MainAdSdk;

enum class AdFormat { Banner, Interstitial, Rewarded };
std::string_view toString(AdFormat format);  // "banner", "interstitial", "rewarded"
std::optional<AdFormat> adFormatFrom(std::string_view name);  // the reverse; nothing for others

struct AdRequest {};  // no targeting, no keywords

struct Reward {
  double amount = 0.0;
  std::string type;
};

enum class AdSize { SmartBanner };  // the full width of the screen
enum class AdPosition { Top, Bottom };

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  std::uint64_t id() const { return id_; }  // unique for the run
  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }

  // Starts loading (again). Throws EngineError once the SDK is gone.
  void loadAd(const AdRequest& request);
  bool isLoaded() const { return state_ == State::Loaded && !destroyed_; }
  void destroy();
  bool isDestroyed() const { return destroyed_; }

  AdEvent<const AdObject&> onAdLoaded;
  AdEvent<const AdObject&, const std::string&> onAdFailedToLoad;  // the message
  AdEvent<const AdObject&> onAdOpening;
  AdEvent<const AdObject&> onAdClosed;
  AdEvent<const AdObject&> onAdLeftApplication;  // the player followed the ad out of the game

 protected:
  AdObject(MainAdSdk& sdk, AdFormat format, std::string adUnitId, std::uint64_t id);
  MainAdSdk& sdk() const;  // throws EngineError once the SDK is gone

 private:
  friend class MainAdSdk;
  enum class State { Idle, Loading, Loaded, Failed, Shown };

  MainAdSdk* sdk_;
  AdFormat format_;
  std::string adUnitId_;
  std::uint64_t id_;
  State state_ = State::Idle;
  bool destroyed_ = false;
};

class BannerView : public AdObject {
 public:
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  void show();  // on screen once loaded (at once when it already is)
  void hide();
  bool isVisible() const { return showRequested_ && isLoaded(); }

 private:
  friend class MainAdSdk;
  BannerView(MainAdSdk& sdk, std::string adUnitId, std::uint64_t id, AdSize size,
             AdPosition position)
      : AdObject(sdk, AdFormat::Banner, std::move(adUnitId), id),
        size_(size),
        position_(position) {}

  AdSize size_;
  AdPosition position_;
  bool showRequested_ = false;
};

class FullScreenAd : public AdObject {
 public:
  // Covers the screen until the player closes it. Not loaded, already shown, destroyed, or
  // another ad on screen: onAdFailedToShow instead.
  void show();

  AdEvent<const AdObject&, const std::string&> onAdFailedToShow;  // the message

 protected:
  using AdObject::AdObject;
};

class InterstitialAd : public FullScreenAd {
 private:
  friend class MainAdSdk;
  InterstitialAd(MainAdSdk& sdk, std::string adUnitId, std::uint64_t id)
      : FullScreenAd(sdk, AdFormat::Interstitial, std::move(adUnitId), id) {}
};

class RewardedAd : public FullScreenAd {
 public:
  AdEvent<const AdObject&, const Reward&> onUserEarnedReward;  // once, at the end of the video

 private:
  friend class MainAdSdk;
  RewardedAd(MainAdSdk& sdk, std::string adUnitId, std::uint64_t id)
      : FullScreenAd(sdk, AdFormat::Rewarded, std::move(adUnitId), id) {}
};

class MainAdSdk : public engine::Module {
 public:
  MainAdSdk(engine::Engine& engine, MainAdSdkSettings settings);
  ~MainAdSdk() override;
  MainAdSdk(const MainAdSdk&) = delete;
  MainAdSdk& operator=(const MainAdSdk&) = delete;

  // Whether the app pauses while a full-screen ad covers it. Only iOS acts on it; recorded here.
  void setPauseAppDuringFullScreenAds(bool on) { pauseAppDuringFullScreenAds_ = on; }
  bool pauseAppDuringFullScreenAds() const { return pauseAppDuringFullScreenAds_; }
  // Calls onComplete on the main thread once initializeSeconds have passed; again on every call.
  void initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }

  std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
  std::shared_ptr<RewardedAd> createRewardedAd(std::string adUnitId);

  const MainAdSdkSettings& settings() const { return settings_; }

  // --- Automation hook (the driver's "ads" command) and tests -------------------------------
  // The current object of a format is the one created last.
  bool isLoaded(AdFormat format) const;
  // Makes the current object report loaded (its pending load ends now and onAdLoaded follows)
  // or not loaded (its pending load is cancelled; it stays so until loaded again). False when
  // there is no current object of that format or it was destroyed.
  bool setLoaded(AdFormat format, bool loaded);
  bool bannerShown() const;  // some banner is on screen
  // How far a banner on screen reaches down from the top, in a 1920 x 1080 canvas' units (0:
  // none at the top), so a screen can keep its texts clear of it.
  float topBannerHeight() const;
  std::optional<ShowingAd> showing() const;
  // Ends the full-screen ad on screen: Finish plays it to its end (a rewarded ad earns its
  // reward, then closes), Skip closes it, Fail reports onAdFailedToShow. False when none shows.
  bool endShowing(AdEnding ending);

  void afterUpdate() override;

 private:
  friend class AdObject;
  friend class BannerView;
  friend class FullScreenAd;
  struct State;

  template <class T>
  std::shared_ptr<T> track(std::shared_ptr<T> ad);
  void startLoad(AdObject& ad);
  void cancelLoad(AdObject& ad);
  void finishLoad(const std::shared_ptr<AdObject>& ad);
  void show(FullScreenAd& ad);
  void refreshBanner(BannerView& banner);
  void advanceShowing();
  void earnReward();
  void closeShowing();
  void tapShowing();
  void tapBanner(const std::shared_ptr<BannerView>& banner);
  const HouseAd& houseAd(const std::string& adUnitId) const;
  std::shared_ptr<AdObject> current(AdFormat format) const;

  template <class... Args>
  void post(const std::shared_ptr<AdObject>& ad, const char* event,
            const AdEvent<const AdObject&, Args...>& signal, std::type_identity_t<Args>... args);

  engine::Engine& engine_;
  MainAdSdkSettings settings_;
  std::unique_ptr<State> state_;
  std::array<std::weak_ptr<AdObject>, 3> current_;
  std::vector<std::weak_ptr<AdObject>> created_;  // told when the SDK goes away
  std::uint64_t nextId_ = 1;
  bool pauseAppDuringFullScreenAds_ = false;
  bool initialized_ = false;
};

}  // namespace kit
