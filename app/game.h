// One run of the game: the engine with every platform service the game uses, the
// chosen build's scenes and templates, and the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

class Game {
 public:
  // Throws std::runtime_error when start-up cannot go on (bad content, unknown build).
  Game(const Options& options, const std::filesystem::path& contentDir, bool headless);

  engine::Engine& engine() { return engine_; }
  bool quitRequested() const;
  // Steps frames of a fixed duration until the game quits or `frames` have run;
  // without a frame limit the loop keeps to real time.
  void runFrames(std::optional<std::int64_t> frames);
  double frameSeconds() const;  // the fixed frame duration the target frame rate gives

 private:
  engine::Engine engine_;
};

// --content DIR, else "content" beside the executable, else the source tree's content folder.
std::filesystem::path findContentDir(const Options& options, const char* argv0);
bool displayAvailable();

}  // namespace app
