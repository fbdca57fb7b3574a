// Command-line options of the wildscope executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/display_mode.h"

namespace app {

struct Options {
  std::string build = "hunt";
  bool headless = false;
  bool automation = false;
  bool autoplay = false;
  std::string prefsPath;   // empty: the default store file
  std::string contentDir;  // empty: "content" beside the executable
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> frames;  // stop after this many frames
  // --fullscreen and --size override the stored display settings for one run.
  bool fullscreen = false;
  bool sizeGiven = false;
  int width = 1280;  // window size, from --size WxH
  int height = 720;
};

// The window a run opens: the stored choice, with what the command line gave in its place.
engine::DisplayChoice displayFor(const Options& options, engine::DisplayChoice stored);

// Parses argv. On --help or a bad option returns nothing and sets exitCode (0 or 2),
// after printing the help or the problem.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app
