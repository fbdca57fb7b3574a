#include "app/autoplay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/ui_manager.h"
#include "game/mission/gameover.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"

namespace app {
namespace {

using Needed = std::map<Animals, int>;

TEST(KillsStillNeeded, TargetLessTallyLessKillsInTheirDeathAnimation) {
  const AnimalCount stag2{Animals::STAG, 2};
  const AnimalCount rabbit1{Animals::RABBIT, 1};
  const struct {
    const char* name;
    std::vector<AnimalCount> targets;
    std::vector<AnimalCount> tally;
    std::vector<Animals> untallied;
    Needed needed;
  } cases[] = {
      {"nothing shot yet",
       {stag2, rabbit1},
       {{Animals::STAG, 0}, {Animals::RABBIT, 0}},
       {},
       {{Animals::STAG, 2}, {Animals::RABBIT, 1}}},
      {"one tallied", {stag2}, {{Animals::STAG, 1}}, {}, {{Animals::STAG, 1}}},
      {"the last one still dying",
       {stag2},
       {{Animals::STAG, 1}},
       {Animals::STAG},
       {{Animals::STAG, 0}}},
      {"dying animals of another species",
       {stag2},
       {{Animals::STAG, 0}},
       {Animals::LION},
       {{Animals::STAG, 2}}},
      {"over the target never goes below zero",
       {stag2},
       {{Animals::STAG, 3}},
       {Animals::STAG},
       {{Animals::STAG, 0}}},
      {"a species without a tally entry needs nothing", {rabbit1}, {{Animals::STAG, 0}}, {}, {}},
      {"two targets of one species: the lower",
       {stag2, {Animals::STAG, 1}},
       {{Animals::STAG, 0}},
       {},
       {{Animals::STAG, 1}}},
      {"no targets", {}, {{Animals::STAG, 0}}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(killsStillNeeded(c.targets, c.tally, c.untallied), c.needed) << c.name;
  }
}

// The real game with the bot playing it, headless, from the splash on.
class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("wildscope-autoplay-" + std::to_string(getpid()))),
        game_(makeOptions(), WILDSCOPE_SOURCE_CONTENT_DIR, true) {
    game_.engine().log().setEcho(false);
    player_ = std::make_unique<AutoPlayer>(game_.engine(), out_);
  }
  ~AutoplayTest() override {
    std::filesystem::remove_all(dir_);
    engine::resetClassWideState();
  }

  Options makeOptions() {
    std::filesystem::create_directories(dir_);
    Options o;
    o.headless = true;
    o.seed = 3;
    o.prefsPath = (dir_ / "prefs.sqlite").string();
    return o;
  }
  // One frame, then the bot's turn, as the engine runs its modules after the frame.
  void step() {
    game_.stepFrame(1.0 / 60.0);
    player_->afterUpdate();
  }
  bool playButtonUp() {
    return game_.engine().service<engine::UiEvents>().findButton("Play") != nullptr;
  }
  bool fireHeld() { return game_.engine().service<engine::Input>().getButton("Fire"); }
  int unlocked() {
    return game_.engine().service<engine::Prefs>().getInt(game::keys::kUnlockLevel);
  }

  std::filesystem::path dir_;
  Game game_;
  std::ostringstream out_;
  std::unique_ptr<AutoPlayer> player_;
};

TEST_F(AutoplayTest, ClearsTheFirstMissionWithoutFiringBeforePlayOrAnError) {
  int framesWithPlayUp = 0;
  for (int frame = 0; frame < 3000 && unlocked() < 1; ++frame) {
    step();
    if (!playButtonUp()) continue;
    ++framesWithPlayUp;
    ASSERT_FALSE(fireHeld()) << "frame " << frame << ": a shot before the mission started";
  }
  EXPECT_GT(framesWithPlayUp, 0) << "the objective panel was seen";
  EXPECT_EQ(unlocked(), 1);
  EXPECT_NE(out_.str().find("autoplay: mission 1 (Pine Forest) cleared"), std::string::npos)
      << out_.str();
  EXPECT_EQ(game_.engine().log().count(engine::LogKind::Error), 0u);
}

// The bot has no ride to play: the executable says so and runs the game without it.
TEST(AutoplayExecutable, TheRideBuildSaysItRunsWithoutTheBot) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("wildscope-autoplay-ride-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto errors = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {WILDSCOPE_BINARY,
                                   "--build",
                                   "ride",
                                   "--autoplay",
                                   "--headless",
                                   "--frames",
                                   "10",
                                   "--prefs",
                                   (dir / "prefs.sqlite").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, WILDSCOPE_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("wildscope: --autoplay plays the hunt and classic builds; the ride build "
                      "runs without it\n"),
            std::string::npos)
      << text;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
