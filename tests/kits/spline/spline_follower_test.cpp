/*
 * Flies a bird along a spline path and checks its position, its facing and what the animal
 * component is told on the way. A run begins with setPath; the follower first travels straight to
 * the starting end, then along the curve, and at the end stops, loops, turns back or leaves
 * according to its settings. At 6 m/s each frame covers 0.1 m, so the expected positions follow
 * from counting frames.
 */
#include "kits/spline/spline_follower.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// Stands in for the game's animal component: counts what the follower tells it.
struct Bird : engine::Behaviour, SplineAnimal {
  int starts = 0;
  int stops = 0;
  int escapes = 0;
  void startFromPoint() override { ++starts; }
  void stopOnPoint() override { ++stops; }
  void escapedAtPathEnd() override { ++escapes; }
};

// A 20 m straight path along +Z from the origin, and a bird flying it at 0.1 m a frame.
class FollowerTest : public KitTest {
 protected:
  FollowerTest() {
    path.points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    follower.speed = 6.0f;
  }

  Vec3 position() const { return birdObject.transform().position(); }
  Vec3 facing() const { return birdObject.transform().forward(); }

  // These references are bound before the constructor body runs, and the objects belong to the
  // engine, which the base class has already built.
  SplinePath& path = engine.createObject("Path").addComponent<SplinePath>();
  GameObject& birdObject = engine.createObject("Bird");
  SplineFollower& follower = birdObject.addComponent<SplineFollower>();
  Bird& bird = birdObject.addComponent<Bird>();  // after the follower: it is found when needed
};

TEST_F(FollowerTest, TravelsStraightToTheStartThenAlongThePathTellingTheAnimalOnce) {
  birdObject.transform().localPosition = {10, 0, 0};
  follower.setPath(&path);
  stepFrames(1);
  EXPECT_EQ(bird.starts, 1);
  EXPECT_EQ(follower.phase(), SplineFollower::Phase::ToStart);
  expectNear(position(), {9.9f, 0, 0});
  expectNear(facing(), {-1, 0, 0});

  // With the first frame that makes 150 frames or 15 m: 10 m to the start and 5 m along the path.
  stepFrames(149);  // 10 m to the start, then 5 m along the path
  EXPECT_EQ(follower.phase(), SplineFollower::Phase::Following);
  expectNear(position(), {0, 0, 5});
  expectNear(facing(), {0, 0, 1});
  EXPECT_EQ(bird.starts, 1);
}

TEST_F(FollowerTest, ReversedRunStartsAtThePathsEndAndComesBack) {
  follower.setPath(&path);
  // This works only if the starting end is chosen while stepping, not inside setPath.
  follower.reverse = true;  // set after the path, as a spawner does, still counts for this run
  stepFrames(200);          // 20 m to the path's end
  expectNear(position(), {0, 0, 20});
  stepFrames(100);
  expectNear(position(), {0, 0, 10});
  expectNear(facing(), {0, 0, -1});
  // 100 frames would cover the last 10 m; the 10 extra absorb rounding and let the end be
  // reported.
  stepFrames(110);
  expectNear(position(), {0, 0, 0});
  EXPECT_EQ(bird.escapes, 1);
}

// With IsSpawned set, the animal is told to stop, the path is dropped and the object stays.
// Without it, the animal is told it escaped, the path is kept and the object is removed two
// seconds later.
TEST_F(FollowerTest, EndOfAnOpenPathTellsTheAnimalByItsTakeOffFlag) {
  struct Case {
    bool takeOff;
    int stops;
    int escapes;
    bool keepsPath;
    bool removedAfterTwoSeconds;
  };
  for (const Case& c : {Case{false, 0, 1, true, true}, Case{true, 1, 0, false, false}}) {
    SCOPED_TRACE(c.takeOff ? "take-off" : "flight path");
    // Each case gets its own engine, because one of them ends with the flyer destroyed.
    engine::Engine fresh;
    fresh.log().setEcho(false);
    auto& route = fresh.createObject("Path").addComponent<SplinePath>();
    route.points = path.points;
    GameObject& object = fresh.createObject("Flyer");
    auto& flyer = object.addComponent<SplineFollower>();
    auto& animal = object.addComponent<Bird>();
    flyer.speed = 6.0f;
    flyer.IsSpawned = c.takeOff;
    flyer.setPath(&route);
    // 210 frames allow 21 m for a 20 m path, so the end is reached with ten frames to spare.
    for (int i = 0; i < 210; ++i) fresh.step(1.0 / 60.0);
    expectNear(object.transform().position(), {0, 0, 20});
    EXPECT_EQ(animal.stops, c.stops);
    EXPECT_EQ(animal.escapes, c.escapes);
    EXPECT_EQ(flyer.hasPath(), c.keepsPath);
    for (int i = 0; i < 121; ++i) fresh.step(1.0 / 60.0);
    EXPECT_EQ(fresh.find("Flyer") == nullptr, c.removedAfterTwoSeconds);
    // When the flyer has been removed, its components went with it, so the reference to animal may
    // only be used in the other case.
    if (!c.removedAfterTwoSeconds) {
      EXPECT_EQ(animal.stops + animal.escapes, 1);  // told once only
    }
  }
}

