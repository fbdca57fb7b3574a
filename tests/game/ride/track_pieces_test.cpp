/*
 * Runs small ride components on a real engine and compares the poses, flags and log lines they
 * leave behind. The base fixture supplies an engine with an in-memory store and a physics world. A
 * typical test builds objects, attaches a component, steps frames of 1/60 s and then reads the
 * result. Many cases run at time scales 0 and 1, which separates work tied to game time from work
 * done per frame. The camera tests add a small menu scene on top of the same fixture. Static state
 * outlives an engine, so it is reset before and after each test.
 */
#include "game/ride/track_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "game/ride/scene_handler.h"
#include "game/state/saved_keys.h"

namespace {

using engine::Vec3;

class TrackPieceTest : public ::testing::Test {
 protected:
  TrackPieceTest() {
    resetStatics();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
  }
  ~TrackPieceTest() override { resetStatics(); }

  // The run flags are static members, so a toggle made in one test would still be set in the next.
  // Both are cleared by name in addition to the general reset.
  static void resetStatics() {
    engine::resetClassWideState();
    ::chotascript::run = false;
    ::SniperMode::chotascript::run = false;
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // The box gets no rigid body, so whatever is meant to meet it has to bring one. Pass trigger as
  // false for a solid box.
  engine::GameObject& addBox(const std::string& name, const std::string& tag, Vec3 position,
                             bool trigger) {
    engine::GameObject& box = engine.createObject(name);
    box.setTag(tag);
    box.transform().setPosition(position);
    box.addComponent<engine::BoxCollider>(Vec3(1.0f)).setTrigger(trigger);
    return box;
  }
  std::size_t errors() { return engine.log().count(engine::LogKind::Error); }

  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kFrames = 30;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
};

// Angle between two rotations, in degrees.
float degreesBetween(engine::Quat a, engine::Quat b) {
  // A quaternion and its negative describe the same rotation, hence the absolute value. Rounding
  // can push the dot product just above 1, where acos gives NaN, hence the cap. The dot is the
  // cosine of half the angle: for a quarter turn it is 0.707, acos gives 45 degrees, and doubling
  // gives 90.
  const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(dot));
}

// --- The rotating family, at both time scales -------------------------------------------------

struct SpinCase {
  const char* name;
  std::function<void(engine::GameObject&)> add;
  Vec3 ownAxis;
  // This rate is scaled by game time, so it adds nothing at time scale 0. The per-frame rate below
  // ignores the time scale.
  float degreesPerSecond;
  float degreesPerFrame;
  bool startsTheClock;  // sets the time scale to 1 before its first frame
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }

// Wraps the component type in a plain function object, so pieces of unrelated types can sit in one
// table.
template <class Piece>
std::function<void(engine::GameObject&)> adds() {
  return [](engine::GameObject& object) { object.addComponent<Piece>(); };
}

// The sign of the axis carries the direction of the turn. The rates stay positive.
const SpinCase kSpinCases[] = {
    {"helicopter", adds<::helicopter>(), {0, 0, 1}, 500.0f, 0.0f, false},
    {"bladeobs", adds<::bladeobs>(), {0, 1, 0}, 0.0f, 1.0f, false},
    {"rotaregun", adds<::rotaregun>(), {0, -1, 0}, 20.0f, 0.0f, true},
    {"rotatethis", adds<::rotatethis>(), {0, 0, -1}, 35.0f, 0.0f, false},
    {"tyrerot", adds<::tyrerot>(), {1, 0, 0}, 100.0f, 0.0f, false},
    {"SniperMode.tyrerot", adds<::SniperMode::tyrerot>(), {1, 0, 0}, 100.0f, 0.0f, false},
};

// Combine produces tuples, so the parameter has to be a tuple. Six pieces at two time scales give
// twelve runs.
class SpinTest : public TrackPieceTest,
                 public ::testing::WithParamInterface<std::tuple<SpinCase, double>> {};

// The object starts tilted, so turning about its own axis differs from the world's.
TEST_P(SpinTest, TurnsAboutItsOwnAxisPerSecondOfGameTimeOrPerFrame) {
  const auto& [c, timeScale] = GetParam();
  engine.setTimeScale(timeScale);
  engine::GameObject& piece = engine.createObject(c.name);
  const engine::Quat start = engine::fromEuler({30.0f, 45.0f, 0.0f});
  piece.transform().setRotation(start);
  c.add(piece);
  stepFrames(kFrames);

  // The clock a piece restarts runs from its second frame: its first frame began stopped.
  const double scale = c.startsTheClock ? 1.0 : timeScale;
  // At scale 0 the rotaregun loses its first frame and turns for 29 of the 30: 20 * 29 / 60, about
  // 9.67 degrees. At scale 1 it gets all 30.
  const int timedFrames = (c.startsTheClock && timeScale == 0.0) ? kFrames - 1 : kFrames;
  // At scale 1 the 30 frames last half a second, so the helicopter turns 500 * 0.5 = 250 degrees.
  // The bladeobs turns 30 degrees at either scale.
  const float degrees = c.degreesPerSecond * static_cast<float>(timedFrames * kFrame * scale) +
                        c.degreesPerFrame * static_cast<float>(kFrames);
  // Multiplying on the right applies the turn in the object's own frame. On the left it would turn
  // about the world axis, which gives another pose because of the tilted start.
  const engine::Quat expected = start * engine::angleAxis(degrees, c.ownAxis);
  // The angle between the two poses is compared, not the turn itself, so totals above 180 degrees
  // need no special care. The printed turn is folded into 0 to 180: a turn of 250 shows as 110.
  EXPECT_LT(degreesBetween(piece.transform().rotation(), expected), 0.05f)
      << "turned " << degreesBetween(piece.transform().rotation(), start) << ", expected "
      << degrees;
}

INSTANTIATE_TEST_SUITE_P(Track, SpinTest,
                         ::testing::Combine(::testing::ValuesIn(kSpinCases),
                                            ::testing::Values(0.0, 1.0)));

// --- Movers ---------------------------------------------------------------------------------

class MoverTest : public TrackPieceTest, public ::testing::WithParamInterface<double> {};

// At scale 1 the mover covers 6 * 0.5 = 3 units, at scale 0 none. The yaw of 90 degrees makes the
// axis visible: motion along world forward would show up in z instead of x.
TEST_P(MoverTest, EndlessMoveRunsAlongItsOwnForwardAxisAtItsSpeedInGameTime) {
  engine.setTimeScale(GetParam());
  engine::GameObject& mover = engine.createObject("Mover");
  mover.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward is world +X
  mover.addComponent<::endlessmove>().speed = 6;
  stepFrames(kFrames);
  const float expected = 6.0f * static_cast<float>(kFrames * kFrame * GetParam());
  EXPECT_NEAR(mover.transform().position().x, expected, 1e-3f);
  EXPECT_NEAR(mover.transform().position().z, 0.0f, 1e-3f);
}

// The expected velocity is the same at both time scales, so it must be set even while game time
// stands still.
TEST_P(MoverTest, RightMoveKeepsSettingAnUpwardVelocity) {
  engine.setTimeScale(GetParam());
  engine::GameObject& lift = engine.createObject("Lift");
  lift.addComponent<engine::BoxCollider>();
  auto& body = lift.addComponent<engine::RigidBody>();
  lift.addComponent<::SniperMode::rightmove>();
  stepFrames(kFrames);
  EXPECT_NEAR(body.velocity().y, 2.0f, 0.05f);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
}

// At scale 1, 110 frames are 1.83 s and the object must still be there; 20 more make 2.17 s and it
// must be gone. At scale 0 the two seconds never pass, so it stays.
TEST_P(MoverTest, DestroyPrefabRemovesItsObjectTwoGameSecondsAfterItsFirstFrame) {
  engine.setTimeScale(GetParam());
  // The Ref turns false once its object is destroyed, so it can still be tested afterwards, where
  // a raw pointer would dangle.
  engine::Ref<engine::GameObject> spark = &engine.createObject("Spark");
  spark->addComponent<::destroyprefab>();
  stepFrames(110);
  EXPECT_TRUE(spark);
  stepFrames(20);
  EXPECT_EQ(static_cast<bool>(spark), GetParam() == 0.0);
}

INSTANTIATE_TEST_SUITE_P(Track, MoverTest, ::testing::Values(0.0, 1.0));

// Each section jumps 135 units along z when its own trigger is met: 3 becomes 138 and 6 becomes
// 141. The x and y values must not change.
TEST_F(TrackPieceTest, EndlessMoveLeapfrogsEachRoadSectionWhenItsTriggerIsMet) {
  engine::GameObject& patch1 = engine.createObject("Patch1");
  patch1.transform().setPosition({1.0f, 2.0f, 3.0f});
  engine::GameObject& patch2 = engine.createObject("Patch2");
  patch2.transform().setPosition({4.0f, 5.0f, 6.0f});
  engine::GameObject& mover = engine.createObject("Mover");
  mover.addComponent<engine::BoxCollider>().setTrigger(true);
  mover.addComponent<engine::RigidBody>().setKinematic(true);
  auto& road = mover.addComponent<::endlessmove>();
  road.patch1 = &patch1;
  road.patch2 = &patch2;
  addBox("Trigger1", "trigger1", {0.0f, 0.0f, 10.0f}, false);
  addBox("Trigger2", "trigger2", {0.0f, 0.0f, 20.0f}, false);

  mover.transform().setPosition({0.0f, 0.0f, 10.0f});
  stepFrames(3);
  EXPECT_EQ(patch1.transform().position(), Vec3(1.0f, 2.0f, 138.0f));
  EXPECT_EQ(patch2.transform().position(), Vec3(4.0f, 5.0f, 6.0f));
  mover.transform().setPosition({0.0f, 0.0f, 20.0f});
  stepFrames(3);
  // Patch1 is checked again to show that meeting the second trigger moves only the second section.
  // Another jump would have put it at 273.
  EXPECT_EQ(patch1.transform().position(), Vec3(1.0f, 2.0f, 138.0f));
  EXPECT_EQ(patch2.transform().position(), Vec3(4.0f, 5.0f, 141.0f));
}

// --- Tiles, mode switches, pointers ---------------------------------------------------------

TEST_F(TrackPieceTest, ATileFallsAtItsFirstContactUnlessThatIsTheParkingZone) {
  struct Case {
    const char* otherTag;
    bool falls;
  };
  // The parking case has to run first. The log is not cleared between passes, so a "coll11" line
  // left by the falling tile would break the parking check.
  for (const Case c : {Case{"parking", false}, Case{"Untagged", true}}) {
    engine::GameObject& tile = engine.createObject(std::string("Tile on ") + c.otherTag);
    tile.transform().setPosition({0.0f, 10.0f, 0.0f});
    tile.addComponent<engine::BoxCollider>(Vec3(2.0f, 0.2f, 2.0f));
    auto& body = tile.addComponent<engine::RigidBody>();
    // A kinematic body hangs in place. Falling is therefore read from this flag having been
    // cleared, not from a change in height.
    body.setKinematic(true);
    tile.addComponent<::tilefall>();
    // A crate dropped onto it.
    engine::GameObject& crate = engine.createObject("Crate");
    crate.setTag(c.otherTag);
    crate.transform().setPosition({0.0f, 10.6f, 0.0f});
    crate.addComponent<engine::BoxCollider>();
    crate.addComponent<engine::RigidBody>();
    stepFrames(30);
    EXPECT_EQ(body.isKinematic(), !c.falls) << c.otherTag;
    EXPECT_EQ(engine.log().contains("coll11"), c.falls) << c.otherTag;
    EXPECT_TRUE(engine.log().contains("coll")) << c.otherTag;
    // Both passes use the same positions, so the first tile and crate must be gone before the next
    // pair is built there.
    engine.destroyNow(tile);
    engine.destroyNow(crate);
  }
}

TEST_F(TrackPieceTest, SceneEnablerShowsModeOnesTrackOnlyInModeOne) {
  struct Case {
    int mode;  // -1: nothing stored
    bool firstShown;
  };
  // The case with nothing stored must come first, because a mode written by one pass stays in the
  // store for the later ones.
  for (const Case c : {Case{-1, false}, Case{1, true}, Case{2, false}}) {
    if (c.mode >= 0) prefs->setInt(game::keys::kMode, c.mode);
    engine::GameObject& scene = engine.createObject("Scene");
    engine::GameObject& scene1 = engine.createObject("Scene1");
    // Both tracks start hidden, so the one found active must have been switched on by the enabler.
    scene.setActive(false);
    scene1.setActive(false);
    auto& enabler = engine.createObject("Enabler").addComponent<::SniperMode::sceneenabler>();
    enabler.scene = &scene;
    enabler.scene1 = &scene1;
    stepFrames(1);
    EXPECT_EQ(scene.activeSelf(), c.firstShown) << c.mode;
    EXPECT_EQ(scene1.activeSelf(), !c.firstShown) << c.mode;
  }
}

TEST_F(TrackPieceTest, LookCheckpointFacesTheActiveCheckpointAndKeepsItsDirectionAfter) {
  engine::GameObject& arrow = engine.createObject("Arrow");
  arrow.addComponent<::lookcheckpoint>();
  engine::GameObject& checkpoint = engine.createObject("Checkpoint");
  checkpoint.setTag("checkpoint");
  checkpoint.transform().setPosition({10.0f, 0.0f, 0.0f});
  stepFrames(1);
  // The dot product of two unit vectors reaches 1 only when they point the same way, so this
  // compares directions without computing angles.
  EXPECT_NEAR(glm::dot(arrow.transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);

  engine.destroyNow(checkpoint);
  stepFrames(2);
  EXPECT_NEAR(glm::dot(arrow.transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
  EXPECT_EQ(errors(), 0u);
}

// The parent's yaw turns the child's local offset of 2 along z into world x, so the child sits at
// (7, 0, 0). Keeping the local position instead would leave it at (0, 0, 2).
TEST_F(TrackPieceTest, UnparentDetachesKeepingTheWorldPose) {
  engine::GameObject& parent = engine.createObject("Parent");
  parent.transform().setPosition({5.0f, 0.0f, 0.0f});
  parent.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  engine::GameObject& child = engine.createObject("Child", &parent);
  child.transform().localPosition = {0.0f, 0.0f, 2.0f};
  const Vec3 position = child.transform().position();
  child.addComponent<::Unparent>();
  stepFrames(1);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_NEAR(glm::distance(child.transform().position(), position), 0.0f, 1e-4f);
}

// Each twin class has its own static flag. Only the legacy object is called, and its three calls
// must leave its flag on while the other stays off.
TEST_F(TrackPieceTest, ChotaScriptTogglesOnlyItsOwnTwinsRunAndLogsIt) {
  auto& legacy = engine.createObject("Legacy").addComponent<::chotascript>();
  engine.createObject("Current").addComponent<::SniperMode::chotascript>();
  stepFrames(1);
  EXPECT_TRUE(engine.log().contains("runnnnnFalse"));
  legacy.call("btndonwn");
  legacy.call("btnup");
  legacy.call("chotasabutton");
  EXPECT_TRUE(::chotascript::run);
  EXPECT_FALSE(::SniperMode::chotascript::run);
  stepFrames(1);
  EXPECT_TRUE(engine.log().contains("runnnnnTrue"));
}

// --- The menu and garage camera -------------------------------------------------------------

class SceneHandlerTest : public TrackPieceTest {
 protected:
  // The menu scene: camera, panels, the circle's centre and start point, two bikes' points.
  template <class Handler = ::scenehandler>
  Handler& build(bool mainMenuUp) {
    camera = &engine.createObject("Camera");
    camera->setTag("MainCamera");
    // Far from every other point in the scene, so a camera found near one of them was moved there
    // by the handler.
    camera->transform().setPosition({50.0f, 50.0f, 50.0f});
    mainmenu = &engine.createObject("MainMenuPanel");
    // This tag selects the camera's behaviour: with a tagged, visible panel it circles, otherwise
    // it glides to a bike's point.
    if (mainMenuUp) mainmenu->setTag("MainMenu");
    privacy = &engine.createObject("PrivacyPanel");
    privacy->setActive(false);
    auto point = [&](const char* name, Vec3 at) {
      engine::GameObject& object = engine.createObject(name);
      object.transform().setPosition(at);
      return engine::Ref<engine::GameObject>(object);
    };
    auto& handler = engine.createObject("Handler").addComponent<Handler>();
    handler.mainmenu = mainmenu;
    handler.privacypolicy = privacy;
    handler.menuscene = point("MenuScene", {});
    handler.garage = point("Garage", {});
    handler.menurotatepoint = point("Centre", {0.0f, 0.0f, 0.0f});
    handler.menurotstartpoint = point("Start", {0.0f, 2.0f, -10.0f});
    // The two lists run in parallel: the current bike's number indexes both. With two entries,
    // only bikes 0 and 1 have a camera point.
    handler.points = {point("Bike0Point", {10.0f, 2.0f, 0.0f}),
                      point("Bike1Point", {0.0f, 2.0f, 10.0f})};
    handler.lookatpoints = {point("Bike0LookAt", {10.0f, 0.0f, 5.0f}),
                            point("Bike1LookAt", {5.0f, 0.0f, 10.0f})};
    return handler;
  }

  // A second build() points these at the new scene's objects. The earlier ones stay in the engine.
  engine::GameObject* camera = nullptr;
  engine::GameObject* mainmenu = nullptr;
  engine::GameObject* privacy = nullptr;
};

TEST_F(SceneHandlerTest, AFreshStoreShowsThePrivacyNoticeUntilAccepted) {
  engine.setTimeScale(0.0);
  ::scenehandler& handler = build(true);
  EXPECT_EQ(::scenehandler::Instance.get(), &handler);
  // No frame has run yet, so the handler must restart the clock while it is being added.
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  stepFrames(1);
  EXPECT_TRUE(privacy->activeSelf());
  EXPECT_FALSE(mainmenu->activeSelf());
  // setcampos put it at the start point; with the main menu hidden it then glided one frame
  // towards bike 0's point.
  const Vec3 start(0.0f, 2.0f, -10.0f);
  // One frame covers 1/60 of the remaining distance: 14.14 units to bike 0's point, so about 0.24.
  const float glide = glm::distance(start, Vec3(10.0f, 2.0f, 0.0f)) * static_cast<float>(kFrame);
  EXPECT_NEAR(glm::distance(camera->transform().position(), start), glide, 1e-3f);

  handler.call("Aceept");
  EXPECT_EQ(prefs->getInt(game::keys::kPrivacyPolicy), 1);
  EXPECT_FALSE(privacy->activeSelf());
  EXPECT_TRUE(mainmenu->activeSelf());

  build(true);  // the scene again
  stepFrames(1);
  EXPECT_FALSE(privacy->activeSelf());
  EXPECT_TRUE(mainmenu->activeSelf());
}

TEST_F(SceneHandlerTest, WithTheMainMenuUpTheCameraCirclesAtTenDegreesASecond) {
  // With acceptance already stored the notice stays away. Otherwise it would hide the main menu
  // and the camera would glide instead of circling.
  prefs->setInt(game::keys::kPrivacyPolicy, 1);
  build(true);
  stepFrames(1);
  const Vec3 start = camera->transform().position();
  stepFrames(60);
  // The centre is at the origin, so the length of the horizontal position is the radius. Height is
  // left out and checked separately.
  const float radius = glm::length(Vec3(start.x, 0.0f, start.z));
  const Vec3 now = camera->transform().position();
  EXPECT_NEAR(glm::length(Vec3(now.x, 0.0f, now.z)), radius, 1e-3f);
  EXPECT_NEAR(now.y, start.y, 1e-4f);
  const float turned = glm::degrees(std::acos(
      glm::dot(glm::normalize(Vec3(start.x, 0, start.z)), glm::normalize(Vec3(now.x, 0, now.z)))));
  EXPECT_NEAR(turned, 10.0f, 0.1f);
}

TEST_F(SceneHandlerTest, InTheGarageTheCameraGlidesTowardsTheShownBikesPoint) {
  prefs->setInt(game::keys::kPrivacyPolicy, 1);
  Constants::currentcar = 1;
  build(false);
  stepFrames(1);
  const Vec3 target(0.0f, 2.0f, 10.0f);
  const float before = glm::distance(camera->transform().position(), target);
  stepFrames(1);
  const float after = glm::distance(camera->transform().position(), target);
  EXPECT_NEAR(after / before, 1.0f - static_cast<float>(kFrame), 1e-4f);  // about 1.7 % a frame
  const Vec3 toLookAt = glm::normalize(Vec3(5.0f, 0.0f, 10.0f) - camera->transform().position());
  EXPECT_NEAR(glm::dot(camera->transform().forward(), toLookAt), 1.0f, 1e-4f);

  // Each frame keeps 59/60 of the distance. From about 20 units, some 600 frames leave roughly
  // 0.0008, below the limit but not zero.
  stepFrames(600);
  EXPECT_GT(glm::distance(camera->transform().position(), target), 0.0f);  // asymptotic
  EXPECT_LT(glm::distance(camera->transform().position(), target), 0.01f);
}

TEST_F(SceneHandlerTest, TheCurrentTwinFollowsTheCurrentStatesBike) {
  prefs->setInt(game::keys::kPrivacyPolicy, 1);
  ::SniperMode::Constants::currentcar = 1;  // the legacy state still shows bike 0
  build<::SniperMode::scenehandler>(false);
  // After 120 frames about 13 % of the 20 units is left, some 2.7, just inside the limit of 3. A
  // camera following bike 0 would be about 14 away.
  stepFrames(120);
  EXPECT_LT(glm::distance(camera->transform().position(), Vec3(0.0f, 2.0f, 10.0f)), 3.0f);
}

TEST_F(SceneHandlerTest, ABikeWithoutACameraPointEndsTheFrameWithAnError) {
  prefs->setInt(game::keys::kPrivacyPolicy, 1);
  // Bike 2 is the first number past the end of the two-entry lists.
  Constants::currentcar = 2;
  build(false);
  stepFrames(2);
  EXPECT_TRUE(engine.log().contains("no entry for bike 2", engine::LogKind::Error));
}

}  // namespace
