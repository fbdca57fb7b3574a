/*
 * Runs ad objects through loading, showing and closing on countdowns that afterUpdate advances
 * once per frame. Requests from ad objects change state at once, but handlers hear of it later:
 * each step posts an event to a queue that afterUpdate delivers last. Pending loads, the one
 * full-screen showing and the visible banners live in State, whose shared pointers keep those ads
 * alive even when the game has dropped them. An object's own load state and flags decide what it
 * may do next, so they are set before the banner strips are refreshed.
 */
#include "kits/ads/main_ad_sdk.h"

#include <algorithm>
#include <map>
#include <utility>

#include "kits/ads/ad_screen.h"

namespace kit {

std::string_view toString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

// Searches by toString, so both directions share one set of names; a new format has to join this
// list to be found.
std::optional<AdFormat> adFormatFrom(std::string_view name) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    if (toString(format) == name) return format;
  }
  return std::nullopt;
}

namespace {

constexpr const char* kNotLoaded = "The ad is not loaded.";
constexpr const char* kAlreadyShown = "The ad has already been shown.";
constexpr const char* kDestroyed = "The ad was destroyed.";
constexpr const char* kAnotherShowing = "Another ad is showing.";
constexpr const char* kBrokeOff = "The ad failed to play.";

// The enum value is the index into current_, which has three places, so a further format needs a
// longer array.
std::size_t slot(AdFormat format) { return static_cast<std::size_t>(format); }

}  // namespace

struct MainAdSdk::State {
  explicit State(engine::Engine& engine) : events(engine) {}

  struct Loading {
    std::shared_ptr<AdObject> ad;
    detail::Countdown countdown;
  };
  struct Showing {
    std::shared_ptr<FullScreenAd> ad;
    std::unique_ptr<detail::AdScreen> screen;
    // The end of the video is seen again on each later frame until the ad is closed; this keeps
    // the reward to one.
    bool earned = false;
  };
  struct VisibleBanner {
    std::shared_ptr<BannerView> banner;
    std::unique_ptr<detail::BannerStrip> strip;
  };

  detail::EventQueue events;
  std::vector<std::pair<detail::Countdown, std::function<void()>>> initializing;
  std::vector<Loading> loading;
  std::optional<Showing> showing;
  // An entry means the banner's strip is up. Only refreshBanner adds or removes entries.
  std::map<std::uint64_t, VisibleBanner> banners;  // by id
};

// --- Ad objects -----------------------------------------------------------------------------

AdObject::AdObject(MainAdSdk& sdk, AdFormat format, std::string adUnitId, std::uint64_t id)
    : sdk_(&sdk), format_(format), adUnitId_(std::move(adUnitId)), id_(id) {}

// The pointer is null once the SDK's destructor has run, so loadAd, show and hide on a surviving
// object end here.
MainAdSdk& AdObject::sdk() const {
  if (!sdk_) engine::missing("service", "main ad SDK");
  return *sdk_;
}

void AdObject::loadAd(const AdRequest&) { sdk().startLoad(*this); }

void AdObject::destroy() {
  if (destroyed_) return;
  // Set before the refresh below, because isVisible() goes through isLoaded(), which is false for
  // a destroyed ad; that is what takes the strip down.
  destroyed_ = true;
  if (!sdk_) return;
  sdk_->cancelLoad(*this);
  if (format_ == AdFormat::Banner) sdk_->refreshBanner(static_cast<BannerView&>(*this));
}

void BannerView::show() {
  // Only the wish is recorded when the banner is not loaded yet; finishLoad refreshes again and
  // puts it up then.
  showRequested_ = true;
  sdk().refreshBanner(*this);
}

void BannerView::hide() {
  showRequested_ = false;
  sdk().refreshBanner(*this);
}

void FullScreenAd::show() { sdk().show(*this); }

// --- The SDK --------------------------------------------------------------------------------

MainAdSdk::MainAdSdk(engine::Engine& engine, MainAdSdkSettings settings)
    : engine_(engine), settings_(std::move(settings)), state_(std::make_unique<State>(engine)) {}

MainAdSdk::~MainAdSdk() {
  // The game may hold ad objects longer than the SDK lives, so each survivor loses its pointer
  // rather than keeping a dangling one.
  for (const auto& weak : created_) {
    if (auto ad = weak.lock()) ad->sdk_ = nullptr;
  }
}

