// Inside the ad kit: the pieces both SDK stand-ins are built from. A queue of events delivered
// on the main thread during the frame, real-time countdowns, and the house ads' look on screen:
// a full-screen overlay the player closes and a banner strip. Both survive scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "kits/ads/ad_settings.h"
#include "kits/ads/ad_types.h"

namespace kit::detail {

// Events wait here until the SDK's frame hook delivers them, each inside the engine's error
// handling. Events raised while delivering wait for the next frame.
class EventQueue {
 public:
  explicit EventQueue(engine::Engine& engine) : engine_(engine) {}
  void post(std::string context, std::function<void()> event);
  void deliver();
  std::size_t size() const { return events_.size(); }

 private:
  struct Event {
    std::string context;
    std::function<void()> run;
  };
  engine::Engine& engine_;
  std::vector<Event> events_;
};

// Real seconds left; a countdown started during frame N counts from frame N + 1.
class Countdown {
 public:
  Countdown() = default;
  Countdown(const engine::Engine& engine, double seconds)
      : left_(seconds), startFrame_(engine.time().frameCount) {}
  // True once it has run out.
  bool advance(const engine::Engine& engine);

 private:
  double left_ = 0.0;
  std::int64_t startFrame_ = 0;
};

// Draws from the engine's random source only for a fill strictly between 0 and 1, so a
// configuration that always (or never) fills leaves the game's seeded draws alone.
bool fills(engine::Engine& engine, double fill);

// Opens the ad's address through the device, when both exist. True when a page was opened.
bool openClickUrl(engine::Engine& engine, const HouseAd& ad);

// The full-screen overlay of one showing: the creative, a line with the seconds left and a
// close button. Its clock runs on real time from the frame after it appears.
class AdScreen {
 public:
  AdScreen(engine::Engine& engine, std::string sdk, std::string kind, const HouseAd& ad,
           std::function<void()> onClose, std::function<void()> onTap);
  ~AdScreen();  // takes the overlay off the screen
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  void advance();  // once a frame
  bool playedToEnd() const { return info_.elapsed >= info_.length; }
  const ShowingAd& info() const { return info_; }

 private:
  void showTimeLeft();

  engine::Engine& engine_;
  ShowingAd info_;
  std::int64_t startFrame_;
  engine::Ref<engine::GameObject> overlay_;
  engine::Ref<engine::Behaviour> controls_;
  engine::Ref<engine::Text> timeLeft_;
};

// A banner strip across the top or the bottom of the screen, kBannerHeight tall on a 1920 x 1080
// canvas; tapping it calls onTap.
inline constexpr float kBannerHeight = 100.0f;
class BannerStrip {
 public:
  BannerStrip(engine::Engine& engine, const HouseAd& ad, bool top, std::function<void()> onTap);
  ~BannerStrip();
  BannerStrip(const BannerStrip&) = delete;
  BannerStrip& operator=(const BannerStrip&) = delete;

 private:
  engine::Ref<engine::GameObject> strip_;
  engine::Ref<engine::Behaviour> controls_;
};

std::uint64_t nextShowingOrder();

}  // namespace kit::detail
