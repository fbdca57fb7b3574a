/*
 * Checks two controllers that turn stored level flags into a prepared scene, one for the night
 * levels and one for the snow levels. Each openScene helper writes the flags, builds the
 * controller with its references filled in, and then steps a frame so that start-up finds both.
 * The night tests compare sky, ambient colour, sun, rocks and level objects, then clear
 * GUI_Controller::gameover to have the briefing drawn and clicked. The rules differ: the night
 * controller takes the first set flag of each series, while the snow controller applies every set
 * flag and lets the last one place the player.
 */
#include "game/classic/level_briefings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "choice_scenes_fixture.h"
#include "engine/render/material.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {
namespace {

using Flags = std::vector<std::string>;
using Names = std::vector<std::string>;

// The main gameplay scene: a day sky, the sun, rocks, the eight night levels' objects (off)
// and two night-vision effects (disabled).
class NightLevelsTest : public ChoiceScenesTest {
 protected:
  NightLevelsTest() {
    // Kept so that isDay can compare by identity: the sky must still be this very material.
    daySky = std::make_shared<engine::SkyMaterial>();
    renderSettings->skyMaterial = daySky;
  }

  // Flags are only switched on here, so one set by an earlier call stays set unless the caller
  // clears it. The returned reference holds until the scene is unloaded.
  LevelController& openScene(const Flags& flags) {
    for (const std::string& key : flags) prefs->setInt(key, 1);
    auto& controller = addScreen<LevelController>("LevelController");
    // A new material on each call, so the night sky left by an earlier case cannot satisfy isNight
    // for this controller.
    controller.skyboxnight = std::make_shared<engine::SkyMaterial>();
    controller.nightstyle.background = "goggles";
    controller.mainlight = engine.createObject("Sun");
    controller.rocks = engine.createObject("Rocks");
    // The map iterates in name order, which puts the objects into levels in that order too. This
    // is why levelsOn lists Boarlevel5 before Wolflevel4, and why expected lists must be written
    // that way.
    const std::map<std::string, engine::Ref<engine::GameObject> LevelController::*> fields = {
        {"Wolflevel3", &LevelController::Wolflevel3}, {"Wolflevel4", &LevelController::Wolflevel4},
        {"Wolflevel6", &LevelController::Wolflevel6}, {"Wolflevel8", &LevelController::Wolflevel8},
        {"Boarlevel3", &LevelController::Boarlevel3}, {"Boarlevel5", &LevelController::Boarlevel5},
        {"Boarlevel6", &LevelController::Boarlevel6}, {"Boarlevel7", &LevelController::Boarlevel7}};
    for (const auto& [name, field] : fields) {
      engine::GameObject& level = engine.createObject(name);
      // Starting inactive means that a level found on was switched on by the controller.
      level.setActive(false);
      controller.*field = level;
      levels.push_back(&level);
    }
    engine::GameObject& camera = engine.createObject("Camera");
    for (auto field : {&LevelController::nightvision, &LevelController::nightvision1}) {
      auto& effect = camera.addComponent<NightVisionEffect>();
      effect.setEnabled(false);
      controller.*field = effect;
      effects.push_back(&effect);
    }
    // The first frame runs the controller's start-up, so the flags and all fields above must be in
    // place before it.
    stepFrames(1);
    return controller;
  }

  Names levelsOn() const {
    Names on;
    for (const auto* level : levels) {
      if (level->activeSelf()) on.push_back(level->name());
    }
    return on;
  }
  bool isNight(const LevelController& controller) const {
    return renderSettings->skyMaterial == controller.skyboxnight &&
           renderSettings->ambient.colour == LevelController::kNightAmbient &&
           !controller.mainlight->activeSelf();
  }
  // Not the plain opposite of isNight: a scene changed only in part, say with a night sky but the
  // sun still on, is neither, and fails both kinds of test.
  bool isDay(const LevelController& controller) const {
    return renderSettings->skyMaterial == daySky &&
           renderSettings->ambient.colour != LevelController::kNightAmbient &&
           controller.mainlight->activeSelf();
  }
  // With one effect on and the other off, both this and effectsOff are false, so either check also
  // proves that the two effects move together.
  bool effectsOn() const { return effects[0]->enabled() && effects[1]->enabled(); }
  bool effectsOff() const { return !effects[0]->enabled() && !effects[1]->enabled(); }

  // The mission runs: Play was pressed.
  void startMission() {
    // The flag is static and shared by all users of GUI_Controller. The frame after it is the one
    // in which the briefing is drawn.
    GUI_Controller::gameover = false;
    stepFrames(1);
  }

