// The ride build as a player goes through it, on an in-memory store: splash, garage, mode menu,
// level list, a ride through the checkpoints to the parking zone, and the level-clear overlay.
// The rider is carried through the level by warping its body (kinematic while it is moved), so
// the test does not depend on how well a script can steer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/builds.h"
#include "content/data_files/data_error.h"
#include "content/ride/ride_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"
#include "game/classic/template_menus.h"
#include "game/menus/ui_manager.h"
#include "game/ride/game_manager.h"
#include "game/ride/playercontrol.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"
#include "kits/assault/assault.h"
#include "ride_fixture.h"

namespace content::ride::testing {
namespace {

class RideFlowTest : public RideFixture {
 protected:
  // Rides the bike straight on at 10 m/s for `seconds`; the chase camera's farthest distance.
  float drive(double seconds) {
    float farthest = 0.0f;
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
      engine::GameObject& bike = rider();
      bike.requireComponent<engine::RigidBody>().setKinematic(true);
      const engine::Vec3 ahead(0.0f, 0.0f, 10.0f * static_cast<float>(kFrame));
      bike.transform().setPosition(bike.transform().position() + ahead);
      stepFrames(1);
      const engine::Vec3 eye = engine.objectAtPath("MainCamera")->transform().position();
      farthest = std::max(farthest, glm::distance(eye, rider().transform().position()));
    }
    return farthest;
  }
};

TEST_F(RideFlowTest, ABoughtBikeRidesTheCheckpointRaceToTheLevelClearOverlay) {
  prefs->setInt(game::keys::kScore, 700);
  reachMainMenu();

  // The garage: bike 1 costs 600.
  ASSERT_TRUE(click("waponSelection"));
  stepFrames(1);
  EXPECT_EQ(text("MainMenu(Clone)/BikeSelection/Cash"), "$700");
  ASSERT_TRUE(click("SelectByIndex", engine::OpArg(1)));
  EXPECT_EQ(text("MainMenu(Clone)/BikeSelection/PriceTag/Text"), "$600");
  EXPECT_FALSE(click("Next")) << "a bike not owned cannot be taken";
  ASSERT_TRUE(click("Buy"));
  EXPECT_EQ(prefs->getInt(game::keys::unlockCarKey(1)), 1);
  EXPECT_EQ(text("MainMenu(Clone)/BikeSelection/Cash"), "$100");
  ASSERT_TRUE(click("Next"));
  stepFrames(1);
  EXPECT_EQ(engine.objectAtPath("MainMenu(Clone)"), nullptr);

  startRide("Mode2", 1);
  EXPECT_EQ(prefs->getInt(game::keys::kMode), 2);
  ASSERT_EQ(clones("bike2(Clone)"), 1) << "the bike bought is the one ridden\n" << errors();
  engine::GameObject* copy = engine.find("Level01(Clone)");
  ASSERT_NE(copy, nullptr);
  auto& control = rider().requireComponent<playercontrol>();
  const int gates = control.totalcheckpoint;
  ASSERT_GE(gates, 3);
  EXPECT_EQ(text("SceneData/HUD/Checkpoints/Count"), std::to_string(gates));

  // Parking before the checkpoints clears nothing.
  const engine::Vec3 parking = engine.find("StoryMode/Level1/Parking")->transform().position();
  warpRider(parking);
  EXPECT_EQ(clones("LevelClearMenu(Clone)"), 0);

  for (int k = 0; k < gates; ++k) {
    engine::GameObject& gate = copy->child(0);  // passed gates are destroyed
    ASSERT_TRUE(gate.activeSelf()) << "gate " << k << " shows once it is next";
    const engine::Vec3 at = gate.transform().position();
    warpRider(at);
    EXPECT_EQ(Constants::checkpointcounter, k + 1);
    EXPECT_EQ(Constants::respawnpos, engine::Vec3(at.x, 0.9f, at.z)) << "a respawn starts here";
    EXPECT_EQ(text("SceneData/HUD/Checkpoints/Count"), std::to_string(gates - k - 1));
  }
  warpRider(parking + engine::Vec3(0.0f, 0.0f, 0.5f));
  ASSERT_EQ(clones("LevelClearMenu(Clone)"), 1) << errors();
  EXPECT_EQ(engine.timeScale(), 0.0);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 400) << "the reward of 300";
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockLevels1), 1);
  stepSeconds(1.0);  // the reward counts up in real time
  EXPECT_EQ(text("LevelClearMenu(Clone)/Window/Reward"), "Reward  300");
  EXPECT_EQ(errors(), "");
}