void MainAdSdk::initialize(std::function<void()> onComplete) {
  // Each call gets its own countdown and callback, so overlapping calls complete separately.
  state_->initializing.emplace_back(detail::Countdown(engine_, settings_.initializeSeconds),
                                    std::move(onComplete));
}

template <class T>
std::shared_ptr<T> MainAdSdk::track(std::shared_ptr<T> ad) {
  // Drops entries of objects that are gone, so the list does not grow with every ad ever created.
  std::erase_if(created_, [](const std::weak_ptr<AdObject>& weak) { return weak.expired(); });
  created_.push_back(ad);
  // Held weakly: once the last owner lets go of the newest ad, its format has no current object,
  // and an older ad does not take its place.
  current_[slot(ad->format())] = ad;
  return ad;
}

std::shared_ptr<BannerView> MainAdSdk::createBanner(std::string adUnitId, AdSize size,
                                                    AdPosition position) {
  return track(std::shared_ptr<BannerView>(
      new BannerView(*this, std::move(adUnitId), nextId_++, size, position)));
}

std::shared_ptr<InterstitialAd> MainAdSdk::createInterstitial(std::string adUnitId) {
  return track(
      std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, std::move(adUnitId), nextId_++)));
}

std::shared_ptr<RewardedAd> MainAdSdk::createRewardedAd(std::string adUnitId) {
  return track(std::shared_ptr<RewardedAd>(new RewardedAd(*this, std::move(adUnitId), nextId_++)));
}

const HouseAd& MainAdSdk::houseAd(const std::string& adUnitId) const {
  // Static, so the returned reference stays valid; an unknown unit reads as a HouseAd with its
  // default values.
  static const HouseAd unknown;
  const auto found = settings_.inventory.find(adUnitId);
  return found == settings_.inventory.end() ? unknown : found->second;
}

// Args is deduced from the signal alone, and type_identity_t lets the values convert to it. The
// lambda copies the values, so a temporary message survives until delivery, and it holds the ad,
// which owns the signal it refers to.
template <class... Args>
void MainAdSdk::post(const std::shared_ptr<AdObject>& ad, const char* event,
                     const AdEvent<const AdObject&, Args...>& signal,
                     std::type_identity_t<Args>... args) {
  std::string context = "main ad SDK: " + ad->adUnitId() + ": " + event;
  state_->events.post(std::move(context), [ad, &signal, args...] { signal.raise(*ad, args...); });
}

// --- Loading --------------------------------------------------------------------------------

void MainAdSdk::startLoad(AdObject& ad) {
  if (ad.destroyed_) return;
  // A repeated request replaces the pending one, so an ad is in the list at most once. With a
  // delay of 1.0, asking again after 0.6 seconds ends the load about 1.6 seconds after the first
  // request.
  cancelLoad(ad);
  const bool known = settings_.inventory.contains(ad.adUnitId());
  // An unknown unit waits no time but still takes the normal route, so its failure is reported by
  // finishLoad, not from inside loadAd.
  const double delay = known ? houseAd(ad.adUnitId()).loadDelaySeconds : 0.0;
  ad.state_ = AdObject::State::Loading;
  state_->loading.push_back({ad.shared_from_this(), detail::Countdown(engine_, delay)});
  // The state has just left Loaded, so a banner that is on screen comes down while it reloads.
  if (ad.format_ == AdFormat::Banner) refreshBanner(static_cast<BannerView&>(ad));
}

void MainAdSdk::cancelLoad(AdObject& ad) {
  std::erase_if(state_->loading, [&](const State::Loading& l) { return l.ad.get() == &ad; });
  // Only a pending load falls back to Idle; a loaded, failed or shown ad keeps its state.
  if (ad.state_ == AdObject::State::Loading) ad.state_ = AdObject::State::Idle;
}

