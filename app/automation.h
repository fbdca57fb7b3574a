// The automation driver: one JSON command a line in, one JSON answer a line out.
// The game advances only on "step". Bad lines get {"ok": false, "error": ...} and the
// driver reads on; end of input or "quit" ends it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/game.h"

namespace app {

class AutomationDriver {
 public:
  explicit AutomationDriver(Game& game) : game_(game) {}

  void run(std::istream& in, std::ostream& out);
  // Answers one line; never throws.
  std::string handle(std::string_view line);
  bool done() const { return done_; }

 private:
  struct PendingTap {
    float x = 0.0f;
    float y = 0.0f;
    std::int64_t holdFrames = 1;
    std::int64_t heldFor = -1;  // -1: not pressed yet
  };
  void stepOneFrame(double dt);

  Game& game_;
  bool done_ = false;
  std::vector<PendingTap> taps_;
  friend struct Commands;
};

}  // namespace app