TEST_F(FollowerTest, EndOfPathModesAndClosedPaths) {
  struct Case {
    const char* name;
    EndOfPath mode;
    bool closed;
    std::optional<Vec3> position;  // after 25 m from the start
    Vec3 facing;
  };
  // 25 m on a 20 m path leaves 5 m over: loop restarts and is at 5, ping-pong turns back to 20 - 5
  // = 15 and faces -Z. The closed case has no fixed position here, only the rule that it keeps
  // moving even in Stop mode.
  for (const Case& c : {Case{"stop", EndOfPath::Stop, false, Vec3{0, 0, 20}, {0, 0, 1}},
                        Case{"loop", EndOfPath::Loop, false, Vec3{0, 0, 5}, {0, 0, 1}},
                        Case{"ping-pong", EndOfPath::PingPong, false, Vec3{0, 0, 15}, {0, 0, -1}},
                        Case{"closed", EndOfPath::Stop, true, std::nullopt, {}}}) {
    SCOPED_TRACE(c.name);
    path.loop = c.closed;
    follower.endOfPath = c.mode;
    follower.IsSpawned = true;  // an ending run keeps the bird for the next case
    bird.stops = 0;
    // Back to the path's start, so no approach leg uses up part of the 25 m.
    birdObject.transform().localPosition = {0, 0, 0};
    follower.setPath(&path);
    stepFrames(250);
    EXPECT_EQ(bird.stops, c.mode == EndOfPath::Stop && !c.closed ? 1 : 0);
    if (c.position) {
      expectNear(position(), *c.position);
      expectNear(facing(), c.facing);
    } else {
      EXPECT_TRUE(follower.moving());
    }
  }
}

TEST_F(FollowerTest, StandsStillAtTimeScaleZero) {
  follower.setPath(&path);
  stepFrames(10);
  const Vec3 before = position();
  engine.setTimeScale(0.0);
  stepFrames(60);
  expectNear(position(), before, 1e-6f);
  engine.setTimeScale(1.0);
  stepFrames(1);
  EXPECT_GT(position().z, before.z);
}

TEST_F(FollowerTest, TakeOffPathUnderTheAnimalDoesNotMoveWithIt) {
  // The path is a child of the bird, so its points would move ahead with the bird if they were
  // read through the transform every frame, and the end would never be reached. The run needs 5 m
  // to the start and 10 m along, 150 frames; 300 are given.
  GameObject& own = engine.createObject("OwnPath", &birdObject);
  auto& ownPath = own.addComponent<SplinePath>();
  ownPath.points = {{0, 0, 5}, {0, 0, 15}};
  follower.IsSpawned = true;
  follower.setPath(&ownPath);
  stepFrames(300);
  expectNear(position(), {0, 0, 15});
  EXPECT_EQ(bird.stops, 1);
  EXPECT_FALSE(follower.hasPath());
}

TEST_F(FollowerTest, PathWithoutPointsWarnsAndStaysPut) {
  path.points.clear();
  follower.setPath(&path);
  stepFrames(10);
  // The warning names the path's object, which is called Path in this fixture.
  EXPECT_TRUE(engine.log().contains("path Path has no points", engine::LogKind::Warning));
  EXPECT_EQ(follower.phase(), SplineFollower::Phase::Stopped);
  EXPECT_EQ(bird.starts + bird.stops + bird.escapes, 0);
  expectNear(position(), {0, 0, 0});
}

}  // namespace
}  // namespace kit::testing
