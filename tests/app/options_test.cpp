/*
 * Runs argument lists through parseOptions and checks the options, exit code and error text that
 * come back, then how displayFor merges a parsed size or full-screen flag with a stored window.
 * The cases sit in tables, and each goes through parse, which builds a fresh argument array and
 * captures standard error around the call.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

struct Parsed {
  std::optional<Options> options;
  // Starts at a value no test expects, so the 2 checked for bad input must come from parseOptions.
  int exitCode = -1;
  std::string errors;  // what went to standard error
};

Parsed parse(std::vector<std::string> args) {
  // The program name goes in before the pointers are taken, because inserting later could move the
  // strings and leave argv dangling.
  args.insert(args.begin(), "wildscope");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed;
  testing::internal::CaptureStderr();
  parsed.options = parseOptions(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
  parsed.errors = testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(OptionsTest, WholeNumbersAcceptTheirWholeRange) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
  };
  // An absent flag gives nullopt, distinct from an explicit 0. The largest values are those of a
  // signed 64-bit frame count and an unsigned 64-bit seed.
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--frames", "0", "--seed", "0"}, 0, 0u},
      {{"--frames", "120"}, 120, std::nullopt},
      {{"--frames", "9223372036854775807"}, INT64_MAX, std::nullopt},
      {{"--seed", "18446744073709551615"}, std::nullopt, UINT64_MAX},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.errors;
    EXPECT_EQ(parsed.options->frames, c.frames);
    EXPECT_EQ(parsed.options->seed, c.seed);
  }
}

// The stored window stands unless the command line names a size or full screen for this run.
TEST(OptionsTest, SizeAndFullScreenOverrideTheStoredWindowForOneRun) {
  const engine::DisplayChoice stored{1600, 900, false, false};
  struct Case {
    std::vector<std::string> args;
    engine::DisplayChoice expected;
  };
  const Case cases[] = {
      {{}, stored},
      {{"--size", "800x600"}, {800, 600, false, false}},
      {{"--fullscreen"}, {1600, 900, true, false}},
      {{"--size", "1024x768", "--fullscreen"}, {1024, 768, true, false}},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.errors;
    // The argument count, here 0, 2, 1 or 3, tells which case failed.
    EXPECT_EQ(displayFor(*parsed.options, stored), c.expected) << c.args.size();
  }
}

// A value out of range is never wrapped round or read as no limit: the run does not start
// and the message says what is wanted.
TEST(OptionsTest, BadWholeNumbersStopWithAPlainMessage) {
  const std::string frames = "--frames: expected a whole number from 0 to 9223372036854775807";
  const std::string seed = "--seed: expected a whole number from 0 to 18446744073709551615";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The limits are passed by exactly one in two cases, and "12abc" shows that a valid start is not
  // enough: the whole text must be a number.
  const Case cases[] = {
      {{"--frames", "9223372036854775808"}, frames},
      {{"--frames", "99999999999999999999999999"}, frames},
      {{"--frames", "-1"}, frames},
      {{"--frames", "abc"}, frames},
      {{"--frames", "1.5"}, frames},
      {{"--frames", "12abc"}, frames},
      {{"--seed", "-1"}, seed},
      {{"--seed", "18446744073709551616"}, seed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Parsed parsed = parse(c.args);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    // Comparing the whole text also proves that nothing else was printed.
    EXPECT_EQ(parsed.errors, c.message + "\nRun with --help for more information.\n");
  }
}

}  // namespace
}  // namespace app
