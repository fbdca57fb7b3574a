/*
 * Walks a NavAgent over baked ground with a box in the middle and checks its path, speed and final
 * position. Each test has its own engine and surface, spawns an agent, sets a destination and
 * steps frames. setDestination answers at once whether the target can be used, but the path itself
 * arrives during a later step. walkUntilArrived drives the longer walks and gathers the extremes
 * that the tests compare afterwards.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "nav_fixture.h"

namespace engine::testing {
namespace {

// On opposite sides of the box at the same z, so the straight line between them is blocked. Tests
// that want a clear run use z = -5 instead, since the box ends at z = -2.
constexpr Vec3 kWest(-6, 0, 0);
constexpr Vec3 kEast(6, 0, 0);

class NavAgentTest : public NavTest {
 protected:
  NavAgentTest() { bakeGround(); }

  // Steps until the agent has arrived, at most `frames` frames; false when it never did.
  bool walkUntilArrived(NavAgent& agent, int frames = 600) {
    // Arrival is tested before each step, so an agent that has already arrived takes none and the
    // recorded values stay as they were. They also carry over from one call to the next.
    for (int i = 0; i < frames && !agent.hasArrived(); ++i) {
      const Vec3 before = agent.transform().position();
      stepFrames(1);
      maxStep = std::max(maxStep, glm::distance(before, agent.transform().position()));
      maxSpeed = std::max(maxSpeed, glm::length(agent.velocity()));
      // Velocity is zero once the agent stands, so zeros are skipped to keep the speed it had just
      // before the end.
      if (agent.velocity() != Vec3(0.0f)) lastSpeed = glm::length(agent.velocity());
      enteredBox = enteredBox || insideBox(agent.transform().position());
    }
    return agent.hasArrived();
  }

  float maxSpeed = 0.0f;
  float maxStep = 0.0f;    // the longest move in one frame
  float lastSpeed = 0.0f;  // on the last frame it moved
  bool enteredBox = false;
};

TEST_F(NavAgentTest, WalksAroundTheBoxAndArrives) {
  NavAgent& agent = spawnAgent(kWest);
  stepFrames(1);
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.setDestination(kEast));
  EXPECT_TRUE(agent.pathPending());
  // Infinite while the path is pending, so a comparison with a stopping distance cannot pass for
  // arrival.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  stepFrames(1);
  EXPECT_FALSE(agent.pathPending());
  ASSERT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPartial());
  EXPECT_GT(agent.remainingDistance(), 12.0f) << "the way round is longer than the straight line";
  // One frame from rest gains acceleration times 1/60 s.
  EXPECT_NEAR(glm::length(agent.velocity()), agent.acceleration / 60.0f, 1e-3f)
      << "starts from rest";
  for (const Vec3& corner : agent.pathCorners()) EXPECT_FALSE(insideBox(corner));

  ASSERT_TRUE(walkUntilArrived(agent));
  EXPECT_LT(agent.remainingDistance(), 0.5f);
  EXPECT_LT(glm::distance(agent.transform().position(), kEast), 0.5f);
  EXPECT_FALSE(enteredBox);
  EXPECT_NEAR(maxSpeed, agent.speed, 1e-3f) << "up to speed, never past it";
  EXPECT_LT(lastSpeed, agent.speed / 2.0f) << "braked into the end";
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));
  EXPECT_GT(agent.transform().forward().x, 0.7f) << "turned toward the way it went";
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkEarly) {
  NavAgent& agent = spawnAgent(Vec3(-6, 0, -5));
  agent.stoppingDistance = 2.0f;
  ASSERT_TRUE(agent.setDestination(Vec3(6, 0, -5)));
  ASSERT_TRUE(walkUntilArrived(agent));
  EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.01f);
  // The clear path ends at x = 6, and stopping 2 m short of it leaves the agent at x = 4.
  EXPECT_NEAR(agent.transform().position().x, 4.0f, 0.05f);
}

TEST_F(NavAgentTest, DestinationOffTheSurfaceSnapsToTheNearestPoint) {
  NavAgent& agent = spawnAgent(kWest);
  ASSERT_TRUE(agent.setDestination(Vec3(12, 0, 0)));  // beyond the ground's east edge
  // destination() returns the snapped point, not the x = 12 that was asked for.
  expectAtEastEdge(agent.destination().x);
  ASSERT_TRUE(walkUntilArrived(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), agent.destination()), 0.05f);

  EXPECT_FALSE(agent.setDestination(Vec3(50, 0, 50))) << "nothing near enough to snap to";
  EXPECT_TRUE(agent.hasArrived()) << "the old path stays";
}

TEST_F(NavAgentTest, WarpPlacesWithoutAPath) {
  NavAgent& agent = spawnAgent(kWest);
  ASSERT_TRUE(agent.setDestination(kEast));
  stepFrames(5);
  ASSERT_TRUE(agent.hasPath());

  // Called in the middle of a walk: the path must go as well, or the next frames would carry the
  // agent away from where it was placed.
  EXPECT_TRUE(agent.warp(Vec3(0, 1, -6)));  // a metre up: set down on the ground
  const Vec3 placed = agent.transform().position();
  expectOnGroundAt(placed, Vec3(0, 0, -6), 1e-4f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  stepFrames(30);
  EXPECT_EQ(agent.transform().position(), placed);

  // Returns false yet still moves the object, exactly to the given point, and leaves the agent off
  // the surface.
  EXPECT_FALSE(agent.warp(Vec3(30, 0, 0)));
  EXPECT_EQ(agent.transform().position(), Vec3(30, 0, 0));
  EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, AgentOffTheSurfaceSaysSoAndStandsStill) {
  NavAgent& agent = spawnAgent(Vec3(30, 0, 30));
  stepFrames(1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination(kEast));
  stepFrames(30);
  EXPECT_EQ(agent.transform().position(), Vec3(30, 0, 30));

  agent.transform().setPosition(kWest);  // moved onto the ground from outside
  stepFrames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.setDestination(kEast));
}

TEST_F(NavAgentTest, StandsStillWhenPausedStoppedOrDisabled) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so the three ways of holding an
    // agent share one loop.
    void (*hold)(Engine&, NavAgent&);
    void (*release)(Engine&, NavAgent&);
  } cases[] = {
      {"time scale 0", [](Engine& e, NavAgent&) { e.setTimeScale(0.0); },
       [](Engine& e, NavAgent&) { e.setTimeScale(1.0); }},
      {"stopped", [](Engine&, NavAgent& a) { a.stop(); }, [](Engine&, NavAgent& a) { a.resume(); }},
      {"disabled", [](Engine&, NavAgent& a) { a.setEnabled(false); },
       [](Engine&, NavAgent& a) { a.setEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent& agent = spawnAgent(Vec3(-6, 0, -5));
    ASSERT_TRUE(agent.setDestination(Vec3(6, 0, -5)));
    // Gets the agent moving first, so that the hold interrupts a real walk.
    stepFrames(10);
    c.hold(engine, agent);
    const Vec3 held = agent.transform().position();
    stepFrames(60);
    EXPECT_EQ(agent.transform().position(), held);
    c.release(engine, agent);
    // No new destination is set: the path has to survive the hold.
    stepFrames(10);
    EXPECT_GT(agent.transform().position().x, held.x + 0.1f);
    // Removed at once, so the next case starts with no other agent on the same spot.
    engine.destroyNow(agent.gameObject());
  }
}

TEST_F(NavAgentTest, RebakeWhileWalkingKeepsGoing) {
  NavAgent& agent = spawnAgent(kWest);
  ASSERT_TRUE(agent.setDestination(kEast));
  stepFrames(60);
  NavBakeSettings retiled;  // same ground, new polygons: every old polygon reference is void
  retiled.tileSize = 16;
  bakeGround(retiled);
  // maxStep is recorded only from here on, so it measures the frames after the new bake. Its bound
  // is one frame at full speed plus a centimetre, which a snap to another place would exceed.
  ASSERT_TRUE(walkUntilArrived(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), kEast), 0.5f);
  EXPECT_FALSE(enteredBox);
  EXPECT_LT(maxStep, agent.speed / 60.0f + 0.01f) << "never jumps";
}

}  // namespace
}  // namespace engine::testing
