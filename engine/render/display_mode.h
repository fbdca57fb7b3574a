// DisplayMode: the window size, full screen and vsync the player asked for. The game writes a
// request; a windowed run's frontend applies it before the next frame's events (headless runs
// keep the request and draw nothing).
//
//   engine.service<engine::DisplayMode>().request({.width = 1600, .height = 900});
#pragma once

#include "engine/core/module.h"

namespace engine {

struct DisplayChoice {
  int width = 1280;  // window size in pixels while not full screen
  int height = 720;
  bool fullscreen = false;  // desktop-sized, borderless
  bool vsync = true;
  bool operator==(const DisplayChoice&) const = default;
};

class DisplayMode : public Module {
 public:
  const DisplayChoice& wanted() const { return wanted_; }
  // Counts requests, so the frontend applies each one once.
  int revision() const { return revision_; }
  void request(const DisplayChoice& choice) {
    wanted_ = choice;
    ++revision_;
  }
  // What the window started with: known, not a new request.
  void started(const DisplayChoice& choice) { wanted_ = choice; }

 private:
  DisplayChoice wanted_;
  int revision_ = 0;
};

}  // namespace engine
