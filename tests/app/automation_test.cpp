/*
 * Drives a headless game through one-line JSON commands and checks the JSON answers along with the
 * engine state behind them. The fixture builds a game on an empty preferences store and hands it
 * to a driver; tests send a command, step frames where the effect needs them, then query again.
 * Some tests also reach into the engine to create objects or move animals, because driver and test
 * share one process. Game state held class-wide outlives a game object, so the fixture resets it
 * on teardown. The pipe tests at the end run the real executable instead, with a script file as
 * its standard input.
 */
#include "app/automation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/mission_handover.h"
#include "game/menus/ui_manager.h"
#include "game/mission/animal_controller.h"
#include "game/mission/gameover.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"

// Declared at global scope because POSIX leaves this declaration to the program; inside namespace
// app it would name a different variable and fail to link. It passes the test's own environment on
// to the spawned executable.
extern char** environ;

namespace app {
namespace {

using nlohmann::json;

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path, emptied again, so two users of one name must not be alive together.
std::filesystem::path freshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("wildscope-test-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class DriverTest : public ::testing::Test {
 protected:
  DriverTest()
      : dir_(freshDir("driver")),
        game_(makeOptions(), WILDSCOPE_SOURCE_CONTENT_DIR, true),
        driver_(game_) {
    // Turns off the echo but not the recording: the log test still reads its lines back through
    // the driver.
    game_.engine().log().setEcho(false);
  }
  ~DriverTest() override {
    std::filesystem::remove_all(dir_);
    // Class-wide values would otherwise leak into the next test of this process. The story test,
    // for example, leaves currentlevel at 2, while the state test expects to start from 1.
    engine::resetClassWideState();
  }

  // Runs inside the constructor's initializer list, so dir_ must already be set. The store lies in
  // the emptied directory, which is what lets tests count on a first-run game: a locked second
  // mission, the privacy window up, no saved progress.
  Options makeOptions() {
    Options o;
    o.headless = true;
    o.automation = true;
    o.seed = 1;
    o.prefsPath = (dir_ / "prefs.sqlite").string();
    return o;
  }
  // An answer that is not valid JSON makes parse throw, which fails the test, so each send also
  // checks that the driver replied with well-formed JSON.
  json send(const std::string& line) { return json::parse(driver_.handle(line)); }
  // Steps past the splash; the answer of the last step.
  json stepToMainMenu() {
    json stepped;
    // Gives up after 20 steps of 60 frames, 1200 in total, and returns the last answer either way;
    // callers that depend on the menu must check its scene. The menu may already have run for up
    // to 59 frames on return.
    for (int i = 0; i < 20; ++i) {
      stepped = send(R"({"cmd":"step","frames":60})");
      // Reading a missing key of a non-const json yields null, so a refused step compares unequal
      // here and the loop goes on instead of throwing.
      if (stepped["scene"] == "MainMenu") break;
    }
    return stepped;
  }

  // Declaration order matters: the game's options are built from dir_, and the driver is built on
  // the game. Destruction runs the other way, so the driver goes before the game it works on.
  std::filesystem::path dir_;
  Game game_;
  AutomationDriver driver_;
};

TEST_F(DriverTest, BadLinesAnswerNotOkAndTheDriverReadsOn) {
  // The cases go from broken JSON through wrong top-level types and unknown commands to missing or
  // mistyped fields. 4294967296 is 2^32, one more than an unsigned 32-bit integer can hold, so the
  // store must refuse it instead of wrapping it to 0.
  const std::vector<std::string> bad = {"not json",
                                        "[1,2]",
                                        "{}",
                                        R"({"cmd":5})",
                                        R"({"cmd":"bogus"})",
                                        R"({"cmd":"step","frames":-1})",
                                        R"({"cmd":"step","frames":"2"})",
                                        R"({"cmd":"step","dt":0})",
                                        R"({"cmd":"prefs.set","key":"score"})",
                                        R"({"cmd":"prefs.set","key":"score","value":1.5})",
                                        R"({"cmd":"prefs.set","key":"score","value":4294967296})",
                                        R"({"cmd":"input"})",
                                        R"({"cmd":"input","key":"Escape"})",
                                        R"({"cmd":"tap","x":1})",
                                        R"({"cmd":"press","handler":"Nope"})",
                                        R"({"cmd":"log","since":"x"})",
                                        ""};
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    const json answer = send(line);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_TRUE(answer["error"].is_string());
  }
  // A refused line must neither end the session nor spoil the next one, hence the good command
  // after the whole list.
  EXPECT_FALSE(driver_.done());
  EXPECT_EQ(send(R"({"cmd":"scene"})")["ok"], true);
}

TEST_F(DriverTest, ScreenshotNeedsARenderer) {
  const json headless = send(R"({"cmd":"screenshot","path":"shot.png"})");
  EXPECT_EQ(headless["ok"], false);
  EXPECT_EQ(headless["error"], "no renderer in a headless run");
  // The missing path is reported even though there is no renderer either, which fixes the order of
  // the checks: arguments first, then the renderer.
  EXPECT_EQ(send(R"({"cmd":"screenshot"})")["error"], "missing path");
}

TEST_F(DriverTest, StepSceneAndPrefsRoundTrip) {
  json scene = send(R"({"cmd":"scene"})");
  EXPECT_EQ(scene["index"], 0);
  EXPECT_EQ(scene["build"], "hunt");
  // 30 frames of 0.0166667 s make 0.500001 s, well inside the tolerance of 1e-4. The frame count
  // starts at zero with the session, so it equals the frames asked for.
  json stepped = send(R"({"cmd":"step","frames":30,"dt":0.0166667})");
  EXPECT_EQ(stepped["frame"], 30);
  EXPECT_NEAR(stepped["time"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(stepToMainMenu()["scene"], "MainMenu");

  EXPECT_EQ(send(R"({"cmd":"prefs.set","key":"score","value":3000})")["ok"], true);
  // No step lies between the write and this read: a stored value shows up at once.
  EXPECT_EQ(send(R"({"cmd":"prefs"})")["prefs"]["score"], 3000);
}

TEST_F(DriverTest, ObjectsTextsAndButtonsOfTheMenu) {
  stepToMainMenu();
  json objects = send(R"({"cmd":"objects","component":"SniperMode.MainMenus"})")["objects"];
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["active"], true);
  json texts = send(R"({"cmd":"texts"})")["texts"];
  ASSERT_FALSE(texts.empty());
  json buttons = send(R"({"cmd":"buttons"})")["buttons"];
  bool quitListed = false;
  // Looks at the first handler of a button and keeps the result once it is true, so later buttons
  // cannot clear it.
  for (const json& b : buttons) quitListed = quitListed || b["handlers"][0] == "Quit";
  EXPECT_TRUE(quitListed);
  // Press goes by handler name, not by screen position, so it reaches Quit although the privacy
  // window of a fresh store still covers the menu. It also acts within the command: the driver is
  // done without another step.
  json pressed = send(R"({"cmd":"press","handler":"Quit"})");
  EXPECT_EQ(pressed["ok"], true);
  EXPECT_TRUE(driver_.done());
}

// The first listed button with that handler, or null.
json buttonWith(const json& buttons, const std::string& handler) {
  for (const json& b : buttons) {
    if (b["handlers"][0] == handler) return b;
  }
  // Converts to a JSON null, not a pointer, so callers ask is_null() before they read the rect.
  return nullptr;
}

TEST_F(DriverTest, AButtonsRectIsWhereATapPressesIt) {
  stepToMainMenu();
  // The store is fresh, so the privacy window is up over the menu: accept it, then quit.
  for (const std::string handler : {"Accept", "Quit"}) {
    SCOPED_TRACE(handler);
    const json button = buttonWith(send(R"({"cmd":"buttons"})")["buttons"], handler);
    ASSERT_FALSE(button.is_null());
    const json rect = button["rect"];
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_GT(rect[2].get<double>(), 0.0);
    EXPECT_GT(rect[3].get<double>(), 0.0);
    // The rect is x, y, width, height, and the tap goes to its centre: [100, 40, 60, 20] would be
    // tapped at (130, 50). The sizes were checked to be positive first, since an empty rect has no
    // inside to hit.
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    ASSERT_EQ(send(R"({"cmd":"tap","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
                   "}")["ok"],
              true);
    // Unlike press, a tap works through the pointer, so frames have to run before the button
    // reacts. The next round relies on this: Quit can be hit once the window is gone.
    send(R"({"cmd":"step","frames":2})");
  }
  // The driver still answers after Quit; done() merely tells its owner to stop reading.
  EXPECT_TRUE(buttonWith(send(R"({"cmd":"buttons"})")["buttons"], "Accept").is_null())
      << "the window closed";
  EXPECT_TRUE(driver_.done()) << "Quit ran";
}

TEST_F(DriverTest, ObjectsCarryTheirWorldRotationInDegrees) {
  engine::Engine& e = game_.engine();
  engine::GameObject& stand = e.createObject("Stand");
  // Yaw on the parent and pitch on the child combine without mixing, so the world angles are
  // simply {30, 90, 0}. With the two swapped, part of the turn would come out as roll and the
  // expected numbers would be harder to see.
  stand.transform().setLocalEulerAngles({0, 90, 0});
  engine::GameObject& scope = e.createObject("Scope", &stand);
  scope.transform().setLocalEulerAngles({30, 0, 0});
  const json objects = send(R"({"cmd":"objects","name":"Scope"})")["objects"];
  ASSERT_EQ(objects.size(), 1u);
  const json rotation = objects[0]["rotation"];
  ASSERT_EQ(rotation.size(), 3u);
  const float expected[] = {30, 90, 0};  // the parent's yaw counts: world, not local
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(rotation[i].get<double>(), expected[i], 1e-3) << i;
}

TEST_F(DriverTest, NumbersTheGameCannotHoldAreRefused) {
  engine::Input& input = game_.engine().service<engine::Input>();
  // Sets a known value first, so that a refused command which still wrote to the axis would show.
  // 0.5 is exact in float, which allows the equality check further down.
  ASSERT_EQ(send(R"({"cmd":"input","axis":"Mouse X","value":0.5})")["ok"], true);
  // JSON numbers are read as doubles or 64-bit integers, wider than what the game stores. 3.5e38
  // lies just above float's maximum of about 3.4028e38, and 3.4e38 just below it is accepted at
  // the end. 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit
  // integer. A dt of 100 fits a float, so its refusal shows a separate upper limit on the step
  // length.
  const std::vector<std::string> refused = {
      R"({"cmd":"input","axis":"Mouse X","value":1e300})",
      R"({"cmd":"input","axis":"Mouse X","value":-1e300})",
      R"({"cmd":"input","axis":"Mouse X","value":3.5e38})",
      R"({"cmd":"tap","x":1e300,"y":10})",
      R"({"cmd":"tap","x":10,"y":-1e300})",
      R"({"cmd":"tap","x":10,"y":10,"frames":-1})",
      R"({"cmd":"tap","x":10,"y":10,"frames":0})",
      R"({"cmd":"tap","x":10,"y":10,"frames":1e300})",
      R"({"cmd":"tap","x":10,"y":10,"frames":1.5})",
      R"({"cmd":"step","frames":-1})",
      R"({"cmd":"step","frames":1e300})",
      R"({"cmd":"step","frames":18446744073709551615})",
      R"({"cmd":"step","frames":1.5})",
      R"({"cmd":"step","dt":-1})",
      R"({"cmd":"step","dt":1e300})",
      R"({"cmd":"step","dt":-1e300})",
      R"({"cmd":"step","dt":100})",
      R"({"cmd":"press","handler":"Hunt","arg":1e300})",
  };
  for (const std::string& line : refused) {
    SCOPED_TRACE(line);
    const json answer = send(line);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_FALSE(answer["error"].get<std::string>().empty());
  }
  EXPECT_EQ(input.getAxis("Mouse X"), 0.5f) << "the look axis is untouched";
  // The two frames serve two checks: the counter reads 2 if no refused step ran, and a tap wrongly
  // queued would now have had frames in which to press the pointer.
  const json stepped = send(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(stepped["ok"], true);
  EXPECT_EQ(stepped["frame"], 2) << "no refused step ran a frame";
  EXPECT_FALSE(input.pointerHeld()) << "no refused tap was queued";
  EXPECT_EQ(send(R"({"cmd":"input","axis":"Mouse X","value":3.4e38})")["ok"], true)
      << "float's own range holds";
}

TEST_F(DriverTest, StateReportsTheClassWideGameStateByFieldName) {
  // Read before a frame has run, so these are the starting values. SniperMode.Constants and
  // Constants are separate entries with different fields; a key must carry its full name.
  json state = send(R"({"cmd":"state"})")["state"];
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["masterVolume"], 1.0);
  EXPECT_EQ(state["SniperMode.Constants"]["Key_LevelLock"], "UnlockLevel");
  EXPECT_EQ(state["SniperMode.Constants"]["currentlevel"], 1);
  EXPECT_EQ(state["Constants"]["CurrentSelectedMode"], "Story");
  EXPECT_EQ(state["GUI_Controller"]["time_Limit"], 120);
  EXPECT_EQ(state["DragonCounter"]["totalanimals"], 2);
  EXPECT_EQ(state["PlayerHealth.playerhealth"], 100.0);
  EXPECT_TRUE(state.contains("Coins.earning"));
  EXPECT_TRUE(state.contains("GUI_Score.score"));
}

TEST_F(DriverTest, AnimalsListsEveryAnimalWithItsDistanceToThePlayer) {
  engine::Engine& e = game_.engine();
  EXPECT_EQ(send(R"({"cmd":"animals"})")["animals"].size(), 0u);
  engine::GameObject& lion = e.createObject("Lion");
  // A 3-4-5 triangle: a player at the origin is sqrt(9 + 16) = 5 away.
  lion.transform().localPosition = {3, 0, 4};
  lion.addComponent<AnimalController>().AnimalType = Animals::LION;
  json animals = send(R"({"cmd":"animals"})")["animals"];
  ASSERT_EQ(animals.size(), 1u);
  EXPECT_EQ(animals[0]["AnimalType"], "LION");
  EXPECT_EQ(animals[0]["IsDead"], false);
  // With no player in the scene the distance is null, not zero, so a script cannot mistake it for
  // an animal at the player's feet.
  EXPECT_TRUE(animals[0]["distance"].is_null());
  EXPECT_TRUE(animals[0]["inSight"].is_null()) << "no weapon camera to see from";
  // The tag makes this object the player, not its name. No frame is stepped, so the list must work
  // out distances when asked.
  e.createObject("Hunter").setTag("Player");
  animals = send(R"({"cmd":"animals"})")["animals"];
  EXPECT_DOUBLE_EQ(animals[0]["distance"].get<double>(), 5.0);
}

TEST_F(DriverTest, AdsReportsAndSetsTheStandInSdks) {
  json ads = send(R"({"cmd":"ads"})");
  ASSERT_EQ(ads["ok"], true);
  EXPECT_TRUE(ads["showing"].is_null());
  EXPECT_EQ(ads["bannerShown"], false);
  ASSERT_TRUE(ads["zones"].contains("rewardedVideo"));
  // The same command reads and writes: without fields it reports, with zones it changes them and
  // answers with the new state. A zone name outside the known set is refused, not added.
  json set = send(R"({"cmd":"ads","zones":{"rewardedVideo":true}})");
  EXPECT_EQ(set["zones"]["rewardedVideo"], true);
  EXPECT_EQ(send(R"({"cmd":"ads","zones":{"nowhere":true}})")["ok"], false);
  EXPECT_EQ(send(R"({"cmd":"ads","action":"finish"})")["ok"], false);  // nothing on screen
  EXPECT_EQ(send(R"({"cmd":"ads","action":"dance"})")["ok"], false);
}

// The first story mission as the mission list hands it over, its scene loaded and Play pressed.
void startFirstMission(DriverTest& t, engine::Engine& e) {
  // The mission list hangs on the clear menu's template, so it can be read without that menu being
  // open and the test follows the shipped data.
  const auto& clear = e.templates().prototype("Menus/LevelClearMenu");
  const LevelInfo& mission = clear.requireComponent<Gameover>().LevelData->Levels.at(0);
  // Levels count from 1 here but from 0 in the list, so 1 belongs with at(0). Level and mission
  // are set before the scene loads, so whatever the scene creates finds the choice already made.
  SniperMode::Constants::currentlevel = 1;
  game::handOverMission(mission);
  e.loadSceneNow(e.sceneIndex(mission.SceneName));
  (void)t;
}

TEST_F(DriverTest, AimThenHoldingFireKillsAnAnimalAndTheKillReportShowsItsDistance) {
  engine::Engine& e = game_.engine();
  startFirstMission(*this, e);
  // Lets the freshly loaded scene run one frame before its Play button is pressed.
  send(R"({"cmd":"step"})");
  ASSERT_EQ(send(R"({"cmd":"press","handler":"Play"})")["ok"], true);
  send(R"({"cmd":"step","frames":180})");
  json animals = send(R"({"cmd":"animals"})")["animals"];
  ASSERT_FALSE(animals.empty());
  const std::string path = animals[0]["path"];
  // Brought into the open 15 m in front of the player, so the shot is clear of trees.
  auto* target = e.objectAtPath(path)->getComponent<AnimalController>();
  const engine::Transform& player = e.require("Player").transform();
  // Warp reports whether the agent could be placed. A failure has to stop the test here, or the
  // shots below would go at an animal still standing somewhere behind trees.
  ASSERT_TRUE(target->agent->warp(player.position() + 15.0f * player.forward()));
  const json listed = send(R"({"cmd":"animals"})")["animals"];
  EXPECT_TRUE(listed[0]["inSight"].is_boolean()) << "seen from the weapon camera in a mission";
  EXPECT_EQ(send(R"({"cmd":"input","button":"Fire","down":true})")["ok"], true);
  bool dead = false;
  // The aim is renewed before each frame because the animal keeps moving. Fire stays held
  // throughout: the weapon handler limits the rate itself and starts a reload on an empty
  // magazine, so several shots need no further input. The loop ends in the frame the animal dies,
  // so target is not read later.
  for (int frame = 0; frame < 600 && !dead; ++frame) {
    const json aimed = send(R"({"cmd":"aim","path":")" + path + R"("})");
    ASSERT_EQ(aimed["ok"], true) << aimed.dump();
    send(R"({"cmd":"step"})");
    dead = target->IsDead;
  }
  send(R"({"cmd":"input","button":"Fire","down":false})");
  ASSERT_TRUE(dead);
  bool reported = false;
  const json texts = send(R"({"cmd":"texts"})")["texts"];
  for (const json& text : texts) {
    const std::string shown = text["text"];
    // Accepts "15 M" but not a bare " M", which is too short, nor "Hunt M", which has no leading
    // digit. The cast is needed because isdigit is undefined for negative char values.
    if (shown.size() > 2 && shown.ends_with(" M") &&
        std::isdigit(static_cast<unsigned char>(shown[0])))
      reported = true;
  }
  EXPECT_TRUE(reported) << "a kill report like \"15 M\"";
}

// The whole story road through the driver alone, on a fresh store.
TEST_F(DriverTest, StoryRoadFromTheMenuThroughAClearedMissionToTheNextOne) {
  stepToMainMenu();
  EXPECT_EQ(send(R"({"cmd":"prefs"})")["prefs"]["Gun"], 1);
  bool cashShown = false;
  const json texts = send(R"({"cmd":"texts"})")["texts"];
  for (const json& t : texts) cashShown = cashShown || t["text"] == "$3000";
  EXPECT_TRUE(cashShown);
  ASSERT_EQ(send(R"({"cmd":"press","handler":"Accept"})")["ok"], true);
  ASSERT_EQ(send(R"({"cmd":"press","handler":"Hunt"})")["ok"], true);
  // Press starts the scene change, but the new scene shows up in the frames after it, so each
  // change of screen here is followed by ten frames before its name is checked.
  EXPECT_EQ(send(R"({"cmd":"step","frames":10})")["scene"], "LevelSelection");
  EXPECT_EQ(send(R"({"cmd":"press","handler":"SelectLevel","arg":2})")["ok"], false)
      << "mission 2 is locked";
  ASSERT_EQ(send(R"({"cmd":"press","handler":"SelectLevel","arg":1})")["ok"], true);
  EXPECT_EQ(send(R"({"cmd":"step","frames":10})")["scene"], "WeaponSelection");
  EXPECT_EQ(send(R"({"cmd":"prefs"})")["prefs"]["Gun"], 0);
  ASSERT_EQ(send(R"({"cmd":"press","handler":"LoadScene"})")["ok"], true);
  const std::string missionScene = send(R"({"cmd":"step","frames":10})")["scene"];
  ASSERT_EQ(send(R"({"cmd":"press","handler":"Play"})")["ok"], true);

  // Shoot whatever is in the open until the level-clear screen offers Next.
  send(R"({"cmd":"input","button":"Fire","down":true})");
  engine::Engine& e = game_.engine();
  // Fetched after the mission scene has loaded, because a scene change replaces the player object.
  // The reference must hold until the clear menu appears, and no scene is loaded in between.
  const engine::Transform& player = e.require("Player").transform();
  for (int frame = 0; frame < 6000 && !e.find("LevelClearMenu(Clone)"); ++frame) {
    const json animals = send(R"({"cmd":"animals"})")["animals"];
    for (const json& animal : animals) {
      // Dead animals can still be listed. Skipping them and stopping after the first live one
      // keeps the aim on a single target per frame.
      if (animal["IsDead"] == true) continue;
      auto* target =
          e.objectAtPath(animal["path"].get<std::string>())->getComponent<AnimalController>();
      // An animal 60 m away is brought to 15 m, while one at 18 m is left alone, so a target in
      // range is not moved again each frame. A failed warp is not checked, since the next frame
      // tries again.
      if (glm::distance(target->transform().position(), player.position()) > 20.0f) {
        target->agent->warp(player.position() + 15.0f * player.forward());
      }
      send(R"({"cmd":"aim","path":")" + animal["path"].get<std::string>() + R"("})");
      break;
    }
    send(R"({"cmd":"step"})");
  }
  send(R"({"cmd":"input","button":"Fire","down":false})");
  ASSERT_NE(e.find("LevelClearMenu(Clone)"), nullptr);
  send(R"({"cmd":"step"})");  // the clear screen raises the unlock count before its first frame
  EXPECT_EQ(send(R"({"cmd":"prefs"})")["prefs"]["UnlockLevel"], 1);

  ASSERT_EQ(send(R"({"cmd":"press","handler":"Next"})")["ok"], true);
  send(R"({"cmd":"step","frames":10})");
  const json state = send(R"({"cmd":"state"})")["state"];
  EXPECT_EQ(state["SniperMode.Constants"]["currentlevel"], 2);
  const LevelInfo& second = e.templates()
                                .prototype("Menus/LevelClearMenu")
                                .requireComponent<Gameover>()
                                .LevelData->Levels.at(1);
  // The sizes must match before the loop indexes both lists. The expected values come from the
  // mission data, so editing the second mission does not break this test.
  ASSERT_EQ(state["SniperMode.Constants"]["SelectedAnimals"].size(), second.AnimalToKill.size());
  for (std::size_t i = 0; i < second.AnimalToKill.size(); ++i) {
    EXPECT_EQ(state["SniperMode.Constants"]["SelectedAnimals"][i]["Counts"],
              second.AnimalToKill[i].Counts);
  }
  EXPECT_EQ(state["GUI_Controller"]["time_Limit"], second.Time_Limit);
  EXPECT_EQ(send(R"({"cmd":"scene"})")["name"], second.SceneName);
  (void)missionScene;
}

TEST_F(DriverTest, LogLinesSinceANumber) {
  game_.engine().log().line("first");
  game_.engine().log().warning("second");
  json all = send(R"({"cmd":"log"})");
  // The number to continue from: passing it back as "since" leaves out the lines already answered,
  // so exactly the one written afterwards comes back. The first answer is checked with at least
  // two lines because the game may have logged some of its own.
  const std::int64_t next = all["next"];
  ASSERT_GE(all["lines"].size(), 2u);
  EXPECT_EQ(all["lines"].back()["kind"], "warning");
  game_.engine().log().error("third");
  json later = send(R"({"cmd":"log","since":)" + std::to_string(next) + "}");
  ASSERT_EQ(later["lines"].size(), 1u);
  EXPECT_EQ(later["lines"][0]["text"], "third");
}

// Runs the real executable with a script on its standard input and returns its output lines.
std::vector<std::string> runScript(const std::string& script, const std::filesystem::path& dir) {
  const auto input = dir / "script.txt";
  const auto output = dir / "answers.txt";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the child opens it.
  std::ofstream(input) << script;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string prefs = (dir / "prefs.sqlite").string();
  std::vector<std::string> args = {WILDSCOPE_BINARY, "--headless", "--automation", "--prefs", prefs,
                                   "--seed",         "3"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must be complete before this loop and
  // stay unchanged until the spawn. The null after them ends the list, as posix_spawn requires.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(posix_spawn(&pid, WILDSCOPE_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting for the exit guarantees that the answers file is complete before it is read.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> lines;
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AutomationPipe, AnswersOneLinePerLineAndExitsOnQuit) {
  const auto dir = freshDir("pipe");
  const auto lines = runScript(
      "{\"cmd\":\"scene\"}\n{\"cmd\":\"bogus\"}\n{oops\n{\"cmd\":\"step\",\"frames\":5}\n{\"cmd\":"
      "\"quit\"}\n"
      "{\"cmd\":\"scene\"}\n",
      dir);
  // Six lines go in and five answers come out: the scene command after quit is not answered. The
  // two bad lines get answers of their own, and frame 5 shows they ran no frames.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(json::parse(lines[0])["name"], "Splash");
  EXPECT_EQ(json::parse(lines[1])["ok"], false);
  EXPECT_EQ(json::parse(lines[2])["ok"], false);
  EXPECT_EQ(json::parse(lines[3])["frame"], 5);
  EXPECT_EQ(json::parse(lines[4])["ok"], true);
  std::filesystem::remove_all(dir);
}

TEST(AutomationPipe, EndOfInputQuits) {
  const auto dir = freshDir("eof");
  // The script has no quit, so the process must stop by itself at the end of its input; runScript
  // also requires exit code 0.
  const auto lines = runScript("{\"cmd\":\"scene\"}\n", dir);
  EXPECT_EQ(lines.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
