// The hunt build as the executable installs it, from the shipped data files: its scene table,
// the mission scenes coming to life, and the templates the game instantiates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/builds.h"
#include "content/hunt/hunt_build.h"
#include "content/templates/layers.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/model/mesh_model.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/render.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_events.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/mission_handover.h"
#include "game/menus/ui_manager.h"
#include "game/mission/animal_controller.h"
#include "game/mission/gameover.h"
#include "game/mission/level_environment.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/outline/outline.h"
#include "kits/spline/spline_follower.h"
#include "kits/weapons/damage.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace {

// The engine the executable runs, headless, with an in-memory store and the hunt build.
class HuntBuildTest : public content::testing::HuntGameTest {
 protected:
  // As the mission list hands a story mission over before its scene loads.
  const LevelInfo& chooseMission(std::size_t index) {
    const LevelInfo& mission = missions().at(index);
    // The stored level number counts from 1 while the index counts from 0, so index 0 stores 1.
    // Both the number and the mission are set here because callers load the scene right after this
    // returns.
    SniperMode::Constants::currentlevel = static_cast<int>(index) + 1;
    game::handOverMission(mission);
    return mission;
  }
  const std::vector<LevelInfo>& missions() { return levelData().Levels; }
  // The catalogue as installed, read off the outcome overlay that carries it.
  const LevelManager& levelData() {
    // Reads the template itself, not an instance of it, so the missions can be listed before any
    // scene is loaded; the sky test relies on that when it picks its missions.
    const auto& clear = engine.templates().prototype("Menus/LevelClearMenu");
    return *clear.requireComponent<Gameover>().LevelData;
  }

  using GameObject = engine::GameObject;
};

TEST_F(HuntBuildTest, TheSceneTableKeepsTheMenusFirstAndAppendsTheMissionScenes) {
  std::vector<std::string> names;
  for (const engine::SceneEntry& scene : engine.build()) names.push_back(scene.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Splash", "MainMenu", "MainMenuSniper", "LevelSelection",
                                      "WeaponSelection", "Free Hunting", "Pine Forest", "Savanna",
                                      "Marshland", "Red Canyon", "Snowy Ridge", "Autumn Forest"}));
}

// For each mission scene, the first mission that plays in it.
std::vector<std::size_t> firstMissionPerScene(const std::vector<LevelInfo>& missions) {
  // emplace leaves an existing key alone, so a scene keeps its lowest mission index. Scenes
  // Savanna, Pine Forest, Savanna at 0, 1, 2 give Savanna 0 and Pine Forest 1. The map sorts by
  // name, so the result is 1, 0: scene name order, not mission order.
  std::map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < missions.size(); ++i) first.emplace(missions[i].SceneName, i);
  std::vector<std::size_t> out;
  for (const auto& [scene, index] : first) out.push_back(index);
  return out;
}

// Missions that between them play every scene, time of day and weather: one load each, not 50.
std::vector<std::size_t> missionsCoveringEverySky(const std::vector<LevelInfo>& missions,
                                                  const std::vector<content::SkyChoice>& skies) {
  std::set<std::string> scenes;
  std::set<content::TimeOfDay> times;
  std::set<engine::Weather> weathers;
  std::vector<std::size_t> out;
  // skies is read with the mission's index, so it must be at least as long as missions; the caller
  // asserts equal sizes first.
  for (std::size_t i = 0; i < missions.size(); ++i) {
    const bool fresh = scenes.insert(missions[i].SceneName).second;
    const bool freshTime = times.insert(skies[i].time).second;
    // A mission is kept when it brings at least one new scene, time or weather. The insert into
    // weathers stands first and the other two are done beforehand, so short-circuiting skips none
    // of them. Were it last, a mission kept for its scene would leave its weather unrecorded, and
    // a later mission could be loaded for it again.
    if (weathers.insert(skies[i].weather).second || fresh || freshTime) out.push_back(i);
  }
  return out;
}