  std::shared_ptr<engine::Material> daySky;
  std::vector<engine::GameObject*> levels;
  std::vector<NightVisionEffect*> effects;
};

TEST_F(NightLevelsTest, TheFirstSetFlagOfEachSeriesSetsUpTheNight) {
  struct Case {
    Flags flags;
    Names on;  // level objects switched on, in name order
    bool rocks;
  };
  // The fourth and fifth cases set two flags of one series and expect one object; the last sets
  // one flag in each series and expects both. There the rocks are gone although Wolflevel4 alone
  // keeps them, so one level that removes them is enough.
  const Case cases[] = {
      {{"Wolflevel3"}, {"Wolflevel3"}, true},
      {{"Wolflevel4"}, {"Wolflevel4"}, true},
      {{"Wolflevel8"}, {"Wolflevel8"}, false},
      {{"Wolflevel3", "Wolflevel6"}, {"Wolflevel3"}, true},  // only the first of the series
      {{"Boarlevel6", "Boarlevel7"}, {"Boarlevel6"}, false},
      {{"Wolflevel4", "Boarlevel5"}, {"Boarlevel5", "Wolflevel4"}, false},  // one of each
  };
  for (const Case& c : cases) {
    // openScene never clears a flag, so without this the flags of earlier cases would still count.
    for (const std::string& key : game::keys::allLevelFlagKeys()) prefs->setInt(key, 0);
    LevelController& controller = openScene(c.flags);
    EXPECT_TRUE(isNight(controller)) << c.flags.front();
    EXPECT_EQ(levelsOn(), c.on) << c.flags.front();
    EXPECT_EQ(controller.rocks->activeSelf(), c.rocks) << c.flags.front();
    // These lists hold plain pointers into the scene about to be unloaded, and openScene appends
    // to them. Leaving the old entries in would make levelsOn read destroyed objects in the next
    // case.
    levels.clear();
    effects.clear();
    engine.loadSceneNow(0);
  }
}

TEST_F(NightLevelsTest, WithoutANightLevelTheDayStaysAndNothingIsDrawn) {
  // All of these are real level flags, but none is among the eight night levels.
  LevelController& controller = openScene({"Wolflevel1", "Wolflevel5", "Boarlevel4", "Staglevel1"});
  EXPECT_TRUE(isDay(controller));
  EXPECT_TRUE(levelsOn().empty());
  EXPECT_TRUE(controller.rocks->activeSelf());
  // The mission has to be running for the last check to mean something, since before Play nothing
  // is drawn at night either.
  startMission();
  EXPECT_TRUE(gui->commands().empty());
}

TEST_F(NightLevelsTest, TheBriefingIsDrawnOnlyWhileTheMissionRuns) {
  LevelController& controller = openScene({"Wolflevel6"});
  EXPECT_TRUE(gui->commands().empty()) << "before Play";

  startMission();
  const auto labels = drawn(engine::GuiCommand::Kind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "equip nightvision goggles");
  EXPECT_EQ(labels[0].rect.x, 864.0f);
  EXPECT_EQ(labels[0].rect.y, 300.0f);
  const auto buttons = drawn(engine::GuiCommand::Kind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].rect.x, 874.0f);
  EXPECT_EQ(buttons[0].rect.y, 240.0f);
  EXPECT_EQ(buttons[0].rect.width, 112.0f);
  EXPECT_EQ(buttons[0].text, "");
  EXPECT_EQ(buttons[0].style.background, "goggles");

  GUI_Controller::gameover = true;  // paused or over
  stepFrames(1);
  EXPECT_TRUE(gui->commands().empty());
  // Drawing the toggle and then hiding it must not count as a press.
  EXPECT_FALSE(controller.nightmode);
}

TEST_F(NightLevelsTest, AWolfAndABoarLevelEachDrawABriefingInOnePlace) {
  openScene({"Wolflevel3", "Boarlevel6"});
  // The size changes after the scene's first frame, so the layout has to follow the screen as it
  // is when drawn. Both axes double: x 874 becomes 1748.
  screen->width = 2048;
  screen->height = 1536;
  startMission();
  const auto labels = drawn(engine::GuiCommand::Kind::Label);
  const auto buttons = drawn(engine::GuiCommand::Kind::Button);
  ASSERT_EQ(labels.size(), 2u);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(labels[0].rect.x, labels[1].rect.x);
  EXPECT_EQ(buttons[0].rect.x, 2.0f * 874.0f);
  EXPECT_EQ(buttons[1].rect.x, 2.0f * 874.0f);
  // The differing sizes show which button is which, and so that the wolf briefing is drawn before
  // the boar one.
  EXPECT_EQ(buttons[0].rect.width, 2.0f * 112.0f);  // wolf level 3
  EXPECT_EQ(buttons[1].rect.width, 2.0f * 116.0f);  // boar level 6
  EXPECT_EQ(buttons[1].rect.height, 2.0f * 155.0f);
}

