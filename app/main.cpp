// wildscope: starts the chosen build in a window, headless, or under the automation driver.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/automation.h"
#include "app/game.h"
#include "app/options.h"
#include "app/quit_signals.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = app::parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;

  app::installQuitSignals();  // before the window opens, so the window library keeps ours
  bool headless = options->headless;
  if (!headless && !app::displayAvailable()) {
    std::fprintf(stderr, "no display found: running headless\n");
    headless = true;
  }
  try {
    app::Game game(*options, app::findContentDir(*options, argv[0]), headless);
    if (options->automation) {
      app::AutomationDriver driver(game);
      driver.run(std::cin, std::cout);
    } else {
      game.runFrames(options->frames);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wildscope: %s\n", error.what());
    return 1;
  }
  return 0;
}