// An animal and where it stood before the two-second walk. The Ref can be tested after the animal
// is destroyed, which a raw pointer could not.
struct Seen {
  engine::Ref<AnimalController> animal;
  engine::Vec3 at;
};

// Missions sharing a scene each bring their own time of day and weather; the sun follows it
// (below the horizon at night, so its light travels upwards).
TEST_F(HuntBuildTest, EachMissionLightsItsSceneByItsOwnTimeOfDayAndWeather) {
  // The same data files are loaded a second time, apart from the running engine, to give the skies
  // that the scenes are compared with.
  const content::HuntData data =
      content::loadHuntData(content::testing::kContentDir / "data", content::hunt::missionScenes());
  ASSERT_EQ(data.missionSkies.size(), missions().size());
  for (std::size_t index : missionsCoveringEverySky(missions(), data.missionSkies)) {
    const LevelInfo& mission = chooseMission(index);
    const content::SkyChoice sky = data.missionSkies[index];
    SCOPED_TRACE(mission.Name + " " + std::string(content::nameOf(sky.time)));
    engine.loadSceneNow(engine.sceneIndex(mission.SceneName));
    engine.step(content::testing::kFrame);
    const auto* daylight = engine.findObjectOfType<SimpleDayNight>();
    ASSERT_NE(daylight, nullptr);
    EXPECT_FLOAT_EQ(daylight->timeOfDay, content::daylightFor(sky.time, 0.0f).timeOfDay);
    EXPECT_EQ(engine.service<engine::RenderSettings>().weather, sky.weather);
    const float travelsUp = daylight->lightSource->direction().y;
    // Compares two truths, so it works in both directions: at night the light must travel up, and
    // at other times it must not. The value is printed on a failure.
    EXPECT_EQ(travelsUp > 0.0f, sky.time == content::TimeOfDay::Night) << travelsUp;
  }
}

TEST_F(HuntBuildTest, EveryMissionSceneBakesItsGroundAndItsOpeningAnimalsSetOff) {
  for (std::size_t index : firstMissionPerScene(missions())) {
    const LevelInfo& mission = chooseMission(index);
    SCOPED_TRACE(mission.SceneName);
    engine.loadSceneNow(engine.sceneIndex(mission.SceneName));
    EXPECT_EQ(errors(), "");
    const engine::NavWorld& nav = engine.service<engine::NavWorld>();
    ASSERT_TRUE(nav.hasSurface());
    // Animals walk every route point, and a charging predator must reach the player.
    for (const auto& route : engine.require("Routes").children()) {
      for (const auto& point : route->children()) {
        EXPECT_TRUE(nav.isOnSurface(point->transform().position())) << point->path();
      }
    }
    const engine::Vec3 player = engine.require("Player").transform().position();
    // A non-empty path alone is not taken as proof of arrival: its last point must also lie within
    // 1.5 m of the player. The assertion between the two keeps back() off an empty path.
    const auto charge =
        nav.findPath(engine.require("Routes").child(0).child(0).transform().position(), player);
    ASSERT_FALSE(charge.empty());
    EXPECT_LT(glm::distance(charge.back(), player), 1.5f) << "the player stands out of reach";

    stepFrames(1);
    engine::Button* play = ui->findButton("Play");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(ui->press(*play));
    ASSERT_TRUE(LevelLoader::UsualIns);
    const LevelLoader& loader = *LevelLoader::UsualIns;
    // Waits one Delay for each animal that may be out at once, plus a second of slack. With a
    // Delay of 0.5 and three at once that is 2.5 seconds.
    stepSeconds(loader.Delay * loader.WavesController.ActiveAtOnce + 1.0);

    // A mission with fewer targets than the limit opens with just those: 2 targets and a limit of
    // 3 give 2 animals.
    const int total = game::animalTotal(mission.AnimalToKill);
    const auto animals = engine.findObjectsOfType<AnimalController>();
    EXPECT_EQ(static_cast<int>(animals.size()),
              std::min(total, loader.WavesController.ActiveAtOnce));
    // The opening is the head of the spawn list: the targets in order.
    std::multiset<Animals> expected;
    // Expands the targets in their order until the limit is reached. Two stags and three lions
    // with a limit of four give two stags and two lions.
    for (const AnimalCount& target : mission.AnimalToKill) {
      for (int k = 0; k < target.Counts; ++k) {
        if (static_cast<int>(expected.size()) < loader.WavesController.ActiveAtOnce)
          expected.insert(target.AnimalType);
      }
    }
    // Multisets compare how many of each species are out and leave aside the order in which the
    // search returns them.
    std::multiset<Animals> opened;
    for (AnimalController* animal : animals) opened.insert(animal->AnimalType);
    EXPECT_EQ(opened, expected);
    std::vector<Seen> seen;
    for (AnimalController* animal : animals)
      seen.push_back({animal, animal->transform().position()});
    stepSeconds(2.0);

    for (const Seen& before : seen) {
      if (!before.animal) continue;  // got away at the end of a one-way route
      const AnimalController& animal = *before.animal;
      SCOPED_TRACE(toString(animal.AnimalType) + " at " + std::to_string(before.at.x) + "," +
                   std::to_string(before.at.z));
      EXPECT_GT(glm::distance(animal.transform().position(), before.at), 1.0f);
      // Two kinds of movement: grounded animals are driven by a nav agent and must stay on its
      // mesh, the others follow a spline and need no ground.
      if (animal.IsGrounded) {
        EXPECT_TRUE(animal.agent->isOnNavMesh());
        const auto* clips = animal.getComponent<engine::ClipPlayer>();
        const auto* states = animal.getComponent<engine::StateAnimator>();
        // The clip player answers when the animal has one; otherwise the state animator must
        // exist, since it is read without a check.
        EXPECT_EQ(clips ? clips->currentClip() : states->currentStateName(), "Walk");
      } else {
        EXPECT_TRUE(animal.splineFollower->moving());
      }
    }
    EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Running);
    EXPECT_EQ(errors(), "");
  }
}