void MainAdSdk::finishLoad(const std::shared_ptr<AdObject>& ad) {
  if (!settings_.inventory.contains(ad->adUnitId())) {
    ad->state_ = AdObject::State::Failed;
    post(ad, "failed to load", ad->onAdFailedToLoad, "unknown ad unit: " + ad->adUnitId());
    return;
  }
  const HouseAd& house = houseAd(ad->adUnitId());
  // The chance is drawn when the delay has passed, not at the request; a fill of 0.25 loads about
  // one time in four.
  if (!detail::fills(engine_, house.fill)) {
    ad->state_ = AdObject::State::Failed;
    post(ad, "failed to load", ad->onAdFailedToLoad, house.failureMessage);
    return;
  }
  ad->state_ = AdObject::State::Loaded;
  post(ad, "loaded", ad->onAdLoaded);
  if (ad->format_ == AdFormat::Banner) refreshBanner(static_cast<BannerView&>(*ad));
}

// --- Banners --------------------------------------------------------------------------------

void MainAdSdk::refreshBanner(BannerView& banner) {
  // Compares what should be on screen with what is, and acts only on a difference, so extra calls
  // do no harm. Hence each change to the load state, the show request or the destroyed flag of a
  // banner must be followed by a call here.
  const bool visible = banner.isVisible();
  auto found = state_->banners.find(banner.id());
  if (visible && found == state_->banners.end()) {
    // The map entry shares ownership, so a banner the game has dropped stays on screen.
    auto shared = std::static_pointer_cast<BannerView>(banner.shared_from_this());
    const bool top = banner.position() == AdPosition::Top;
    auto strip = std::make_unique<detail::BannerStrip>(
        engine_, houseAd(banner.adUnitId()), top, [this, weak = std::weak_ptr<BannerView>(shared)] {
          if (auto tapped = weak.lock()) tapBanner(tapped);
        });
    state_->banners.emplace(banner.id(), State::VisibleBanner{shared, std::move(strip)});
  } else if (!visible && found != state_->banners.end()) {
    state_->banners.erase(found);
  }
}

// A tap reports opening and closed together, with leaving the application between them only if the
// click address was opened. The banner itself stays up.
void MainAdSdk::tapBanner(const std::shared_ptr<BannerView>& banner) {
  post<>(banner, "opening", banner->onAdOpening);
  if (detail::openClickUrl(engine_, houseAd(banner->adUnitId()))) {
    post<>(banner, "left application", banner->onAdLeftApplication);
  }
  post<>(banner, "closed", banner->onAdClosed);
}

bool MainAdSdk::bannerShown() const { return !state_->banners.empty(); }

float MainAdSdk::topBannerHeight() const {
  // Every strip counts as the same height, so the first banner at the top settles the answer.
  for (const auto& [id, shown] : state_->banners)
    if (shown.banner->position() == AdPosition::Top) return detail::kBannerHeight;
  return 0.0f;
}

// --- Full-screen ads ------------------------------------------------------------------------

void MainAdSdk::show(FullScreenAd& ad) {
  auto shared = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
  const char* refusal = nullptr;
  // The order picks the message: a destroyed or shown ad is also not loaded, so those cases must
  // come before the isLoaded() test. An ad refused because another is showing keeps its Loaded
  // state and can be shown later.
  if (ad.destroyed_)
    refusal = kDestroyed;
  else if (ad.state_ == AdObject::State::Shown)
    refusal = kAlreadyShown;
  else if (!ad.isLoaded())
    refusal = kNotLoaded;
  else if (state_->showing)
    refusal = kAnotherShowing;
  if (refusal) {
    post(shared, "failed to show", ad.onAdFailedToShow, std::string(refusal));
    return;
  }
  ad.state_ = AdObject::State::Shown;
  state_->showing = State::Showing{
      shared,
      std::make_unique<detail::AdScreen>(
          engine_, "main", std::string(toString(ad.format())), houseAd(ad.adUnitId()),
          [this] { closeShowing(); }, [this] { tapShowing(); }),
      false};
  post<>(shared, "opening", ad.onAdOpening);
}

void MainAdSdk::advanceShowing() {
  if (!state_->showing) return;
  state_->showing->screen->advance();
  // Reaching the end earns the reward but does not close the ad; it stays until closeShowing or
  // endShowing.
  if (state_->showing->screen->playedToEnd()) earnReward();
}

