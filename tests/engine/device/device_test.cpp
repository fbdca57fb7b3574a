/*
 * Checks which web addresses the device agrees to open, and that each device request is both
 * remembered and logged. Accepted addresses are recorded in order, while refused ones add a
 * warning and nothing else. A headless device records without starting a process, and a
 * non-headless one is tested with a PATH where no browser can be found. The log belongs to the
 * fixture and is passed to each device, so it must outlive them.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// True when this process has no child at all, so nothing was spawned.
bool hasNoChildren() {
  errno = 0;
  // With WNOHANG the call returns 0 for a running child and a process id for a finished one. Only
  // -1 with ECHILD proves that there is no child, running or waiting to be collected.
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.setEcho(false); }
  Log log_;
};

TEST_F(DeviceTest, OpensOnlyWellFormedWebAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The two long rows test the length limit from both sides. Their fixed prefix is 20 characters,
  // so adding kLongestWebAddress - 20 letters reaches the limit exactly and is accepted, and one
  // letter more is refused.
  const Case cases[] = {
      {"https://example.org", true},
      {"http://example.org/more?game=1#top", true},
      {"HTTPS://example.org/a?b=c", true},
      {"http://user@host:8080/x", true},
      {"http://[::1]:80/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://a", false},
      {"http://", false},
      {"https://:443/x", false},
      {"http://@", false},
      {"http://user@/x", false},
      {"https://example.org/" + std::string(kLongestWebAddress - 20, 'a'), true},
      {"https://example.org/" + std::string(kLongestWebAddress - 19, 'a'), false},
      {"http:/example.org", false},
      {"https://x y", false},
      {"https://example.org/a\nwarning: forged", false},
      {"https://example.org/\t", false},
      {"-e http://a", false},
      {"", false},
  };
  Device device(log_, /*headless=*/true);
  std::vector<std::string> expectedOpened;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The log is shared by all rows, so the count is taken anew for each one: a refusal must add
    // exactly one warning and an accepted address none.
    const auto warningsBefore = log_.count(LogKind::Warning);
    EXPECT_EQ(device.openUrl(c.url), c.accepted);
    EXPECT_EQ(log_.count(LogKind::Warning), warningsBefore + (c.accepted ? 0 : 1));
    if (c.accepted) expectedOpened.push_back(c.url);
  }
  EXPECT_EQ(device.openedUrls(), expectedOpened);
  EXPECT_FALSE(log_.contains("\n", LogKind::Warning));  // refused addresses are logged escaped
  EXPECT_TRUE(hasNoChildren());
}

TEST_F(DeviceTest, BrowserThatCannotStartIsReportedButRecorded) {
  // An empty PATH folder: posix_spawnp finds no xdg-open, so no real browser can start.
  char pattern[] = "/tmp/device-test-XXXXXX";
  // mkdtemp writes the real folder name over the X characters, so pattern is the usable path from
  // here on.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // Copied into a string because setenv may invalidate the pointer from getenv. The optional keeps
  // an unset PATH apart from an empty one.
  const std::optional<std::string> savedPath =
      std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
  setenv("PATH", pattern, 1);

  Device device(log_, /*headless=*/false);
  EXPECT_FALSE(device.openUrl("https://example.org"));

  // Put back before the remaining checks, because the environment is shared by every test in the
  // process.
  savedPath ? setenv("PATH", savedPath->c_str(), 1) : unsetenv("PATH");
  // Works without a recursive remove because nothing was put into the folder.
  std::filesystem::remove(pattern);
  EXPECT_TRUE(log_.contains("xdg-open", LogKind::Warning));
  // The request is recorded although openUrl returned false, so this list tells what was asked
  // for, not what was opened.
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://example.org"});
  EXPECT_FALSE(device.headless());
}

TEST_F(DeviceTest, RecordsAndLogsEveryRequest) {
  Device device(log_, /*headless=*/true);
  EXPECT_TRUE(device.headless());
  EXPECT_FALSE(device.quitRequested());
  EXPECT_FALSE(device.busyIndicator());
  EXPECT_FALSE(device.keepScreenAwake());
  // -1 is the value before any rate has been requested.
  EXPECT_EQ(device.targetFrameRate(), -1);

  device.setBusyIndicator(true);
  device.setKeepScreenAwake(true);
  device.setTargetFrameRate(30);
  device.quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_TRUE(device.busyIndicator());
  EXPECT_TRUE(device.keepScreenAwake());
  EXPECT_EQ(device.targetFrameRate(), 30);
  EXPECT_TRUE(log_.contains("busy indicator on"));
  EXPECT_TRUE(log_.contains("keep screen awake on"));
  EXPECT_TRUE(log_.contains("target frame rate 30"));
  EXPECT_TRUE(log_.contains("quit"));

  device.setBusyIndicator(false);
  device.setKeepScreenAwake(false);
  EXPECT_FALSE(device.busyIndicator());
  EXPECT_FALSE(device.keepScreenAwake());
  EXPECT_TRUE(log_.contains("busy indicator off"));
  // Ordinary requests are logged at a kind other than warning.
  EXPECT_EQ(log_.count(LogKind::Warning), 0u);
}

}  // namespace
}  // namespace engine