// Turns the player's look so the weapon camera's centre ray meets `target`.
void aimAt(kit::FirstPersonController& fps, const engine::Camera& camera, engine::Vec3 target) {
  // The direction is made unit length because the pitch is read as the arcsine of its y. Yaw is
  // the angle from +z towards +x. Both are taken as target minus current, the turn still needed.
  const engine::Vec3 to = glm::normalize(target - camera.transform().position());
  const engine::Vec3 forward = camera.transform().forward();
  const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
  const float pitch = glm::degrees(std::asin(to.y) - std::asin(forward.y));
  // Takes the short way round. From a heading of -170 to one of 170 degrees the raw difference is
  // 340, which becomes -20.
  const float wrapped = std::remainder(yaw, 360.0f);
  fps.look({wrapped / fps.lookSensitivity, pitch / fps.lookSensitivity});
}

TEST_F(HuntBuildTest, ShootingTheFirstMissionsStagsClearsIt) {
  const LevelInfo& mission = chooseMission(0);
  engine.loadSceneNow(engine.sceneIndex(mission.SceneName));
  stepFrames(1);
  ASSERT_TRUE(ui->press(*ui->findButton("Play")));
  stepSeconds(3.0);  // both stags are out

  auto& fps = *engine.findObjectOfType<kit::FirstPersonController>();
  auto& gun = *engine.findObjectOfType<kit::WeaponHandler>();
  const engine::Camera& camera = *gun.weaponCamera;
  const GameObject& player = engine.require("Player");
  for (AnimalController* stag : engine.findObjectsOfType<AnimalController>()) {
    // Brought into the open 15 m in front of the player, then shot until it falls.
    const engine::Vec3 ahead = player.transform().position() + 15.0f * player.transform().forward();
    ASSERT_TRUE(stag->agent->warp(ahead));
    // The limit of 600 frames turns a stag that cannot be hit into a failed assertion instead of
    // an endless loop. The aim is renewed before each shot because the stag and the view may have
    // moved in the last frame.
    for (int frame = 0; frame < 600 && !stag->IsDead; ++frame) {
      aimAt(fps, camera, stag->transform().position() + engine::Vec3(0.0f, 0.65f, 0.0f));
      gun.shoot();
      stepFrames(1);
    }
    ASSERT_TRUE(stag->IsDead) << "shots fired: " << gun.shotsFired();
  }
  stepSeconds(4.0);  // the death animations end and the kills are tallied
  EXPECT_EQ(DragonCounter::headshoots + DragonCounter::bodyshoots, 2);
  EXPECT_NE(engine.find("LevelClearMenu(Clone)"), nullptr);
  EXPECT_EQ(engine.service<engine::Prefs>().getInt(game::keys::kUnlockLevel), 1)
      << "mission 2 opens";
  EXPECT_EQ(errors(), "");
}

