#include "engine/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace engine {
namespace {

bool isControlOrSpace(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// The host part of "scheme://[user@]host[:port][/...]", without user or port.
std::string_view hostOf(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::string_view webAddressProblem(std::string_view url) {
  if (url.size() > kLongestWebAddress) return "it is longer than 2048 characters";
  if (std::any_of(url.begin(), url.end(), isControlOrSpace)) {
    return "it contains spaces or control characters";
  }
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (startsWithNoCase(url, scheme)) rest = url.substr(scheme.size());
  }
  if (rest.data() == nullptr) return "only http and https addresses are opened";
  if (hostOf(rest).empty()) return "it has no host";
  return {};
}

namespace {

// Log text for an address the game handed over: control characters shown as \xNN so a
// hostile address cannot forge log lines.
std::string printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

Device::Device(Log& log, bool headless) : log_(log), headless_(headless) {}

Device::~Device() { reapFinishedBrowsers(); }

bool Device::openUrl(std::string_view url) {
  reapFinishedBrowsers();
  if (const std::string_view why = webAddressProblem(url); !why.empty()) {
    log_.warning("device: refused to open '" + printable(url) + "': " + std::string(why));
    return false;
  }
  openedUrls_.emplace_back(url);
  log_.line("device: open " + openedUrls_.back());
  return headless_ || spawnBrowser(openedUrls_.back());
}

// An argument vector, never a shell: the address reaches xdg-open as one argument. It cannot
// be taken for an option, since every accepted address starts with "http".
bool Device::spawnBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
  if (err != 0) {
    log_.warning("device: could not start xdg-open: " + std::string(std::strerror(err)));
    return false;
  }
  browsers_.push_back(pid);
  return true;
}

// Reaps only our own children, without blocking, so no zombie outlives the next request.
void Device::reapFinishedBrowsers() {
  std::erase_if(browsers_, [](pid_t pid) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

void Device::quit() {
  quitRequested_ = true;
  log_.line("device: quit requested");
}

void Device::setBusyIndicator(bool on) {
  busyIndicator_ = on;
  log_.line(on ? "device: busy indicator on" : "device: busy indicator off");
}

void Device::setKeepScreenAwake(bool on) {
  keepScreenAwake_ = on;
  log_.line(on ? "device: keep screen awake on" : "device: keep screen awake off");
}

void Device::setTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  log_.line("device: target frame rate " + std::to_string(fps));
}

}  // namespace engine
