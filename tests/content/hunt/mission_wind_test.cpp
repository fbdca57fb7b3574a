// The wind of the shipped missions in their real scenes: written into the scene's environment at
// the start, varied by gusts, and read out through the scope on the real HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "game/menus/mission_handover.h"
#include "game/mission/animal_controller.h"
#include "game/mission/gameover.h"
#include "game/mission/scene_wind.h"
#include "game/mission/scope_readouts.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace {

using engine::Vec3;

class MissionWindTest : public content::testing::HuntGameTest {
 protected:
  const std::vector<LevelInfo>& missions() {
    const auto& clear = engine.templates().prototype("Menus/LevelClearMenu");
    return clear.requireComponent<Gameover>().LevelData->Levels;
  }
  // The mission list's hand-over, then the mission's scene with its first frame run.
  void playMission(std::size_t index) {
    const LevelInfo& mission = missions().at(index);
    SniperMode::Constants::currentlevel = static_cast<int>(index) + 1;
    game::handOverMission(mission);
    openScene(mission.SceneName.c_str());
  }
  std::size_t firstWindyMission() {
    for (std::size_t i = 0; i < missions().size(); ++i) {
      if (missions()[i].Wind.speed > 0.0f) return i;
    }
    ADD_FAILURE() << "no shipped mission has a wind";
    return 0;
  }
  AS_Environment& environment() { return *engine.findObjectOfType<AS_Environment>(); }
  kit::WeaponHandler& gun() { return *engine.findObjectOfType<kit::WeaponHandler>(); }
  ScopeReadouts& readouts() {
    return *engine.findObjectOfType<ScopeReadouts>(/*includeInactive=*/true);
  }
  // Turns the view so the weapon camera's centre ray meets `target`, one frame's look.
  void aimAt(Vec3 target) {
    const engine::Camera& camera = *gun().weaponCamera;
    const Vec3 to = glm::normalize(target - camera.transform().position());
    const Vec3 forward = camera.transform().forward();
    const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
    look(std::remainder(yaw, 360.0f), glm::degrees(std::asin(to.y) - std::asin(forward.y)));
  }
  // Turns the view by yaw and pitch degrees.
  void look(float yaw, float pitch) {
    auto& fps = *engine.findObjectOfType<kit::FirstPersonController>();
    fps.look({yaw / fps.lookSensitivity, pitch / fps.lookSensitivity});
    stepFrames(1);
  }
};

// The first still and the first windy mission of every scene: the wind is the mission's, not
// the scene's, and one load each keeps the test short.
std::vector<std::size_t> stillAndWindyPerScene(const std::vector<LevelInfo>& missions) {
  std::set<std::pair<std::string, bool>> seen;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < missions.size(); ++i) {
    if (seen.insert({missions[i].SceneName, missions[i].Wind.speed > 0.0f}).second) {
      out.push_back(i);
    }
  }
  return out;
}

TEST_F(MissionWindTest, EachMissionStartsInItsOwnWindAndTheFirstInStillAir) {
  SceneWind::Gusts = false;
  ASSERT_EQ(missions().at(0).Wind.speed, 0.0f);
  int windy = 0;
  for (std::size_t i : stillAndWindyPerScene(missions())) {
    SCOPED_TRACE(missions()[i].Name);
    playMission(i);
    const Vec3 expected = game::mission::windVector(missions()[i].Wind);
    EXPECT_NEAR(glm::distance(environment().WindSpeed, expected), 0.0f, 1e-4f);
    EXPECT_EQ(gun().wind(), environment().WindSpeed) << "bullets fly in the scene's wind";
    if (missions()[i].Wind.speed > 0.0f) ++windy;
  }
  EXPECT_GE(windy, 2);
  EXPECT_EQ(errors(), "");
}

TEST_F(MissionWindTest, TheFreeModesPlayInStillAirWhateverTheLastMissionLeft) {
  playMission(firstWindyMission());
  ASSERT_GT(glm::length(environment().WindSpeed), 0.0f);
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::FreeHunting;
  openScene("Free Hunting");
  EXPECT_EQ(environment().WindSpeed, Vec3(0.0f));
}

TEST(WindVectorTest, DirectionIsClockwiseFromPlusZSeenFromAbove) {
  const struct {
    float direction;
    Vec3 expected;
  } table[] = {{0.0f, {0, 0, 5}}, {90.0f, {5, 0, 0}}, {180.0f, {0, 0, -5}}, {270.0f, {-5, 0, 0}}};
  for (const auto& c : table) {
    const Vec3 v = game::mission::windVector({5.0f, c.direction, 0.0f});
    EXPECT_NEAR(glm::distance(v, c.expected), 0.0f, 1e-4f) << c.direction;
    EXPECT_NEAR(std::remainder(game::mission::bearingOf(v) - c.direction, 360.0f), 0.0f, 1e-3f);
  }
}

