// Command-line options of the wildscope executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  bool fullscreen = false;
  int width = 1280;  // window size, from --size WxH
  int height = 720;
};

// Parses argv. On --help or a bad option returns nothing and sets exitCode (0 or 2),
// after printing the help or the problem.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app
