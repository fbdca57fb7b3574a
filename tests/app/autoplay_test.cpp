/*
 * Tests the autoplay bot at three levels: its two calculations against tables of cases, whole
 * headless games that it plays, and the real executable. In the game tests each step runs one
 * frame and then gives the bot its turn, until the bot's own text or the saved unlock count shows
 * the outcome. The harder missions are written into an edited copy of the content before the game
 * is constructed, because the game reads its content from there. Class-wide game state is reset
 * after each of these games.
 */
#include "app/autoplay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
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
#include "game/mission/animal_controller.h"
#include "game/mission/gameover.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/editable_content.h"

namespace app {
namespace {

using Needed = std::map<Animals, int>;

// Needed is target minus tally minus the animals still dying, floored at zero. With a target of 2,
// one tallied and one dying, 2 - 1 - 1 = 0; with three tallied and one dying, -2 becomes 0. Two
// targets for one species do not add up: 2 and 1 give 1.
TEST(KillsStillNeeded, TargetLessTallyLessKillsInTheirDeathAnimation) {
  const AnimalCount stag2{Animals::STAG, 2};
  const AnimalCount rabbit1{Animals::RABBIT, 1};
  const struct {
    const char* name;
    std::vector<AnimalCount> targets;
    std::vector<AnimalCount> tally;
    std::vector<Animals> untallied;
    // Compared as a whole map, so an entry of 0 differs from no entry: a finished species stays in
    // with 0, while one without a tally is left out.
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

// A bullet aimed at aimPointFor's point, flown as bullets fly (drift across its path, gravity),
// passes the moving target's place at that moment within a few centimetres.
TEST(AimPointFor, TheBulletMeetsTheTargetWithWindDropAndMovement) {
  const engine::Vec3 eye{0.0f, 1.7f, 0.0f};
  const struct {
    const char* name;
    engine::Vec3 target;
    engine::Vec3 velocity;
    engine::Vec3 wind;
    float windFactor;
  } cases[] = {
      {"still air, still target", {0, 2, 150}, {0, 0, 0}, {0, 0, 0}, 0.0f},
      {"a far target drops", {20, 5, 600}, {0, 0, 0}, {0, 0, 0}, 0.0f},
      {"crosswind of 10 m/s", {0, 2, 300}, {0, 0, 0}, {10, 0, 0}, 0.06f},
      {"a quartering wind", {50, 2, 250}, {0, 0, 0}, {-7, 0, 7}, 0.08f},
      {"a head wind does not push sideways", {0, 2, 300}, {0, 0, 0}, {0, 0, -10}, 0.1f},
      {"a running target", {0, 1, 120}, {9, 0, 0}, {0, 0, 0}, 0.0f},
      {"a charging predator", {10, 1, 80}, {-1.2f, 0, -12}, {6, 0, 0}, 0.1f},
      {"a flier crossing in the wind", {-30, 40, 200}, {15, 2, -4}, {0, 0, 8}, 0.06f},
  };
  for (const auto& c : cases) {
    // Gravity keeps the struct's default, and the simulation below reads it from the same object,
    // so solver and flight cannot disagree about it.
    ShotConditions shot;
    shot.muzzleSpeed = 850.0f;
    shot.wind = c.wind;
    shot.windFactor = c.windFactor;
    const engine::Vec3 aim = aimPointFor(eye, c.target, c.velocity, shot);
    engine::Vec3 position = eye;
    engine::Vec3 velocity = glm::normalize(aim - eye) * shot.muzzleSpeed;
    float closest = 1e9f;
    // At 850 m/s a step covers about 1.4 m, far more than the 0.1 m allowed at the end, which is
    // why the distance is measured to the path between two positions and not to the positions
    // themselves.
    const float dt = 1.0f / 600.0f;
    for (float t = 0.0f; t < 2.0f; t += dt) {
      const float speed = glm::length(velocity);
      const engine::Vec3 along = velocity / speed;
      // Removes the part of the wind that blows along the flight, leaving the crosswind. A head
      // wind of (0, 0, -10) against a bullet flying along z leaves almost nothing.
      const engine::Vec3 across = c.wind - glm::dot(c.wind, along) * along;
      // The drift is added to the movement but not stored in velocity, so the sideways speed stays
      // constant instead of growing. In the 10 m/s case it is 0.06 * 10 = 0.6 m/s, about 0.2 m
      // over the 0.35 s to the target, enough to fail the limit if the aim ignored wind.
      const engine::Vec3 next =
          position + (velocity + c.windFactor * across) * dt + 0.5f * shot.gravity * dt * dt;
      // The step's chord against the target's place halfway through the step.
      const engine::Vec3 there = c.target + c.velocity * (t + 0.5f * dt);
      const engine::Vec3 chord = next - position;
      // The share of the chord at which it comes nearest to the target; the clamp keeps that point
      // within this step, not on the line beyond its ends.
      const float share =
          glm::clamp(glm::dot(there - position, chord) / glm::dot(chord, chord), 0.0f, 1.0f);
      closest = std::min(closest, glm::distance(position + chord * share, there));
      position = next;
      velocity += shot.gravity * dt;
    }
    EXPECT_LT(closest, 0.1f) << c.name;
  }
}

// A content folder of the shipped files with the story replaced by `missions`.
std::filesystem::path contentWithMissions(const std::filesystem::path& root,
                                          const nlohmann::json& missions) {
  content::testing::editableContent(root);
  std::ofstream(root / "data" / "missions.json") << nlohmann::json{{"missions", missions}}.dump(2);
  // Only the starter rifle, which needs several shots for a lion: one shot from the heaviest
  // would drop it before the first shot's alarm could set it charging.
  nlohmann::json weapons = nlohmann::json::parse(std::ifstream(root / "data" / "weapons.json"));
  // Keeps the first entry and drops the rest, so the list must not be empty.
  weapons["sniperRifles"].erase(weapons["sniperRifles"].begin() + 1, weapons["sniperRifles"].end());
  std::ofstream(root / "data" / "weapons.json") << weapons.dump(2);
  return root;
}

// Gives the same path on each call in a process. HardStoryTest depends on that: it writes its
// content below this directory before the base class has set dir_, and the fixture's clean-up then
// removes both.
std::filesystem::path testDir() {
  return std::filesystem::temp_directory_path() /
         ("wildscope-autoplay-" + std::to_string(getpid()));
}

// The real game with the bot playing it, headless, from the splash on.
class AutoplayTest : public ::testing::Test {
 protected:
  explicit AutoplayTest(const std::filesystem::path& content = WILDSCOPE_SOURCE_CONTENT_DIR)
      : dir_(testDir()), game_(makeOptions(), content, true) {
    game_.engine().log().setEcho(false);
    // Created after the game because it works on the engine and writes to out_. As the last member
    // it is also destroyed first, while both still exist.
    player_ = std::make_unique<AutoPlayer>(game_.engine(), out_);
  }
  ~AutoplayTest() override {
    std::filesystem::remove_all(dir_);
    engine::resetClassWideState();
  }

  Options makeOptions() {
    // Creates the directory without emptying it, because a derived test may already have put its
    // content there.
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
  // At 60 frames per second 3000 frames are 50 s of game time, menus included. The unlock count
  // turning 1 ends the loop early.
  for (int frame = 0; frame < 3000 && unlocked() < 1; ++frame) {
    step();
    if (!playButtonUp()) continue;
    ++framesWithPlayUp;
    ASSERT_FALSE(fireHeld()) << "frame " << frame << ": a shot before the mission started";
  }
  // Without this the loop could pass without once reaching the check that fire is not held.
  EXPECT_GT(framesWithPlayUp, 0) << "the objective panel was seen";
  EXPECT_EQ(unlocked(), 1);
  EXPECT_NE(out_.str().find("autoplay: mission 1 (Pine Forest) cleared"), std::string::npos)
      << out_.str();
  EXPECT_EQ(game_.engine().log().count(engine::LogKind::Error), 0u);
}

// Harder missions than the shipped ones: a 10 m/s crosswind at night in fog with an eagle and a
// lion that charges once the first shot is heard; and one whose clock runs out before anything
// can be done.
nlohmann::json hardMission() {
  return {{"number", 1},
          {"name", "Gale"},
          {"scene", "Red Canyon"},
          {"timeOfDay", "night"},
          {"weather", "fog"},
          {"time", 240},
          {"objective", {"Wind, dark and a lion."}},
          {"targets", {{{"species", "EAGLE"}, {"count", 1}}, {{"species", "LION"}, {"count", 1}}}},
          {"animalTotal", 2},
          {"wind", {{"speed", 10}, {"direction", 90}, {"gust", 0.0}}}};
}
nlohmann::json hopelessMission() {
  nlohmann::json mission = hardMission();
  mission["name"] = "Blink";
  // Two seconds are 120 frames, so the clock beats the bot on each try.
  mission["time"] = 2;
  return mission;
}

class HardStoryTest : public AutoplayTest {
 protected:
  // The content is written while the base constructor's argument is evaluated, before the game
  // exists. missions() has to be static for the same reason: there is no object yet to call it on.
  HardStoryTest() : AutoplayTest(contentWithMissions(testDir() / "content", missions())) {}
  static nlohmann::json missions() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The running test's name selects the mission: a name containing "Retries" gets the one that
    // cannot be won, others the hard one. Renaming a test can therefore change what it plays.
    if (std::string(test->name()).find("Retries") != std::string::npos) {
      return {hopelessMission()};
    }
    return {hardMission()};
  }
};

TEST_F(HardStoryTest, ClearsWindAFlierAndAChargingLion) {
  bool windBlew = false;
  bool lionCharged = false;
  const auto done = [this] { return out_.str().find("story complete") != std::string::npos; };
  for (int frame = 0; frame < 8000 && !done(); ++frame) {
    step();
    if (const auto* gun = game_.engine().findObjectOfType<kit::WeaponHandler>()) {
      // An unset std::function throws when called, so it is tested first. Menus may have no weapon
      // at all, which the surrounding check covers. The mission blows at 10 m/s without gusts, so
      // 5 leaves a clear margin.
      if (gun->wind && glm::length(gun->wind()) > 5.0f) windBlew = true;
    }
    for (const AnimalController* animal : game_.engine().findObjectsOfType<AnimalController>()) {
      // Remembered once seen, because the lion is dead by the time the story completes and its
      // state can no longer be asked.
      if (animal->AnimalType == Animals::LION && animal->AttackOn) lionCharged = true;
    }
  }
  EXPECT_TRUE(windBlew) << "the mission's wind reached the rifle";
  EXPECT_TRUE(lionCharged) << "the lion charged, and was stopped";
  EXPECT_EQ(unlocked(), 1);
  EXPECT_NE(out_.str().find("autoplay: mission 1 (Red Canyon) cleared"), std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("\"Gale\", try 1"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("autoplay: story complete, 1 missions cleared"), std::string::npos)
      << out_.str();
}

TEST_F(HardStoryTest, RetriesAFailedMissionThenGivesUp) {
  const auto done = [this] { return out_.str().find("gave up") != std::string::npos; };
  // 12000 frames are 200 s, room for ten tries of 2 s and the screens between them.
  for (int frame = 0; frame < 12000 && !done(); ++frame) step();
  const std::string text = out_.str();
  EXPECT_NE(text.find("autoplay: mission 1 (Red Canyon) failed"), std::string::npos) << text;
  // The text after the number matters: "try 1" alone would also match "try 10", which is looked
  // for separately below.
  EXPECT_NE(text.find("\"Blink\", try 1, time left 0 s"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Blink\", try 2"), std::string::npos) << "tried again: " << text;
  EXPECT_NE(text.find("\"Blink\", try 10"), std::string::npos) << text;
  // Together with the line before, this fixes the limit at exactly ten tries.
  EXPECT_EQ(text.find("try 11"), std::string::npos) << text;
  EXPECT_NE(text.find("autoplay: gave up on mission 1 after 10 tries, 0 missions cleared"),
            std::string::npos)
      << text;
  EXPECT_EQ(unlocked(), 0);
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
  // Standard error is kept in a file while standard output is thrown away, so the notice is found
  // only if it goes to the error stream.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The frame limit lets the process end by itself; with no script or bot to stop it, waitpid
  // below would otherwise keep waiting.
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
  // Asking for the bot in a build it cannot play is a notice, not a failure: the game still runs
  // its ten frames and exits with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(errors);
  // Reads the whole file into one string. The extra parentheses around the first iterator keep the
  // line from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("wildscope: --autoplay plays the hunt and classic builds; the ride build "
                      "runs without it\n"),
            std::string::npos)
      << text;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
