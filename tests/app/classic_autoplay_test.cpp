/*
 * Plays the classic build through its menus and levels with a bot in place of a player, judging
 * the run by the scene reached, the stored last level and the lines the bot writes to a string
 * stream. A test calls start first, since it builds both game and bot, then steps the game in
 * sixtieths of a second until the goal is met or a frame limit runs out.
 */
#include "app/classic_autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/state/saved_keys.h"
#include "tests/content/classic/classic_fixture.h"
#include "tests/content/editable_content.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The classic build headless with the bot running in the engine, as --autoplay installs it.
// `prepare` may change the data files of a copied content folder before the game starts.
class ClassicAutoplayTest : public ::testing::Test {
 protected:
  void start(void (*prepare)(nlohmann::json& classic) = nullptr) {
    engine::resetClassWideState();
    // An emptied folder leaves no prefs.sqlite from an earlier run, so each game starts without
    // stored progress.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path contentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
    if (prepare) {
      contentDir = content::testing::editableContent(dir_ / "content");
      // The temporary input stream closes at the end of this statement, before the same file is
      // opened for writing and truncated below.
      nlohmann::json classic =
          nlohmann::json::parse(std::ifstream(contentDir / "data" / "classic.json"));
      prepare(classic);
      std::ofstream(contentDir / "data" / "classic.json") << classic.dump();
    }
    Options o;
    o.build = "classic";
    o.headless = true;
    o.seed = 3;
    o.prefsPath = (dir_ / "prefs.sqlite").string();
    game_ = std::make_unique<Game>(o, contentDir, true);
    engine().log().setEcho(false);
    // The engine owns the bot; bot_ only borrows it and is good as long as game_ lives.
    bot_ = &engine().provide(std::make_unique<ClassicAutoPlayer>(engine(), out_));
  }
  ~ClassicAutoplayTest() override {
    // The game goes before its folder is deleted, as its store lies there.
    game_.reset();
    engine::resetClassWideState();
    fs::remove_all(dir_);
  }

  engine::Engine& engine() { return game_->engine(); }
  void step() { game_->stepFrame(1.0 / 60.0); }
  int lastLevel() { return engine().service<engine::Prefs>().getInt(game::keys::kLastLevel); }
  bool has(const std::string& text) const { return out_.str().find(text) != std::string::npos; }
  int count(const std::string& text) const {
    int n = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = out_.str().find(text); at != std::string::npos;
         at = out_.str().find(text, at + 1))
      ++n;
    return n;
  }

  fs::path dir_ =
      fs::temp_directory_path() / ("wildscope-classic-autoplay-" + std::to_string(getpid()));
  std::ostringstream out_;
  std::unique_ptr<Game> game_;
  ClassicAutoPlayer* bot_ = nullptr;
};

TEST_F(ClassicAutoplayTest, ClicksThroughTheMenusClearsTheFirstLevelAndGoesOnToTheNext) {
  start();
  int framesWithPlayUp = 0;
  // 3000 frames are 50 seconds of game time, which ends the loop if the bot gets stuck.
  for (int frame = 0; frame < 3000 && engine().activeSceneName() != "Level 2"; ++frame) {
    step();
    if (!engine().service<engine::UiEvents>().findButton("Play")) continue;
    ++framesWithPlayUp;
    ASSERT_FALSE(engine().service<engine::Input>().getButton("Fire"))
        << "frame " << frame << ": a shot before the level started";
  }
  // Without this the check on Fire could pass by never having run.
  EXPECT_GT(framesWithPlayUp, 0) << "the objective panel was seen";
  EXPECT_EQ(engine().activeSceneName(), "Level 2") << out_.str();
  EXPECT_TRUE(has("autoplay: level 1 (Level 1) cleared at ")) << out_.str();
  EXPECT_EQ(bot_->levelsCleared(), 1);
  EXPECT_EQ(lastLevel(), 2);
  EXPECT_EQ(engine().log().count(engine::LogKind::Error), 0u);
}

// One second on the clock cannot see two stags down with a one-round rifle: every try fails,
// and with level 2 still locked the bot stops on the level pages.
TEST_F(ClassicAutoplayTest, ALevelThatCannotBeClearedFailsOnTheClockAndTheBotStops) {
  start([](nlohmann::json& classic) { classic["levels"][0]["seconds"] = 1; });
  for (int frame = 0; frame < 3000 && !bot_->done(); ++frame) step();
  ASSERT_TRUE(bot_->done()) << out_.str();
  EXPECT_EQ(count("autoplay: level 1 (Level 1) failed at "), ClassicAutoPlayer::kTriesPerLevel)
      << out_.str();
  EXPECT_FALSE(has("cleared at")) << out_.str();
  EXPECT_TRUE(has("autoplay: level 2 stays locked, 0 levels cleared\n")) << out_.str();
  EXPECT_LT(lastLevel(), 2);
  // About three more seconds of play show that the finished bot presses nothing further.
  for (int frame = 0; frame < 200; ++frame) step();
  EXPECT_EQ(engine().activeSceneName(), "LevelSelection") << "left alone once done";
}

}  // namespace
}  // namespace app