TEST_F(RideFlowTest, AFreeRideClearsAtTheParkingZoneWithoutCheckpoints) {
  reachMainMenu();
  ASSERT_TRUE(click("waponSelection"));
  stepFrames(1);
  ASSERT_TRUE(click("Next"));
  stepFrames(1);
  startRide("Mode1", 2);
  EXPECT_EQ(clones("Level02(Clone)"), 0);
  EXPECT_EQ(rider().requireComponent<playercontrol>().totalcheckpoint, 0);
  EXPECT_FALSE(engine.objectAtPath("SceneData/HUD/Checkpoints")->activeSelf())
      << "nothing to count";
  warpRider(engine.find("StoryMode/Level2/Parking")->transform().position());
  EXPECT_EQ(clones("LevelClearMenu(Clone)"), 1) << errors();
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 300);
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockLevels1), 1) << "raised once, below the level cleared";
}

TEST_F(RideFlowTest, ATimedLevelFailsWhenItsCountdownRunsOut) {
  const RideData data = loadRideData(kContentDir / "data");
  const int timed = 3;
  const int seconds = data.levels[timed - 1].seconds;
  ASSERT_GT(seconds, 0);
  reachMainMenu();
  ASSERT_TRUE(click("waponSelection"));
  stepFrames(1);
  ASSERT_TRUE(click("Next"));
  stepFrames(1);
  startRide("Mode1", timed);
  EXPECT_FALSE(text("SceneData/HUD/Timer").empty());
  rider().requireComponent<engine::RigidBody>().setKinematic(true);  // parked at the start
  stepSeconds(seconds - 2.0);
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 0);
  stepSeconds(1.5);
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 1) << errors();
  EXPECT_EQ(engine.timeScale(), 0.0);
  EXPECT_FALSE(engine.objectAtPath("LevelFailMenu(Clone)/Window/Respawn")->activeSelf())
      << "a time-out ends the ride: no going back to the last checkpoint";

  // Even called, Respawn brings nothing back: the parking zone then clears nothing, pays nothing.
  const int cash = prefs->getInt(game::keys::kScore);
  engine.findObjectOfType<LevelFailMenu>()->call("Respawn");
  warpRider(engine.find("StoryMode/Level3/Parking")->transform().position());
  stepSeconds(1.1);
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 1);
  EXPECT_EQ(engine.timeScale(), 0.0);
  EXPECT_EQ(clones("LevelClearMenu(Clone)"), 0);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), cash);
  EXPECT_EQ(errors(), "");
}

// The chase camera reads `hurdle`, which stays set for the rest of the run once a ride crashed.
// It follows from the start of every ride and after every respawn whatever an earlier ride left.
TEST_F(RideFlowTest, TheCameraFollowsAfterARespawnAndInEveryLaterRide) {
  constexpr float kNear = 12.0f;  // behind and above the bike, plus the lag of its easing
  reachMainMenu();
  ASSERT_TRUE(click("waponSelection"));
  stepFrames(1);
  ASSERT_TRUE(click("Next"));
  stepFrames(1);
  startRide("Mode1", 1);
  EXPECT_LT(drive(1.0), kNear) << "follows from the start";

  Constants::hurdle = true;  // the rider hits an obstacle
  EXPECT_GT(drive(3.0), kNear) << "a crash stops the camera where it happened";
  rider().requireComponent<playercontrol>().call("LevelFailMenu");
  stepFrames(1);
  ASSERT_TRUE(click("Respawn")) << errors();
  stepFrames(1);
  EXPECT_LT(drive(2.0), kNear) << "follows again after a respawn";

  rider().requireComponent<playercontrol>().call("LevelFailMenu");
  stepFrames(1);
  ASSERT_TRUE(click("Restart"));
  stepFrames(2);
  stepSeconds(0.3);  // the next ride of the run, `hurdle` still set
  ASSERT_TRUE(Constants::hurdle);
  EXPECT_LT(drive(2.0), kNear) << "follows in a later ride";
  EXPECT_EQ(errors(), "");
}

