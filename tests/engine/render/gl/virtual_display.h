// VirtualDisplay: an X display for tests and benchmarks that open windows. Uses $DISPLAY when
// set (a desktop, or a run under xvfb-run); otherwise starts its own Xvfb on a free display
// number and stops it again. Not available when neither can be had: the caller skips.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace wildscope::testing {

class VirtualDisplay {
 public:
  VirtualDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      available_ = true;
      return;
    }
    startXvfb();
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    unsetenv("DISPLAY");
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return available_; }
  const std::string& problem() const { return problem_; }

 private:
  static bool haveXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
      const std::size_t end = std::min(dirs.find(':', start), dirs.size());
      if (access((dirs.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
      start = end + 1;
    }
    return false;
  }

  // Xvfb picks a free display itself and writes its number to the -displayfd pipe.
  void startXvfb() {
    if (!haveXvfb()) {
      problem_ = "no DISPLAY and no Xvfb binary";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "no pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (pid_ < 0 || number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
  }

  bool available_ = false;
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace wildscope::testing