TEST_F(HuntBuildTest, AnimalTemplatesCarryHeadAndBodyZonesTheWeaponCanHit) {
  for (const AnimalLilst& species : levelData().Animalslist) {
    SCOPED_TRACE(species.PreafbObj);
    const GameObject& animal = engine.templates().prototype(species.PreafbObj);
    EXPECT_EQ(animal.requireComponent<AnimalController>().AnimalType, species.AnimalType);
    EXPECT_NE(animal.getComponent<kit::OutlineHighlighter>(), nullptr);
    // The head zone rides on the model's head joint, so it follows the head in every clip.
    const auto& model = animal.requireComponent<engine::MeshModel>();
    // findNode gives an index, negative when the name is absent. The same index picks the built
    // node object, and the zone is a child of that joint, also named Head.
    const int headJoint = model.asset->findNode("Head");
    ASSERT_GE(headJoint, 0);
    const GameObject* head = model.nodes[static_cast<std::size_t>(headJoint)]->findChild("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->getComponent<kit::HitZone>(), nullptr);
    for (const GameObject* hit : {head, static_cast<const GameObject*>(animal.findChild("Body"))}) {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->tag(), "Enemy");
      EXPECT_EQ(hit->layer(), content::layers::kAnimals);
      EXPECT_NE(hit->getComponent<engine::Collider>(), nullptr);
    }
  }
}

TEST_F(HuntBuildTest, OutcomeOverlaysBindTheirButtonsAndShowTheirResults) {
  startAdManager();  // the outcome buttons ask it for a fresh interstitial
  chooseMission(0);
  engine.loadSceneNow(engine.sceneIndex(missions()[0].SceneName));
  stepFrames(1);

  const std::map<std::string, std::vector<std::string>> buttons = {
      {"Menus/LevelClearMenu", {"Next", "Restart", "MainMenu", "OpenSettings"}},
      {"Menus/LevelFailMenu", {"Restart", "MainMenu", "OpenSettings"}}};
  for (const auto& [path, handlers] : buttons) {
    SCOPED_TRACE(path);
    GameObject& overlay = engine.instantiate(path);
    auto& outcome = overlay.requireComponent<Gameover>();
    stepFrames(1);
    for (const std::string& handler : handlers) {
      engine::Button* button = ui->findButton(handler);
      ASSERT_NE(button, nullptr) << handler;
      // The button must call the Gameover of this very overlay. A target still pointing at the
      // template's component would pass a null check but act on the wrong object.
      EXPECT_EQ(button->onClick.front().target.get(), &outcome) << handler;
    }
    for (engine::Ref<engine::Text>* text :
         {&outcome.Headshsot, &outcome.Bodyshsot, &outcome.Time, &outcome.Reward}) {
      EXPECT_TRUE(*text);
    }
    // Removed before the next overlay opens: both have Restart, MainMenu and OpenSettings, and the
    // search by handler could otherwise return a button of the old one.
    engine.destroyNow(overlay);
  }

  GUI_Controller::This->MissionFailed();
  ASSERT_TRUE(ui->press(*ui->findButton("MainMenu")));
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(errors(), "");
}

}  // namespace