// The shared settings overlay clicks through the current game's overlay manager and switches
// the music tagged "menumusic": both ride scenes carry them.
TEST_F(RideFlowTest, TheSettingsSwitchesWorkInBothRideScenes) {
  prefs->setInt(game::keys::kMusic, 1);  // stored switches are applied again when the overlay opens
  prefs->setInt(game::keys::kSound, 1);
  reachMainMenu();
  auto& mixer = engine.service<engine::AudioMixer>();
  const auto flipOff = [&](const char* scene) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(click("OpenSettings"));
    stepFrames(2);
    ASSERT_TRUE(click("MusicOff"));
    ASSERT_TRUE(click("SoundOff"));
    EXPECT_EQ(prefs->getInt(game::keys::kMusic), 0);
    EXPECT_EQ(prefs->getInt(game::keys::kSound), 0);
    engine::GameObject* music = engine.findWithTag("menumusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->requireComponent<engine::AudioSource>().volume(), 0.0f);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
    EXPECT_EQ(errors(), "");
    ASSERT_TRUE(click("MusicOn"));
    ASSERT_TRUE(click("SoundOn"));
    ASSERT_TRUE(click("Close"));
    stepFrames(1);
  };
  flipOff("the menu scene");

  ASSERT_TRUE(click("waponSelection"));
  stepFrames(1);
  ASSERT_TRUE(click("Next"));
  stepFrames(1);
  startRide("Mode1", 1);
  ASSERT_TRUE(click("InstantitatePrefab", engine::OpArg(std::string("PauseMenu"))));
  stepFrames(1);
  flipOff("the play scene");
}

TEST_F(RideFlowTest, TheOnFootModesArmTheOwnedRiflesAndGrantWaveSupplies) {
  prefs->setInt(game::keys::unlockCarKey(2), 2);
  reachMainMenu();
  Constants::CurrentSelectedMode = GamePlayMode::Zombie;
  engine.loadSceneNow(2);
  stepFrames(2);
  EXPECT_TRUE(engine.objectAtPath("ZombieMode")->activeInHierarchy());
  EXPECT_FALSE(engine.objectAtPath("EndlessMode")->activeInHierarchy());
  engine::GameObject& weapons = *engine.objectAtPath("FootPlayer/Eye/Weapons");
  auto rifle = [&](int i) -> kit::AssaultRifle& {
    return weapons.child(static_cast<std::size_t>(i)).requireComponent<kit::AssaultRifle>();
  };
  EXPECT_TRUE(rifle(0).haveWeapon);
  EXPECT_FALSE(rifle(1).haveWeapon);
  EXPECT_TRUE(rifle(2).haveWeapon);
  const int ammo[] = {rifle(0).ammo, rifle(1).ammo, rifle(3).ammo};
  // The zombies chase the player all the while: enough hit points to see wave 2.
  engine.objectAtPath("FootPlayer")->requireComponent<kit::AssaultPlayer>().hitPoints = 1e6f;
  stepSeconds(30.5);  // wave 2
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(rifle(0).ammo, ammo[0] + 20);
  EXPECT_EQ(rifle(1).ammo, ammo[1]) << "not owned";
  EXPECT_EQ(rifle(3).ammo, ammo[2]) << "the last rifle never gains";
  EXPECT_EQ(text("FootPlayer/FootHUD/Wave"), "WAVE 2");
}

TEST(RideDataTest, ABadFileIsRefusedWithItsPlace) {
  const std::string bike = R"({"name": "A", "price": 0})";
  std::string bikes = "[" + bike;
  for (int i = 1; i < 5; ++i) bikes += "," + bike;
  bikes += "]";
  std::string levels = "[";
  for (int i = 0; i < 10; ++i)
    levels += std::string(i ? "," : "") +
              R"({"name": "L", "seconds": 0, "timeOfDay": "day", "weather": "clear"})";
  levels += "]";
  const auto file = [](const std::string& b, const std::string& l) {
    return R"({"bikes": )" + b + R"(, "levels": )" + l + "}";
  };
  EXPECT_NO_THROW(parseRideData(file(bikes, levels)));
  struct Case {
    std::string text;
    std::string where;
  };
  const Case cases[] = {
      {file("[" + bike + "]", levels), "/bikes"},
      {file(bikes, "[" + std::string(R"({"name": "L", "seconds": 0})") + "]"), "/levels"},
      {file(bikes, R"([{"name": "L", "seconds": 0, "timeOfDay": "noon", "weather": "clear"})" +
                       levels.substr(levels.find("},") + 1)),
       "/levels/0/timeOfDay: must be one of"},
      {file(bikes, R"([{"name": "L", "seconds": 0, "timeOfDay": "day"})" +
                       levels.substr(levels.find("},") + 1)),
       "/levels/0/weather: is missing"},
      {file(bikes, levels.substr(0, levels.size() - 1) + R"(,{"name": "L", "seconds": -5}])"),
       "/levels"},
      {file(R"([{"name": "A", "price": -1},)" + bikes.substr(1), levels), "/bikes/0/price"},
      {R"({"bikes": [], "levels": [], "extra": 1})", "/extra"},
  };
  for (const Case& c : cases) {
    try {
      parseRideData(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find("ride.json: " + c.where), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace content::ride::testing
