// The classic build's scene table and the rules its content adds: every scene builds and runs,
// sniper bullets reach Status, a cleared level never lowers the saved progress, the snow scene
// places the player for its level.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/aiming.h"
#include "content/classic/level_rules.h"
#include "engine/core/class_wide_state.h"
#include "engine/model/mesh_model.h"
#include "engine/physics/colliders.h"
#include "engine/render/terrain_look.h"
#include "game/mission/hit_reactions.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/classic/classic_fixture.h"

namespace content::classic::testing {
namespace {

// Adds one helper to the shared fixture. It goes through the real weapon, the aiming and the
// bullet's flight, so a test that shoots checks the whole path from trigger to Status, not a
// direct call that takes hit points away.
class ClassicScenesTest : public ClassicGameTest {
 protected:
  // Brings the first living creature 15 m before the player and holds the trigger on it until
  // one shot leaves (an empty magazine reloads first), then lets the bullet arrive.
  Status& shootOnce(Status* at = nullptr) {
    // With no argument the target is whichever Status the engine finds first. A test that must hit
    // the same animal twice passes it back in. A scene holding a Status, a WeaponHandler and the
    // Player has to be open before the call.
    Status& target = at ? *at : *engine().findObjectOfType<Status>();
    const engine::Transform& player = engine().require("Player").transform();
    auto& gun = *engine().findObjectOfType<kit::WeaponHandler>();
    const int fired = gun.shotsFired();
    // The end is told by the shot counter, not by time: frames spent reloading or waiting for the
    // next shot just go round again. The limit of 300 frames ends the loop even if no shot ever
    // leaves.
    for (int frame = 0; frame < 300 && gun.shotsFired() == fired; ++frame) {
      // The order inside a frame matters: the animal is put back first because it may move itself
      // during the step, then the aim is taken at its new centre, then the trigger is pulled, and
      // only then does the engine step.
      target.transform().setPosition(player.position() + 15.0f * player.forward());
      app::aimAt(engine(), app::centreOf(target.gameObject()));
      gun.shoot();
      stepFrames(1);
    }
    stepFrames(3);
    // After a deadly hit the creature is gone, so a caller that expects a death ignores this
    // result and watches an engine::Ref taken beforehand.
    return target;
  }
};

TEST_F(ClassicScenesTest, TheSceneTableHasTheMenuFirstAndTheLevelsAtOneToEight) {
  // The comparison covers order and length as well as names: the list's index is the scene's place
  // in the build, with Menu at 0 and Level 1 to Level 8 at 1 to 8. A scene inserted among them
  // shifts the rest and fails here.
  const std::vector<std::string> expected = {
      "Menu",    "Level 1",         "Level 2",      "Level 3", "Level 4",
      "Level 5", "Level 6",         "Level 7",      "Level 8", "LevelSelection",
      "Newmenu", "AnimalSelection", "GunSelection", "Game",    "Snow"};
  std::vector<std::string> names;
  for (const engine::SceneEntry& scene : engine().build()) names.push_back(scene.name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(engine().buildName(), "classic");
}

TEST_F(ClassicScenesTest, EverySceneBuildsAndRunsWithoutErrors) {
  for (const engine::SceneEntry& scene : engine().build()) {
    openScene(scene.name);
    // Building alone is not enough: thirty frames also run the scripts' updates, and the errors
    // are read before the next scene opens so that the message names the scene at fault.
    stepFrames(30);
    EXPECT_EQ(errors(), "") << scene.name;
  }
}

TEST_F(ClassicScenesTest, SniperBulletsReachStatusAndADeathLeavesADeadBodyForFiveSeconds) {
  openScene("Level 1");
  Status& stag = shootOnce();
  // The stag starts with 100 hit points: 100 - 65 = 35. A second body hit takes more than is left,
  // so two shots make exactly one kill.
  EXPECT_EQ(stag.hp, 35) << "one body hit of the 65-damage rifle";
  EXPECT_EQ(GUI_Score::score, 0);
  // Taken while the stag still lives. The plain reference is of no use after the kill, while the
  // Ref turns false once its object is gone.
  engine::Ref<engine::GameObject> living = stag.gameObject();
  shootOnce(&stag);
  EXPECT_FALSE(living) << "the target goes at once";
  EXPECT_EQ(GUI_Score::score, 1);
  // Which of the two counters rises depends on where the bullet lands; their sum must be one for
  // one kill.
  EXPECT_EQ(DragonCounter::bodyshoots + DragonCounter::headshoots, 1);
  auto deadBodies = [&] {
    int count = 0;
    engine().forEachObject([&](engine::GameObject& o) {
      // Living stags can carry the same clone name, so the missing Status is what marks a dead
      // body.
      if (o.name() == "Stag(Clone)" && !o.getComponent<Status>()) ++count;
    });
    return count;
  };
  EXPECT_EQ(deadBodies(), 1);
  // Just past the five seconds a body lies there, with a tenth to spare for the step in which it
  // is removed.
  stepSeconds(5.1);
  EXPECT_EQ(deadBodies(), 0);
}

TEST_F(ClassicScenesTest, ADeadBodyTakesTheLivingModelsJointRotationsByName) {
  openScene("Level 1");
  Status& stag = *engine().findObjectOfType<Status>();
  stepFrames(20);  // running or idling: the joints are posed by a clip
  const auto& model = stag.gameObject().requireComponent<engine::MeshModel>();
  // A turn no clip gives, set after the clips posed this frame.
  const engine::Quat bent = glm::angleAxis(glm::radians(70.0f), engine::Vec3(0.0f, 0.0f, 1.0f));
  model.nodes[static_cast<std::size_t>(model.asset->findNode("Neck"))]->transform().localRotation =
      bent;
  // Recorded before Dead() because the living creature does not outlast it. No frame is stepped in
  // between, so no clip can pose the joints anew and undo the bent neck.
  std::map<std::string, engine::Quat> living;
  for (const auto& node : model.nodes) living[node->name()] = node->transform().rotation();
  stag.Dead(0);

  engine::GameObject* body = nullptr;
  engine().forEachObject([&](engine::GameObject& o) {
    if (o.name() == "Stag(Clone)" && !o.getComponent<Status>()) body = &o;
  });
  ASSERT_NE(body, nullptr);
  const auto& dead = body->requireComponent<engine::MeshModel>();
  // The map is keyed by name, so two joints of one name would fall together and make the sizes
  // differ. It also means that the lookup by name below has an entry to find when the two models
  // match.
  ASSERT_EQ(dead.nodes.size(), living.size());
  for (const auto& node : dead.nodes) {
    const engine::Quat q = node->transform().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999 allows
    // about 1.6 degrees of difference, while a neck that missed the 70 degree turn would give
    // about cos(35°) = 0.82.
    EXPECT_GT(std::abs(glm::dot(q, living.at(node->name()))), 0.9999f) << node->name();
  }
}

TEST_F(ClassicScenesTest, AClearedLevelOpensTheNextButAReplayNeverLowersTheProgress) {
  struct Case {
    int savedBefore;
    int level;
    int savedAfter;
  };
  // Clearing level n saves n + 1 unless more is saved already: 0 and level 1 give 2, 5 and level 1
  // stay at 5, 3 and level 3 give 4. The last level still saves 9, although the table has no Level
  // 9.
  for (const Case c : {Case{0, 1, 2}, Case{5, 1, 5}, Case{3, 3, 4}, Case{8, 8, 9}}) {
    prefs().setInt(game::keys::kLastLevel, c.savedBefore);
    // Score and mission flags are static members, so the quota met in one case must not carry into
    // the next. The saved progress is not part of this reset: the case that starts from 5 would
    // otherwise end at 2.
    engine::resetClassWideState();
    openScene("Level " + std::to_string(c.level));
    // This call starts the mission. A quota met without it opens no menu.
    GUI_Controller::This->overmethod();
    // The quota is read from the opened scene, so the cases hold whatever number each level asks
    // for.
    GUI_Score::score = engine().findObjectOfType<LevelQuota>()->quota;
    stepFrames(1);
    EXPECT_NE(engine().find("LevelClearMenu(Clone)"), nullptr) << c.level;
    EXPECT_EQ(prefs().getInt(game::keys::kLastLevel), c.savedAfter)
        << c.savedBefore << " " << c.level;
  }
}

TEST_F(ClassicScenesTest, AQuotaMetBeforePlayOrWhilePausedWaitsForTheRunningMission) {
  openScene("Level 1");
  // The score stays at 2 to the end of the test and is enough for Level 1, so only the mission's
  // state decides when the menu appears.
  GUI_Score::score = 2;
  stepFrames(2);
  EXPECT_EQ(engine().find("LevelClearMenu(Clone)"), nullptr) << "before Play";
  GUI_Controller::This->overmethod();
  GUI_Controller::gameover = true;  // as the pause menu leaves it
  stepFrames(2);
  EXPECT_EQ(engine().find("LevelClearMenu(Clone)"), nullptr) << "paused";
  GUI_Controller::gameover = false;
  // The score does not change here, so the quota has to be looked at again in a running frame, not
  // only when a kill is counted.
  stepFrames(1);
  EXPECT_NE(engine().find("LevelClearMenu(Clone)"), nullptr);
}

// Gives an empty string for an object without a model or an asset, so a comparison with a file
// name fails with a readable message.
std::string fileOf(const engine::GameObject& object) {
  const auto* model = object.getComponent<engine::MeshModel>();
  return model && model->asset ? model->asset->name : "";
}

// Trees and rocks show their files and keep the colliders shots and walking meet; the snow
// keeps its pines and dead trees only.
TEST_F(ClassicScenesTest, TheSitesTreesAndRocksShowTheirFilesOverTheirColliders) {
  for (const char* scene : {"Level 1", "Snow"}) {
    SCOPED_TRACE(scene);
    openScene(scene);
    const auto& trees = object("Environment/Trees").children();
    const auto& rocks = object("Environment/Rocks").children();
    // Without this an empty group would pass, since the loop below would check nothing.
    ASSERT_FALSE(trees.empty());
    for (const auto& tree : trees) {
      const std::string file = fileOf(*tree);
      EXPECT_TRUE(file == "tree_pine" || file == "tree_dead" ||
                  (file == "tree_broadleaf" && std::string(scene) != "Snow"))
          << file;
      EXPECT_NE(tree->getComponent<engine::CapsuleCollider>(), nullptr);
    }
    for (const auto& rock : rocks) {
      // rfind from position 0 can match only at the very start, so this asks for the prefix and
      // leaves the variant after it open.
      EXPECT_EQ(fileOf(*rock).rfind("rock_", 0), 0u) << fileOf(*rock);
      EXPECT_NE(rock->getComponent<engine::BoxCollider>(), nullptr);
    }
  }
}

TEST_F(ClassicScenesTest, TheGunShopShowsEachRifleFromItsOwnFile) {
  openScene("GunSelection");
  for (int number = 1; number <= 7; ++number) {
    EXPECT_EQ(fileOf(object(("Rifles/Gun" + std::to_string(number)).c_str())),
              "classic_rifle_" + std::to_string(number));
  }
  EXPECT_EQ(errors(), "");
}

TEST_F(ClassicScenesTest, TheSnowScenePutsThePlayerAtItsLevelsCameraPoint) {
  // Written before the scene opens, because the chosen animal level decides where the player
  // stands, which creatures are active and what the hint says.
  prefs().setInt("Wolflevel5", 1);
  openScene("Snow");
  EXPECT_EQ(engine().require("Player").transform().position(),
            object("WolfCamPoint").transform().position());
  EXPECT_TRUE(object("Creatures/LevelWolf5").activeInHierarchy());
  EXPECT_FALSE(object("Creatures/LevelStag1").activeInHierarchy());
  EXPECT_EQ(GUI_Controller::hint, "Hunt 3 wolves, level 5");
}

// The snow lies on the ground and the trees through the scene's cover, not hand-painted leaves.
TEST_F(ClassicScenesTest, TheSnowSceneIsSnowedOverAndTheDayHuntIsNot) {
  for (const auto& [scene, cover] : {std::pair{"Snow", 1.0f}, std::pair{"Game", 0.0f}}) {
    SCOPED_TRACE(scene);
    openScene(scene);
    EXPECT_EQ(engine::sceneTerrainLook(engine()).snowCover, cover);
    const auto* tree =
        object("Environment/Trees").children().front()->getComponentInChildren<engine::MeshModel>();
    ASSERT_NE(tree, nullptr) << "the trees keep their own green model; the cover whitens them";
  }
}

TEST_F(ClassicScenesTest, AClearedAnimalLevelLeavesTheLevelPagesAloneAndReturnsToTheAnimals) {
  prefs().setInt(game::keys::kLastLevel, 3);
  prefs().setInt("Staglevel2", 1);
  openScene("Game");
  EXPECT_EQ(GUI_Controller::hint, "Hunt 2 stags, level 2");
  EXPECT_TRUE(object("Creatures/Staglevel2").activeInHierarchy());
  EXPECT_TRUE(object("Environment/MainLight").activeSelf()) << "a day hunt";
  GUI_Controller::This->overmethod();
  // The hint asks for two stags, so a score of 2 just meets the quota.
  GUI_Score::score = 2;
  stepFrames(1);
  ASSERT_NE(engine().find("LevelClearMenu(Clone)"), nullptr);
  EXPECT_EQ(prefs().getInt(game::keys::kLastLevel), 3);
  component<ClassicResult>("LevelClearMenu(Clone)").Continue();
  EXPECT_TRUE(stepUntilScene("AnimalSelection", 0.2));
}

TEST_F(ClassicScenesTest, TheFailedLevelOffersTheLevelPagesAgain) {
  openScene("Level 1");
  GUI_Controller::This->overmethod();
  GUI_Controller::This->MissionFailed();
  stepFrames(1);
  auto& fail = component<ClassicResult>("LevelFailMenu(Clone)");
  fail.Continue();
  ASSERT_TRUE(stepUntilScene("LevelSelection", 0.2));
  // A failure writes no progress; clearing Level 1 would have left 2 here.
  EXPECT_EQ(prefs().getInt(game::keys::kLastLevel), 0);
}

TEST_F(ClassicScenesTest, PauseStopsTheClockOnceAndResumeGoesOnWhereItWas) {
  openScene("Level 1");
  GUI_Controller::This->overmethod();
  stepSeconds(2.0);
  // Each press is held and let go over frames of its own, so the second one counts as a new press
  // and not as a button still held.
  for (int press = 0; press < 2; ++press) {
    send(R"({"cmd":"input","button":"Pause","down":true})");
    stepFrames(2);
    send(R"({"cmd":"input","button":"Pause","down":false})");
    stepFrames(2);
  }
  EXPECT_EQ(engine().findObjectsOfType<ClassicPause>().size(), 1u)
      << "a second press opens no second menu";
  EXPECT_TRUE(GUI_Controller::pause);
  EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Paused);
  // Read with the menu already up and compared after three more seconds, which shows that the
  // clock stands still for the whole pause.
  const int left = GUI_Controller::This->timeCount;
  stepSeconds(3.0);
  EXPECT_EQ(GUI_Controller::This->timeCount, left);
  engine().findObjectOfType<ClassicPause>()->Resume();
  stepFrames(1);
  EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Running);
  // A single Resume must restore full speed even though Pause was pressed twice.
  EXPECT_EQ(engine().timeScale(), 1.0);
}

}  // namespace
}  // namespace content::classic::testing