// Strength within the gust's share of the steady speed, direction kept, and the same blow again
// from the same seed.
TEST_F(MissionWindTest, GustsVaryTheStrengthWithinTheirShareRepeatablyFromASeed) {
  const std::size_t index = firstWindyMission();
  const MissionWind wind = missions()[index].Wind;
  ASSERT_GT(wind.gust, 0.0f);
  const auto blow = [&] {
    engine.random().reseed(42);
    playMission(index);
    std::vector<float> speeds;
    for (int i = 0; i < 120; ++i) {
      stepFrames(5);
      const Vec3 now = environment().WindSpeed;
      EXPECT_NEAR(game::mission::bearingOf(now), wind.direction, 0.01f);
      speeds.push_back(glm::length(now));
    }
    return speeds;
  };
  const std::vector<float> first = blow();
  const auto [least, most] = std::minmax_element(first.begin(), first.end());
  EXPECT_GE(*least, wind.speed * (1.0f - wind.gust) - 1e-3f);
  EXPECT_LE(*most, wind.speed * (1.0f + wind.gust) + 1e-3f);
  EXPECT_GT(*most - *least, 0.05f * wind.speed) << "gusts move the wind";
  EXPECT_EQ(blow(), first);

  SceneWind::Gusts = false;
  stepFrames(1);
  EXPECT_NEAR(glm::length(environment().WindSpeed), wind.speed, 1e-4f);
}

TEST_F(MissionWindTest, ScopeReadoutsShowTheWindAndTheRangeOnlyWhileScoped) {
  SceneWind::Gusts = false;
  const std::size_t index = firstWindyMission();
  const MissionWind wind = missions()[index].Wind;
  playMission(index);
  ASSERT_TRUE(ui->press(*ui->findButton("Play")));
  stepFrames(1);
  ScopeReadouts& shown = readouts();
  EXPECT_FALSE(shown.WindText->isActiveAndEnabled());
  EXPECT_FALSE(shown.RangeText->isActiveAndEnabled());

  gun().toggleScope();
  stepFrames(1);
  ASSERT_TRUE(shown.WindText->isActiveAndEnabled());
  EXPECT_EQ(shown.WindText->text, "WIND " + std::to_string(std::lround(wind.speed)) + " m/s");
  ASSERT_TRUE(shown.WindArrow->isActiveAndEnabled());
  const float looking =
      game::mission::bearingOf(gun().weaponCamera->transform().rotation() * engine::kForward);
  EXPECT_EQ(shown.WindArrow->sprite, ScopeReadouts::arrowSprite(wind.direction - looking));

  // The arrow turns with the view: a quarter turn right brings the wind a quarter turn left.
  look(90.0f, 0.0f);
  EXPECT_EQ(shown.WindArrow->sprite, ScopeReadouts::arrowSprite(wind.direction - looking - 90.0f));

  look(0.0f, 60.0f);  // up at the sky
  EXPECT_EQ(shown.RangeText->text, "-- M");

  gun().toggleScope();
  stepFrames(1);
  EXPECT_FALSE(shown.WindText->isActiveAndEnabled());
  EXPECT_FALSE(shown.RangeText->isActiveAndEnabled());
  EXPECT_EQ(errors(), "");
}

// An animal held still ahead of the player: the aim ray meets its body at most its half-length
// short of its centre, and the read-out gives the kill report's figure for that distance.
TEST_F(MissionWindTest, TheRangeReadoutGivesTheKillReportsFigureForTheAimedAnimal) {
  playMission(0);
  ASSERT_TRUE(ui->press(*ui->findButton("Play")));
  stepSeconds(1.0);
  AnimalController* animal = engine.findObjectOfType<AnimalController>();
  ASSERT_NE(animal, nullptr);
  const engine::Camera& camera = *gun().weaponCamera;
  const Vec3 eye = camera.transform().position();
  Vec3 ahead = camera.transform().rotation() * engine::kForward;
  ahead = glm::normalize(Vec3(ahead.x, 0.0f, ahead.z));
  gun().toggleScope();

  for (float metres : {20.0f, 40.0f}) {
    SCOPED_TRACE(metres);
    // The first bearing, a quarter-turn step at a time, with a clear line to the animal: trees
    // and hills stand about the site.
    bool onAnimal = false;
    Vec3 centre{0.0f};
    for (int turn = 0; turn < 24 && !onAnimal; ++turn) {
      const Vec3 along = engine::angleAxis(15.0f * static_cast<float>(turn), engine::kUp) * ahead;
      ASSERT_TRUE(animal->agent->warp(eye + metres * along));
      animal->agent->stop();
      stepFrames(1);
      centre = animal->gameObject().findChild("Body")->transform().position();
      for (int frame = 0; frame < 30; ++frame) aimAt(centre);
      const auto hit = gun().aimedAt();
      onAnimal = hit && hit->object && &hit->object->root() == &animal->gameObject();
    }
    ASSERT_TRUE(onAnimal) << "no clear line to an animal " << metres << " m away";
    const std::string figure = readouts().RangeText->text;
    EXPECT_EQ(figure, game::mission::killReportDistance(gun().aimedAt()->distance));
    // Twice the distance: the body's surface is at most 0.9 m (a stag's half-length) nearer
    // than its centre, and the figure is rounded.
    EXPECT_NEAR(std::stof(figure), 2.0f * glm::distance(eye, centre) - 0.9f, 1.5f) << figure;
  }
}

}  // namespace
