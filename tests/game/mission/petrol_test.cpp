/*
 * Checks how an animal walks a route: the order of its points, when a one-way walk counts as an
 * escape, and how a loop wraps or restarts. Each test places a stag by hand, gives it a route
 * through FillPoints and steps frames while noting which point its agent heads for. Escapes are
 * read from the class-wide DragonCounter tally and from the stored score. The loader's own stag
 * serves as the replacement that comes in after an escape.
 */
#include "game/mission/petrol.h"

#include "mission_scene_fixture.h"

namespace game::mission::testing {
namespace {

class PetrolTest : public MissionSceneTest {
 protected:
  void SetUp() override {
    // Has to be in the list before the scene loads and its first frame runs.
    SniperMode::Constants::SelectedAnimals->push_back({Animals::STAG, 1});  // the replacement
    startMission();
    stepFrames(1);
  }

  // A stag set down 3 m short of the route's first point, walking the route.
  Petrol& walker(engine::GameObject& route, bool loop) {
    // For the first route, whose first point is (-10, 0, 10), the stag starts at (-10, 0, 7).
    const engine::Vec3 start =
        route.child(0).transform().position() + engine::Vec3(0.0f, 0.0f, -3.0f);
    return walkerAt(route, loop, start);
  }
  Petrol& walkerAt(engine::GameObject& route, bool loop, engine::Vec3 at) {
    AnimalController& stag = placeAnimal(kStag, at);
    auto& petrol = stag.gameObject().requireComponent<Petrol>();
    petrol.Loop = loop;
    // Loop is set before this frame and the route is handed over after it, so the component has
    // already run once when FillPoints is called.
    stepFrames(1);
    petrol.FillPoints(route.transform());
    return petrol;
  }

  // The route point the agent is heading for, -1 for none.
  static int heading(const Petrol& petrol, const engine::GameObject& route) {
    // Compares only x and z, so a height difference between the surface and the point does not
    // matter.
    const engine::Vec3 to = petrol.agent->destination();
    for (std::size_t i = 0; i < route.childCount(); ++i) {
      const engine::Vec3 point = route.child(i).transform().position();
      if (glm::distance(engine::Vec2(to.x, to.z), engine::Vec2(point.x, point.z)) < 0.1f) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  // Steps one frame and notes the point the agent heads for when it changes.
  void stepAndNote(const engine::Ref<Petrol>& petrol, const engine::GameObject& route,
                   std::vector<int>& seen) {
    stepFrames(1);
    // The reference is empty once the animal has been removed.
    if (!petrol) return;
    const int now = heading(*petrol, route);
    // A target held over many frames is noted once, and frames without a known target are skipped.
    if (now >= 0 && (seen.empty() || seen.back() != now)) seen.push_back(now);
  }
};

TEST_F(PetrolTest, OneWayRouteEscapesWhenSettingOutForItsLastPoint) {
  engine::GameObject& route = *routes[0];
  engine::Ref<Petrol> petrol(walker(route, false));
  engine::Ref<engine::GameObject> animal(petrol->gameObject());
  std::vector<int> seen;
  int frame = 0;
  // The loop ends in the frame of the escape; 20 seconds is only the limit that keeps a failing
  // walk from running on.
  for (; frame < 20 * 60 && DragonCounter::Missedanimals == 0; ++frame)
    stepAndNote(petrol, route, seen);
  ASSERT_EQ(DragonCounter::Missedanimals, 1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "the escape comes as it sets out for point 2";
  // Points 1 and 2 are 4 m apart, so more than 2 m left means less than half the last leg is done.
  EXPECT_GT(glm::distance(animal->transform().position(), route.child(2).transform().position()),
            2.0f)
      << "long before it gets there";
  EXPECT_EQ(score(), 3);
  // The escaped stag is still in the scene and counts as one of the two.
  EXPECT_EQ(countOf(Animals::STAG), 2) << "the replacement is in";

  // 1.9 s and then 0.2 s put the checks on both sides of the 2 s mark.
  stepSeconds(1.9);
  EXPECT_TRUE(animal);
  EXPECT_EQ(DragonCounter::Missedanimals, 1) << "one escape only";
  stepSeconds(0.2);
  EXPECT_FALSE(animal) << "removed 2 s after its escape";
}

TEST_F(PetrolTest, SinglePointRouteEscapesOneSecondAfterFilling) {
  engine::GameObject& route = engine.createObject("Lone");
  engine.createObject("Point", &route).transform().setPosition(engine::Vec3(0.0f, 0.0f, -20.0f));
  walker(route, false);
  // 58 frames are about 0.97 s and three more make 1.02 s, which encloses the one-second delay.
  stepFrames(58);
  EXPECT_EQ(DragonCounter::Missedanimals, 0);
  stepFrames(3);
  EXPECT_EQ(DragonCounter::Missedanimals, 1);
  EXPECT_EQ(score(), 3);
}

TEST_F(PetrolTest, LoopingRouteCyclesAndRestartsFromItsFirstPoint) {
  engine::GameObject& route = *routes[1];
  engine::Ref<Petrol> petrol(walker(route, true));
  std::vector<int> seen;
  for (int frame = 0; frame < 40 * 60 && seen.size() < 5; ++frame) stepAndNote(petrol, route, seen);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_FALSE(petrol->agent->autoBraking);
  EXPECT_EQ(DragonCounter::Missedanimals, 0);

  // Heading for point 1 with point 2 next: a restart sends it to point 0 after this leg.
  ASSERT_EQ(petrol->destPoint, 2);
  petrol->destPoint = 0;
  for (int frame = 0; frame < 20 * 60 && seen.size() < 6; ++frame) stepAndNote(petrol, route, seen);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 0}));
}

TEST_F(PetrolTest, OffTheSurfaceTheIndexMovesOnWithoutADestination) {
  // The ground ends 50 m from the origin, so this position is well outside it.
  engine::Ref<Petrol> petrol(walkerAt(*routes[0], true, engine::Vec3(200.0f, 0.0f, 200.0f)));
  ASSERT_FALSE(petrol->agent->isOnNavMesh());
  // Just past the one-second delay, so the first advance has moved the index from 0 to 1.
  stepSeconds(1.1);
  EXPECT_EQ(petrol->destPoint, 1);
  // Two more advances on a route of three points go from 1 to 2 and wrap to 0.
  petrol->GotoNextPoint();
  petrol->GotoNextPoint();
  EXPECT_EQ(petrol->destPoint, 0);
  EXPECT_FALSE(petrol->agent->pathPending());
  EXPECT_EQ(petrol->agent->destination(), petrol->transform().position()) << "never given one";
}

}  // namespace
}  // namespace game::mission::testing
