// Small types both ad SDK stand-ins share: events, what is on screen, and how it may end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// A list of handlers an SDK calls, always on the main thread while it dispatches its events.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  // A handler added or removed while the event runs takes effect from the next event on.
  void raise(Args... args) const {
    const auto handlers = handlers_;
    for (const Handler& handler : handlers) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

// A full-screen ad on screen.
struct ShowingAd {
  std::string sdk;          // "main" or "zone"
  std::string kind;         // "interstitial", "rewarded", or the zone's name
  double elapsed = 0.0;     // real seconds it has played
  double length = 0.0;      // real seconds it plays to its end
  std::uint64_t order = 0;  // later showings have higher numbers: the highest is on top
};

// How a showing ends when the automation driver (or a test) ends it.
enum class AdEnding {
  Finish,  // played to its end: a rewarded ad earns its reward
  Skip,    // closed early: nothing earned
  Fail,    // broke off with a failure
};

// "finish", "skip", "fail"; nothing for any other word.
std::optional<AdEnding> adEndingFrom(std::string_view action);

}  // namespace kit
