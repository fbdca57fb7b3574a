// The real executable, headless and in a window, ended by SIGTERM: it finishes the frame, closes
// the store and exits 0, keeping what was written before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/render/gl/virtual_display.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One spawned game with its standard input and output on pipes and its errors in a file.
class Spawned {
 public:
  Spawned(std::vector<std::string> args, const fs::path& errors, bool windowed) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    }
    // The GL driver's own allocations are not ours to check.
    if (windowed) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    args.insert(args.begin(), WILDSCOPE_BINARY);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, WILDSCOPE_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Spawned() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Sends one command line and waits (up to a minute: a sanitized start-up is slow) for the answer.
  std::string ask(const std::string& line) {
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
    std::string answer;
    pollfd waiting{out_, POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 60000) > 0 && read(out_, &c, 1) == 1 && c != '\n') answer += c;
    return answer;
  }

  // Waits up to `limit` for the exit; the wait status, or nothing when it still runs.
  std::optional<int> waitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    do {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool exited_ = false;
};

class QuitSignalTest : public ::testing::Test {
 protected:
  QuitSignalTest()
      : dir_(fs::temp_directory_path() / ("wildscope-signals-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~QuitSignalTest() override { fs::remove_all(dir_); }

  std::optional<int> storedValue(const std::string& key) {
    engine::Log log;
    auto prefs = engine::Prefs::open(dir_ / "prefs.sqlite", log);
    if (!prefs->hasKey(key)) return std::nullopt;
    return prefs->getInt(key);
  }

  fs::path dir_;
};

TEST_F(QuitSignalTest, SigtermEndsEveryKindOfRunWithExitZeroAndTheStoreIntact) {
  wildscope::testing::VirtualDisplay display;
  const struct {
    const char* name;
    bool windowed;
    bool automation;  // else the plain frame loop
  } cases[] = {
      {"headless frame loop", false, false},
      {"headless driver waiting for a command", false, true},
      {"windowed frame loop", true, false},
      {"windowed driver waiting for a command", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.windowed && !display.available()) {
      std::cout << "skipped " << c.name << ": " << display.problem() << "\n";
      continue;
    }
    fs::remove(dir_ / "prefs.sqlite");
    const fs::path errors = dir_ / "stderr.txt";
    std::vector<std::string> args = {"--seed", "1", "--prefs", (dir_ / "prefs.sqlite").string()};
    if (!c.windowed) args.push_back("--headless");
    if (c.automation) {
      args.push_back("--automation");
    } else {
      engine::Log log;
      engine::Prefs::open(dir_ / "prefs.sqlite", log)->setInt("Written", 41);
    }
    Spawned game(args, errors, c.windowed);
    ASSERT_TRUE(game.started());
    if (c.automation) {
      // The answer shows the run is up and the key is written; the driver then waits on its input.
      ASSERT_NE(game.ask(R"({"cmd":"prefs.set","key":"Written","value":41})").find("\"ok\":true"),
                std::string::npos)
          << readAll(errors);
    } else {
      // Start-up's log lines come after the handler is in place.
      for (int i = 0; i < 6000 && readAll(errors).find("zone video") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
    const auto status = game.waitFor(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "still running after SIGTERM\n" << readAll(errors);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n"
                                                                 << readAll(errors);
    if (c.windowed) {
      EXPECT_EQ(readAll(errors).find("running headless"), std::string::npos);
    }
    EXPECT_EQ(storedValue("Written"), 41);
  }
}

}  // namespace
}  // namespace app