TEST_F(NightLevelsTest, EachPressOfTheToggleSwitchesBothEffectsAndTheHint) {
  LevelController& controller = openScene({"Wolflevel3", "Boarlevel3"});  // two toggles
  startMission();
  // The point (924, 290) lies 50 units right of and below the toggle corner, so one press falls on
  // both overlapping buttons.
  const engine::Vec2 toggle{874.0f + 50.0f, 240.0f + 50.0f};

  clickGui(toggle);
  EXPECT_TRUE(controller.nightmode);
  EXPECT_TRUE(effectsOn()) << "one press toggles once, though two toggles are drawn";
  stepFrames(1);
  EXPECT_TRUE(drawn(engine::GuiCommand::Kind::Label).empty());

  clickGui(toggle);
  EXPECT_FALSE(controller.nightmode);
  EXPECT_TRUE(effectsOff());
  stepFrames(1);
  // Two hints return because each of the two flagged levels draws its own.
  EXPECT_EQ(drawn(engine::GuiCommand::Kind::Label).size(), 2u);
}

// The snow scene: the player at the origin, a stag and a wolf camera point, four level objects.
class SnowLevelsTest : public ChoiceScenesTest {
 protected:
  Level_Controller_Snow& openScene(const Flags& flags) {
    for (const std::string& key : flags) prefs->setInt(key, 1);
    auto& controller = addScreen<Level_Controller_Snow>("SnowController");
    controller.playerTransform = engine.createObject("Player");
    engine::GameObject& stagPoint = engine.createObject("StagPoint");
    // The two points differ in both place and heading, so position and rotation can each tell
    // which one the player was given.
    stagPoint.transform().setPosition({10.0f, 2.0f, 5.0f});
    stagPoint.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    controller.stagcampoint = stagPoint;
    engine::GameObject& wolfPoint = engine.createObject("WolfPoint");
    wolfPoint.transform().setPosition({-20.0f, 4.0f, 30.0f});
    wolfPoint.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    controller.WolfCamPoint = wolfPoint;
    for (auto field : {&Level_Controller_Snow::LevelStag1, &Level_Controller_Snow::LevelStag6,
                       &Level_Controller_Snow::LevelWolf5, &Level_Controller_Snow::LevelWolf7}) {
      // The four objects share one name, so the test reaches them through the controller's fields
      // and not by lookup.
      engine::GameObject& level = engine.createObject("Level");
      level.setActive(false);
      controller.*field = level;
    }
    stepFrames(1);
    return controller;
  }
};

TEST_F(SnowLevelsTest, EverySetFlagAppliesInOrderAndTheLastPlacesThePlayer) {
  struct Case {
    Flags flags;
    std::vector<bool> on;  // Stag1, Stag6, Wolf5, Wolf7
    const char* point;     // where the player stands; nullptr: not moved
  };
  // In the last case Staglevel1 is listed second, yet the player ends at WolfPoint: the order that
  // counts is the controller's own, with wolf after stag, not the order in which the flags were
  // written.
  const Case cases[] = {
      {{}, {false, false, false, false}, nullptr},
      {{"Staglevel6"}, {false, true, false, false}, "StagPoint"},
      {{"Wolflevel5"}, {false, false, true, false}, "WolfPoint"},
      {{"Wolflevel7", "Staglevel1"}, {true, false, false, true}, "WolfPoint"},
  };
  for (const Case& c : cases) {
    for (const std::string& key : game::keys::allLevelFlagKeys()) prefs->setInt(key, 0);
    Level_Controller_Snow& snow = openScene(c.flags);
    const std::string label = c.flags.empty() ? "none" : c.flags.front();
    const std::vector<bool> on = {snow.LevelStag1->activeSelf(), snow.LevelStag6->activeSelf(),
                                  snow.LevelWolf5->activeSelf(), snow.LevelWolf7->activeSelf()};
    EXPECT_EQ(on, c.on) << label;
    const engine::Transform& player = snow.playerTransform->transform();
    if (c.point) {
      const engine::Transform& point = engine.require(c.point).transform();
      EXPECT_EQ(player.position(), point.position()) << label;
      // The dot product of two unit quaternions is the cosine of half the angle between them, so
      // equal headings give 1. Headings of 90 and 180 degrees would give cos 45, about 0.71, far
      // outside the tolerance.
      EXPECT_NEAR(glm::dot(player.rotation(), point.rotation()), 1.0f, 1e-5f) << label;
    } else {
      EXPECT_EQ(player.position(), engine::Vec3(0.0f)) << label;
    }
    // Unloading removes this case's points, so that the lookup by name in the next case finds the
    // new ones.
    engine.loadSceneNow(0);
  }
}

}  // namespace
}  // namespace game::classic::testing
