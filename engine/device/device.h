// Device services the game asks of the platform: open a web page, quit, the busy indicator,
// keeping the screen awake and the target frame rate. Requests are recorded so tests and the
// automation driver can read them; headless runs record without touching the desktop.
//
//   engine::Device device(log, /*headless=*/false);
//   device.openUrl("https://example.org/more-games");  // system browser, never a shell
//   device.setTargetFrameRate(60);
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Browsers and servers commonly refuse longer addresses.
inline constexpr std::size_t kLongestWebAddress = 2048;

// Empty when Device::openUrl would open `url`, else why not ("it has no host"): data files
// check their addresses with it at start-up, so no button opens what the device refuses.
std::string_view webAddressProblem(std::string_view url);

class Device {
 public:
  Device(Log& log, bool headless);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  // Opens an http:// or https:// address (any case, non-empty host, no spaces or control
  // characters, at most kLongestWebAddress characters) with xdg-open. Anything else is refused with
  // a warning. An accepted address is recorded in both modes; headless runs spawn nothing. False
  // when refused or when the browser could not be started.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  void quit();
  bool quitRequested() const { return quitRequested_; }
  void setBusyIndicator(bool on);
  bool busyIndicator() const { return busyIndicator_; }
  void setKeepScreenAwake(bool on);
  bool keepScreenAwake() const { return keepScreenAwake_; }
  void setTargetFrameRate(int fps);
  int targetFrameRate() const { return targetFrameRate_; }  // -1: platform default
  bool headless() const { return headless_; }

 private:
  bool spawnBrowser(const std::string& url);
  void reapFinishedBrowsers();

  Log& log_;
  bool headless_;
  std::vector<std::string> openedUrls_;
  std::vector<pid_t> browsers_;  // spawned, not yet reaped
  bool quitRequested_ = false;
  bool busyIndicator_ = false;
  bool keepScreenAwake_ = false;
  int targetFrameRate_ = -1;
};

}  // namespace engine