// Needs a showing to exist; both callers check that first. An interstitial passes through without
// effect.
void MainAdSdk::earnReward() {
  State::Showing& showing = *state_->showing;
  if (showing.earned || showing.ad->format() != AdFormat::Rewarded) return;
  showing.earned = true;
  auto& rewarded = static_cast<RewardedAd&>(*showing.ad);
  const HouseAd& house = houseAd(rewarded.adUnitId());
  post(showing.ad, "user earned reward", rewarded.onUserEarnedReward,
       Reward{house.rewardAmount, house.rewardType});
}

bool MainAdSdk::endShowing(AdEnding ending) {
  if (!state_->showing) return false;
  std::shared_ptr<FullScreenAd> ad = state_->showing->ad;
  switch (ending) {
    case AdEnding::Finish:
      // Posts the reward ahead of the closed event, so handlers hear them in that order. If the
      // video had already reached its end, the reward is out and only closed follows.
      earnReward();
      post<>(ad, "closed", ad->onAdClosed);
      break;
    case AdEnding::Skip:
      post<>(ad, "closed", ad->onAdClosed);
      break;
    case AdEnding::Fail:
      post(ad, "failed to show", ad->onAdFailedToShow, std::string(kBrokeOff));
      break;
  }
  // Comes last because earnReward still reads the showing. Afterwards another ad can be shown,
  // even before the closed event is delivered.
  state_->showing.reset();
  return true;
}

void MainAdSdk::closeShowing() {
  if (!state_->showing) return;
  // With videoSeconds at 5, closing at 3 seconds is a Skip without reward, and closing at 6 is a
  // Finish. An interstitial reports closed either way.
  endShowing(state_->showing->screen->playedToEnd() ? AdEnding::Finish : AdEnding::Skip);
}

void MainAdSdk::tapShowing() {
  if (!state_->showing) return;
  // A tap leaves the showing in place, so the video and its reward carry on.
  std::shared_ptr<FullScreenAd> ad = state_->showing->ad;
  if (detail::openClickUrl(engine_, houseAd(ad->adUnitId()))) {
    post<>(ad, "left application", ad->onAdLeftApplication);
  }
}

std::optional<ShowingAd> MainAdSdk::showing() const {
  if (!state_->showing) return std::nullopt;
  return state_->showing->screen->info();
}

// --- Automation -----------------------------------------------------------------------------

std::shared_ptr<AdObject> MainAdSdk::current(AdFormat format) const {
  return current_[slot(format)].lock();
}

bool MainAdSdk::isLoaded(AdFormat format) const {
  const auto ad = current(format);
  return ad && ad->isLoaded();
}

bool MainAdSdk::setLoaded(AdFormat format, bool loaded) {
  const auto ad = current(format);
  if (!ad || ad->destroyed_) return false;
  const bool wasLoaded = ad->isLoaded();
  // Runs before the early return so that asking for "not loaded" also stops a load in progress;
  // otherwise it would finish later and turn the ad loaded.
  cancelLoad(*ad);
  if (wasLoaded == loaded) return true;
  // Forcing an ad loaded passes over the inventory and the fill chance, so even an unknown unit
  // can be made ready.
  ad->state_ = loaded ? AdObject::State::Loaded : AdObject::State::Idle;
  if (loaded) post(ad, "loaded", ad->onAdLoaded);
  if (format == AdFormat::Banner) refreshBanner(static_cast<BannerView&>(*ad));
  return true;
}

// --- Frame ----------------------------------------------------------------------------------

void MainAdSdk::afterUpdate() {
  std::erase_if(state_->initializing, [this](auto& pending) {
    if (!pending.first.advance(engine_)) return false;
    // Already true when the completion callback runs, since that is only queued here.
    initialized_ = true;
    state_->events.post("main ad SDK: initialized", std::move(pending.second));
    return true;
  });

  // Finished loads move here before their list entries go, so an ad with no other owner survives
  // until finishLoad has queued its event.
  std::vector<std::shared_ptr<AdObject>> done;
  std::erase_if(state_->loading, [&](State::Loading& l) {
    if (!l.countdown.advance(engine_)) return false;
    done.push_back(l.ad);
    return true;
  });
  for (const auto& ad : done) finishLoad(ad);

  advanceShowing();
  // Delivery comes last, so events from this frame's loads and showings go out in the same frame.
  // Handlers may then start loads or show ads freely, as the loops over those lists are over.
  state_->events.deliver();
}

}  // namespace kit
