// One run of the game: the engine with every platform service the game uses, the
// chosen build's scenes and templates, and the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"

namespace engine {
class Frontend;
}

namespace app {

class Game {
 public:
  // Throws std::runtime_error when start-up cannot go on (bad content, unknown build).
  // Not headless: opens the window first; when none can be had the run goes on headless.
  Game(const Options& options, const std::filesystem::path& contentDir, bool headless);
  ~Game();

  engine::Engine& engine() { return engine_; }
  bool quitRequested() const;
  // Steps frames of a fixed duration until the game quits or `frames` have run;
  // without a frame limit the loop keeps to real time.
  void runFrames(std::optional<std::int64_t> frames);
  double frameSeconds() const;  // the fixed frame duration the target frame rate gives

  bool windowed() const { return frontend_ != nullptr; }
  // One frame of `dt` seconds; windowed, the window's events come first and the frame is drawn
  // after (a minimised window's frame is not stepped: game time waits for it).
  void stepFrame(double dt);
  // Draws the current frame into a PNG. False with the reason in `error`, also headless.
  bool screenshot(const std::string& path, std::string& error);

 private:
  void runWindowed(std::optional<std::int64_t> frames);

  engine::Engine engine_;
  std::unique_ptr<engine::Frontend> frontend_;  // windowed runs only; goes before the engine
};

// The build's own store file in the user's data folder: each build is its own game, and their
// keys overlap ("score", "Gun", "Sound", ...). Throws std::runtime_error for an unknown build.
std::string_view storeFileName(std::string_view build);

// Where the content folder may be, in the order it is looked for: --content DIR alone when given;
// else "content" beside the executable (the build tree), then ../share/wildscope from it (an
// installed game).
std::vector<std::filesystem::path> contentCandidates(const Options& options, const char* argv0);
// The first candidate holding a data folder. Throws std::runtime_error naming every place looked.
std::filesystem::path findContentDir(const Options& options, const char* argv0);
bool displayAvailable();

}  // namespace app
