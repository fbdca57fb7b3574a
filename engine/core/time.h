// Game time (scaled by the time scale) and real time, advanced once per frame by the engine.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  double time = 0.0;             // game seconds since start
  double deltaTime = 0.0;        // game seconds of the current frame
  double realTime = 0.0;         // real seconds since start
  double realDeltaTime = 0.0;    // real seconds of the current frame
  double timeScale = 1.0;        // 0 stops game time, game-time waits, scheduled calls and physics
  std::int64_t frameCount = 0;   // frames stepped so far
  double fixedDeltaTime = 0.02;  // the physics step, in game seconds
  double fixedTime = 0.0;        // game time of the last physics step
};

}  // namespace engine
