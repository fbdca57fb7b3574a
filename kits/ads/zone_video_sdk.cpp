/*
 * Runs a small state machine for each configured ad zone and lets one video at a time cover the
 * screen. A zone passes from waiting through loading to ready, then to showing and back to
 * loading; a countdown that afterUpdate advances drives the loading. Results are not called back
 * directly: report queues them, and afterUpdate delivers the queue as its last step, so nobody
 * hears a result unless that update runs.
 */
#include "kits/ads/zone_video_sdk.h"

#include <utility>

#include "kits/ads/ad_screen.h"

namespace kit {

std::string_view toString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "?";
}

struct ZoneVideoSdk::State {
  explicit State(engine::Engine& engine) : events(engine) {}

  // Held is entered only through setReady(zone, false); no countdown runs in it, so it lasts until
  // setReady is called again.
  enum class Zone { Waiting, Loading, Ready, Showing, Held };
  struct ZoneState {
    Zone state = Zone::Waiting;
    detail::Countdown countdown;
  };
  struct Showing {
    std::string zone;
    ShowOptions options;
    std::unique_ptr<detail::AdScreen> screen;
  };

  detail::EventQueue events;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, ZoneState, std::less<>> zones;
  std::optional<Showing> showing;
};

ZoneVideoSdk::ZoneVideoSdk(engine::Engine& engine, ZoneVideoSdkSettings settings)
    : engine_(engine), settings_(std::move(settings)), state_(std::make_unique<State>(engine)) {
  // Indexing creates each zone as Waiting. Both maps thus hold the same names, which the later
  // at() lookups rely on.
  for (const auto& [name, ad] : settings_.zones) state_->zones[name];
}

ZoneVideoSdk::~ZoneVideoSdk() = default;

void ZoneVideoSdk::initialize() {
  if (initialized_) return;
  initialized_ = true;
  engine_.log().line("zone video SDK: initialized game " + settings_.gameId +
                     (settings_.testMode ? " in test mode" : ""));
  for (auto& [name, zone] : state_->zones) {
    // A zone that setReady has already made ready or held keeps that state.
    if (zone.state == State::Zone::Waiting)
      startLoading(name, settings_.zones.at(name).loadDelaySeconds);
  }
}

void ZoneVideoSdk::startLoading(const std::string& zone, double seconds) {
  state_->zones.at(zone) = {State::Zone::Loading, detail::Countdown(engine_, seconds)};
}

void ZoneVideoSdk::finishLoading(const std::string& zone) {
  const HouseAd& house = settings_.zones.at(zone);
  // A zone that does not fill stays in Loading with a fresh countdown of retrySeconds, so it tries
  // again until it fills.
  if (detail::fills(engine_, house.fill)) {
    state_->zones.at(zone).state = State::Zone::Ready;
    return;
  }
  engine_.log().line("zone video SDK: zone " + zone + " failed to load: " + house.failureMessage);
  startLoading(zone, settings_.retrySeconds);
}

bool ZoneVideoSdk::isReady(std::string_view zone) const {
  const auto found = state_->zones.find(zone);
  return found != state_->zones.end() && found->second.state == State::Zone::Ready;
}

void ZoneVideoSdk::report(const ShowOptions& options, ShowResult result, std::string_view zone) {
  if (!options.resultCallback) return;
  // The lambda copies the callback because the options may be gone by the time the queue is
  // delivered.
  state_->events.post("zone video SDK: " + std::string(zone) + ": " + std::string(toString(result)),
                      [callback = options.resultCallback, result] { callback(result); });
}

void ZoneVideoSdk::show(std::string_view zone, ShowOptions options) {
  // The second test matters even for a ready zone: another zone, or the shown one after setReady,
  // can be ready while a video is up.
  if (!isReady(zone) || state_->showing) {
    report(options, ShowResult::Failed, zone);
    return;
  }
  const std::string name(zone);
  state_->zones.at(name).state = State::Zone::Showing;
  auto screen = std::make_unique<detail::AdScreen>(
      engine_, "zone", name, settings_.zones.at(name), [this] { closeShowing(); },
      [this] { tapShowing(); });
  state_->showing = State::Showing{name, std::move(options), std::move(screen)};
}

bool ZoneVideoSdk::endShowing(AdEnding ending) {
  if (!state_->showing) return false;
  const ShowResult result = ending == AdEnding::Finish ? ShowResult::Finished
                            : ending == AdEnding::Skip ? ShowResult::Skipped
                                                       : ShowResult::Failed;
  // Moved out before the reset, since the zone name and the callback are still needed below.
  State::Showing showing = std::move(*state_->showing);
  state_->showing.reset();
  report(showing.options, result, showing.zone);
  State::ZoneState& zone = state_->zones.at(showing.zone);
  // If setReady changed the zone during the video, that choice stands and no loading starts.
  if (zone.state == State::Zone::Showing) {
    startLoading(showing.zone, settings_.zones.at(showing.zone).loadDelaySeconds);
  }
  return true;
}

void ZoneVideoSdk::closeShowing() {
  if (!state_->showing) return;
  endShowing(state_->showing->screen->playedToEnd() ? AdEnding::Finish : AdEnding::Skip);
}

void ZoneVideoSdk::tapShowing() {
  // A tap opens the link but leaves the video showing.
  if (state_->showing) detail::openClickUrl(engine_, settings_.zones.at(state_->showing->zone));
}

bool ZoneVideoSdk::setReady(std::string_view zone, bool ready) {
  const auto found = state_->zones.find(zone);
  if (found == state_->zones.end()) return false;
  found->second.state = ready ? State::Zone::Ready : State::Zone::Held;
  return true;
}

std::map<std::string, bool> ZoneVideoSdk::zones() const {
  std::map<std::string, bool> out;
  for (const auto& [name, zone] : state_->zones) out[name] = zone.state == State::Zone::Ready;
  return out;
}

std::optional<ShowingAd> ZoneVideoSdk::showing() const {
  if (!state_->showing) return std::nullopt;
  return state_->showing->screen->info();
}

void ZoneVideoSdk::afterUpdate() {
  std::vector<std::string> loaded;
  for (auto& [name, zone] : state_->zones) {
    // The state is tested first, so countdowns of zones in other states do not advance.
    if (zone.state == State::Zone::Loading && zone.countdown.advance(engine_))
      loaded.push_back(name);
  }
  for (const std::string& name : loaded) finishLoading(name);
  if (state_->showing) state_->showing->screen->advance();
  state_->events.deliver();
}

}  // namespace kit
