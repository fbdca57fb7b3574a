#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options options;
  CLI::App cli{"wildscope: a first-person hunting game"};
  cli.add_option("--build", options.build, "which build to run")
      ->check(CLI::IsMember({"hunt", "classic", "ride"}))
      ->capture_default_str();
  cli.add_flag("--headless", options.headless, "run without a window");
  cli.add_flag("--automation", options.automation,
               "read JSON commands on standard input, answer on standard output");
  cli.add_option("--prefs", options.prefsPath, "preference store file (default: the user's data folder)");
  cli.add_option("--content", options.contentDir, "content folder (default: beside the executable)");
  cli.add_option("--seed", options.seed, "seed of every random draw, for a repeatable run");
  cli.add_option("--frames", options.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_flag("--autoplay", options.autoplay, "let the game play itself");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    exitCode = cli.exit(error) == 0 ? 0 : 2;
    return std::nullopt;
  }
  return options;
}

}  // namespace app
