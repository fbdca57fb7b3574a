// Every record with class-wide fields registers its reset, so a fixture's one
// engine::resetClassWideState() leaves none of them behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/core/class_wide_state.h"
#include "game/ads/adds_mobile_control.h"
#include "game/classic/fire_counter.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/classic/mission_texts.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/loading_image.h"
#include "game/menus/main_menus.h"
#include "game/menus/ui_manager.h"
#include "game/mission/gameover.h"
#include "game/mission/hit_reactions.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/ride/game_manager.h"
#include "game/ride/scene_handler.h"
#include "game/state/constants.h"
#include "kits/assault/assault.h"

namespace {

// Asks the registry about each record's own reset function by address, so a failure names the
// record that would keep its values from one fixture to the next. Classes that share a name inside
// and outside SniperMode are separate types with separate static fields, so each needs its own
// entry here.
TEST(ClassWideRecords, EveryRecordsResetIsRegistered) {
  struct Record {
    const char* name;
    engine::ResetFunction reset;
  };
  const Record records[] = {
      {"SniperMode::Constants", &SniperMode::Constants::reset},
      {"Constants", &Constants::reset},
      {"DragonCounter", &DragonCounter::reset},
      {"Coins", &Coins::reset},
      {"PlayerHealth", &PlayerHealth::reset},
      {"GUI_Score", &GUI_Score::reset},
      {"MissionHudTexts", &MissionHudTexts::reset},
      {"FireCounter", &FireCounter::reset},
      {"GUI_Controller", &GUI_Controller::reset},
      {"SniperMode::UIManager", &SniperMode::UIManager::reset},
      {"UIManager", &::UIManager::reset},
      {"SniperMode::MainMenus", &SniperMode::MainMenus::reset},
      {"LoadingImage", &LoadingImage::reset},
      {"FPSInputController", &FPSInputController::reset},
      {"UiReference", &UiReference::reset},
      {"LevelLoader", &LevelLoader::reset},
      {"Gameover", &Gameover::reset},
      {"BulletHit", &BulletHit::reset},
      {"Status", &Status::reset},
      {"SniperMode::GameManager", &SniperMode::GameManager::reset},
      {"GameManager", &::GameManager::reset},
      {"SniperMode::scenehandler", &SniperMode::scenehandler::reset},
      {"scenehandler", &::scenehandler::reset},
      {"SniperMode::AddsMobileControl", &SniperMode::AddsMobileControl::reset},
      {"AddsMobileControl", &::AddsMobileControl::reset},
      {"kit::CreatureHealth", &kit::CreatureHealth::reset},
  };
  for (const Record& record : records) {
    EXPECT_TRUE(engine::isResetRegistered(record.reset)) << record.name;
  }
}

// Each field is first given a value other than its initial one, so a check passes only if the
// reset really ran. Note that currentlevel goes back to 1, not to 0 like the other numbers.
TEST(ClassWideRecords, OneCallRestoresTheirInitialValues) {
  Constants::currentlevel = 4;
  SniperMode::Constants::scenetoload = 3;
  DragonCounter::headshoots = 2;
  FireCounter::firecount = 5;
  LoadingImage::loadingstart = true;
  // An empty body is enough: the check below asks only whether a handler is set, not what it does.
  kit::CreatureHealth::onAnyKilled = [](kit::CreatureHealth&) {};

  engine::resetClassWideState();
  EXPECT_EQ(Constants::currentlevel, 1);
  EXPECT_EQ(SniperMode::Constants::scenetoload, 0);
  EXPECT_EQ(DragonCounter::headshoots, 0);
  EXPECT_EQ(FireCounter::firecount, 0);
  EXPECT_FALSE(LoadingImage::loadingstart);
  EXPECT_FALSE(kit::CreatureHealth::onAnyKilled);
}

// A record added later declares its reset in a header; the header must register it there too
// (a template's twins each register, so a header may register more than it declares).
TEST(ClassWideRecords, EveryHeaderThatDeclaresAResetRegistersIt) {
  // The source tree's root is the parent of its content folder.
  const std::filesystem::path root =
      std::filesystem::path(WILDSCOPE_SOURCE_CONTENT_DIR).parent_path();
  // Headers are searched as text, not parsed, so a reset is counted only when it is spelled
  // exactly like this, single spaces included.
  const std::regex declared(R"(static void reset\()");
  const std::regex registered(R"(registerReset\(&)");
  int headers = 0;
  for (const char* folder : {"engine", "kits", "game", "content"}) {
    // A folder that does not exist makes the iterator throw, which also fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      // A default-constructed sregex_iterator marks the end, so the distance to it is the number
      // of matches in the header's text.
      const auto count = [&](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                             std::sregex_iterator());
      };
      const auto declarations = count(declared);
      if (declarations == 0) continue;
      ++headers;
      // One declaration with two registrations passes as 2 >= 1; two declarations with one
      // registration fail as 1 >= 2.
      EXPECT_GE(count(registered), declarations) << entry.path();
    }
  }
  EXPECT_GE(headers, 15);  // the tree was found
}

}  // namespace
