// Which store file a run keeps its progress in: each build its own in the user's data folder,
// or the one --prefs names. The real executable runs headless under the automation driver, with
// the data folder a fresh temporary one.
#include "app/game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

using nlohmann::json;

TEST(StoreFileName, EachBuildHasItsOwnFile) {
  const struct {
    const char* build;
    const char* file;
  } cases[] = {{"hunt", "prefs.sqlite"}, {"classic", "classic.sqlite"}, {"ride", "ride.sqlite"}};
  for (const auto& c : cases) EXPECT_EQ(storeFileName(c.build), c.file) << c.build;
  EXPECT_THROW(storeFileName("arcade"), std::runtime_error);
}

class StoreFilesTest : public ::testing::Test {
 protected:
  StoreFilesTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("wildscope-stores-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~StoreFilesTest() override { std::filesystem::remove_all(dir_); }

  // Runs the executable with `args` and `script` on its standard input, XDG_DATA_HOME pointing
  // into the test's folder; returns the answers, one per line.
  std::vector<json> run(std::vector<std::string> args, const std::string& script) {
    const auto input = dir_ / "script.txt";
    const auto output = dir_ / "answers.txt";
    std::ofstream(input) << script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), {WILDSCOPE_BINARY, "--headless", "--automation", "--seed", "3"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"XDG_DATA_HOME=" + dataHome().string()};
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, WILDSCOPE_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<json> answers;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) answers.push_back(json::parse(line));
    return answers;
  }

  // The ride's main menu once its privacy notice is accepted: the cash it shows.
  std::string rideCash(std::vector<std::string> args) {
    args.insert(args.begin(), {"--build", "ride"});
    const auto answers = run(args,
                             "{\"cmd\":\"step\",\"frames\":400}\n"
                             "{\"cmd\":\"press\",\"handler\":\"Accept\"}\n"
                             "{\"cmd\":\"step\",\"frames\":2}\n"
                             "{\"cmd\":\"texts\",\"path\":\"MainMenu(Clone)/MainPanel/Cash\"}\n"
                             "{\"cmd\":\"quit\"}\n");
    if (answers.size() != 5u || answers[3]["texts"].size() != 1u) return "(no cash shown)";
    return answers[3]["texts"][0]["text"];
  }

  std::filesystem::path dataHome() const { return dir_ / "data"; }
  std::filesystem::path storeDir() const { return dataHome() / "wildscope"; }

 private:
  std::filesystem::path dir_;
};

TEST_F(StoreFilesTest, AFreshRideAfterAHuntRunShowsItsOwnCashAndPrefsStillPicksOneFile) {
  const auto hunt =
      run({}, "{\"cmd\":\"step\",\"frames\":600}\n{\"cmd\":\"prefs\"}\n{\"cmd\":\"quit\"}\n");
  ASSERT_EQ(hunt.size(), 3u);
  ASSERT_EQ(hunt[1]["prefs"]["score"], 3000) << "the hunt's first-run cash";
  EXPECT_TRUE(std::filesystem::exists(storeDir() / "prefs.sqlite"));

  EXPECT_EQ(rideCash({}), "$0");
  EXPECT_TRUE(std::filesystem::exists(storeDir() / "ride.sqlite"));

  const auto classic =
      run({"--build", "classic"},
          "{\"cmd\":\"step\",\"frames\":10}\n{\"cmd\":\"prefs\"}\n{\"cmd\":\"quit\"}\n");
  ASSERT_EQ(classic.size(), 3u);
  EXPECT_EQ(classic[1]["prefs"]["Earnings"], 600) << "the classic first balance";
  EXPECT_FALSE(classic[1]["prefs"].contains("score"));
  EXPECT_FALSE(classic[1]["prefs"].contains("Gun")) << "the hunt's rifle is not the classic one";
  EXPECT_TRUE(std::filesystem::exists(storeDir() / "classic.sqlite"));

  // --prefs names the file whatever the build: here the hunt's.
  EXPECT_EQ(rideCash({"--prefs", (storeDir() / "prefs.sqlite").string()}), "$3000");
}

// The test program's folder has no content beside it or in ../share/wildscope: the error names
// both, in the order looked. --content, when given, is the only place looked.
TEST(FindContentDir, LooksBesideThenInShareAndAnExplicitFolderWins) {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::filesystem::path bin = std::filesystem::path(exe).parent_path();
  Options options;
  try {
    findContentDir(options, "unused");
    ADD_FAILURE() << "found content beside the test program";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "no content folder found (looked in " + (bin / "content").string() + ", " +
                  (bin.parent_path() / "share" / "wildscope").string() + ")");
  }
  options.contentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
  EXPECT_EQ(findContentDir(options, "unused"), std::filesystem::path(WILDSCOPE_SOURCE_CONTENT_DIR));
  options.contentDir = "/nonexistent/wildscope";
  EXPECT_THROW(findContentDir(options, "unused"), std::runtime_error);
}

}  // namespace
}  // namespace app
