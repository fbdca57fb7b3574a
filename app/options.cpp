/*
 * Turns argv into an Options value and lays that value over stored display settings. parseOptions
 * registers options on a CLI11 parser that writes straight into a local Options, then parses once;
 * help, version and bad input all leave through one catch block. The size, seed and frame count
 * are read with std::from_chars, which has to consume the whole text.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

namespace app {
namespace {

constexpr int kMaxWindowSide = 16384;

// "WxH" with both sides 1..16384; false for anything else.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  int w = 0, h = 0;
  auto first = std::from_chars(begin, begin + x, w);
  auto second = std::from_chars(begin + x + 1, end, h);
  // Each number must end exactly where its part ends: "12a0x720" stops at the a, "1280x720x2" at
  // the second x, and "x720" has no first number.
  if (first.ec != std::errc() || first.ptr != begin + x || second.ec != std::errc() ||
      second.ptr != end)
    return false;
  // from_chars accepts a minus sign for int, so "-5x10" gets this far and is refused here.
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  width = w;
  height = h;
  return true;
}

// A whole number from 0 to the type's largest, digits only. CLI11's own conversion lets a
// negative seed wrap round, reads a number beyond 64 bits as no limit and answers with its
// double range; a plain message says what is wanted instead.
template <class Number>
CLI::Option* addWholeNumber(CLI::App& cli, const std::string& name, std::optional<Number>& into,
                            const std::string& help) {
  const std::string expected =
      "expected a whole number from 0 to " + std::to_string(std::numeric_limits<Number>::max());
  // The callback runs during parse, after this function has returned, so name and expected are
  // copied while the optional behind into must outlive the parser.
  return cli
      .add_option_function<std::string>(
          name,
          [&into, name, expected](const std::string& text) {
            const char* begin = text.data();
            const char* end = begin + text.size();
            Number value{};
            const auto [stop, ec] = std::from_chars(begin, end, value);
            // "-5" parses for a signed Number and is caught by value < 0; for an unsigned one the
            // minus sign is already a from_chars error.
            if (text.empty() || ec != std::errc() || stop != end || value < 0) {
              throw CLI::ValidationError(name, expected);
            }
            into = value;
          },
          help)
      ->type_name("N");
}

}  // namespace

engine::DisplayChoice displayFor(const Options& options, engine::DisplayChoice stored) {
  // Without --size the fields still hold 1280x720, which must not replace a stored 1920x1080.
  // --fullscreen can only switch full screen on, so a stored true survives.
  if (options.sizeGiven) {
    stored.width = options.width;
    stored.height = options.height;
  }
  if (options.fullscreen) stored.fullscreen = true;
  return stored;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options options;
  CLI::App cli{"wildscope: a first-person hunting game"};
  cli.add_option("--build", options.build, "which build to run")
      ->check(CLI::IsMember({"hunt", "classic", "ride"}))
      ->capture_default_str();
  cli.set_version_flag("--version", std::string("wildscope ") + WILDSCOPE_VERSION,
                       "print the version and stop");
  cli.add_flag("--headless", options.headless, "run without a window (default: off)");
  cli.add_flag("--automation", options.automation,
               "read JSON commands on standard input, answer on standard output (default: off)");
  // default_str changes the help text only; the string stays empty when the option is absent.
  cli.add_option("--prefs", options.prefsPath, "preference store file")
      ->default_str(
          "prefs.sqlite (hunt), classic.sqlite or ride.sqlite in "
          "$XDG_DATA_HOME/wildscope, else ~/.local/share/wildscope");
  cli.add_option("--content", options.contentDir, "content folder")
      ->default_str("content beside the executable, else ../share/wildscope from it");
  addWholeNumber(cli, "--seed", options.seed, "seed of every random draw, for a repeatable run")
      ->default_str("from the clock");
  addWholeNumber(cli, "--frames", options.frames, "stop after this many frames")
      ->default_str("no limit");
  cli.add_flag("--autoplay", options.autoplay, "let the game play itself (default: off)");
  cli.add_flag("--fullscreen", options.fullscreen,
               "fill the screen with the window (default: the stored Settings choice)");
  cli.add_option_function<std::string>(
         "--size",
         [&options](const std::string& text) {
           if (!parseSize(text, options.width, options.height)) {
             throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, e.g. 1280x720");
           }
           options.sizeGiven = true;
         },
         "window size in pixels")
      ->type_name("WxH")
      ->default_str("the stored Settings choice, else 1280x720");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports help and version as ParseError too, with exit code 0. cli.exit prints the
    // text, and every other code becomes 2.
    exitCode = cli.exit(error) == 0 ? 0 : 2;
    return std::nullopt;
  }
  return options;
}

}  // namespace app
