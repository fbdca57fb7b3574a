// The executable itself, driven over standard input as QA scripts drive it: the classic build
// starts on its main menu and a tap at Play opens the level pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> runScript(const std::vector<std::string>& commands) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("wildscope-classic-exe-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "script.jsonl";
  std::ofstream(script) << [&] {
    std::string text;
    for (const std::string& command : commands) text += command + "\n";
    return text;
  }();
  const std::string line = std::string(WILDSCOPE_BINARY) +
                           " --build classic --headless --automation --seed 2 --content " +
                           WILDSCOPE_SOURCE_CONTENT_DIR + " --prefs " +
                           (dir / "prefs.sqlite").string() + " < " + script.string() +
                           " 2>/dev/null";
  std::vector<nlohmann::json> answers;
  if (FILE* out = popen(line.c_str(), "r")) {
    char buffer[65536];
    while (fgets(buffer, sizeof buffer, out)) answers.push_back(nlohmann::json::parse(buffer));
    pclose(out);
  }
  std::filesystem::remove_all(dir);
  return answers;
}

TEST(ClassicExecutableTest, ATapAtTheSlidInPlayButtonOpensTheLevelPages) {
  // 1280 x 720 headless: Play's reference rectangle (682, 424, 342, 119) once it has slid in.
  const std::vector<nlohmann::json> answers = runScript({
      R"({"cmd":"scene"})",
      R"({"cmd":"step","frames":90})",
      R"({"cmd":"tap","x":1066,"y":453})",
      R"({"cmd":"step","frames":90})",
      R"({"cmd":"prefs"})",
      R"({"cmd":"quit"})",
  });
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[0]["name"], "Menu");
  EXPECT_EQ(answers[0]["index"], 0);
  EXPECT_EQ(answers[3]["scene"], "LevelSelection");
  EXPECT_EQ(answers[4]["prefs"]["FX"], 1);
  EXPECT_EQ(answers[5]["ok"], true);
}

}  // namespace
