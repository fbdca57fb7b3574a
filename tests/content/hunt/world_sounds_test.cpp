// The world sounds as the hunt's scenes and templates wire them: which loops a site's hour and
// weather get, the shipped animals' voices, and the rifle's shot, echo and strikes.
#include "content/templates/world_sounds.h"

#include <gtest/gtest.h>

#include <utility>

#include "content/hunt/mission_scenes.h"
#include "engine/audio/audio_source.h"
#include "game/mission/animal_controller.h"
#include "game/mission/world_sounds.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace {

using game::mission::AnimalVoice;

// Builds on the hunt fixture, so each test gets its own engine with the hunt build installed, and
// class-wide state is reset before and after it.
class WorldSoundsTest : public content::testing::HuntGameTest {
 protected:
  // A source without a clip reads as an empty string, so a missing clip shows up as a failed name
  // comparison instead of a null dereference. A path with no object throws from object().
  std::string clipAt(const char* path) {
    const auto& clip = object(path).requireComponent<engine::AudioSource>().clip();
    return clip ? clip->name() : "";
  }
};

TEST_F(WorldSoundsTest, TheAmbienceFollowsTheHourAndTheWeather) {
  // Only Night expects crickets; Dawn and Dusk count with Day as birds. Rain is a separate layer
  // on top: Night with Rain expects crickets, wind and rain together.
  const struct {
    content::SkyChoice sky;
    const char* life;
    bool rain;
  } cases[] = {
      {{content::TimeOfDay::Day, engine::Weather::Clear}, "ambience_birds", false},
      {{content::TimeOfDay::Dawn, engine::Weather::Fog}, "ambience_birds", false},
      {{content::TimeOfDay::Night, engine::Weather::Clear}, "ambience_crickets", false},
      {{content::TimeOfDay::Night, engine::Weather::Rain}, "ambience_crickets", true},
      {{content::TimeOfDay::Dusk, engine::Weather::Rain}, "ambience_birds", true},
  };
  for (const auto& c : cases) {
    // The main menu scene has no Ambience of its own, so the paths below find what this
    // addAmbience call built.
    openScene("MainMenu");
    content::addAmbience(engine, c.sky);
    SCOPED_TRACE(c.life);
    EXPECT_EQ(clipAt("Ambience/Life"), c.life);
    EXPECT_EQ(clipAt("Ambience/Wind"), "ambience_wind");
    // Comparing presence with the flag also fails a dry case that has a Rain object.
    EXPECT_EQ(engine.objectAtPath("Ambience/Rain") != nullptr, c.rain);
  }
}

TEST_F(WorldSoundsTest, MissionsAndFreeHuntingHaveTheWorldAndTheMainMenuHasNot) {
  openScene("MainMenu");
  EXPECT_EQ(engine.objectAtPath("Ambience"), nullptr);
  using Mode = SniperMode::GamePlayMode;
  const struct {
    const char* scene;
    Mode mode;
  } runs[] = {{content::hunt::kPineForest, Mode::Story}, {"Free Hunting", Mode::FreeHunting}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.scene);
    // The mode is class-wide state, set before the load so that the scene's first frame already
    // runs under it.
    SniperMode::Constants::CurrentSelectedMode = run.mode;
    openScene(run.scene);
    ASSERT_NE(engine.objectAtPath("Ambience"), nullptr);
    const auto& gun = *engine.findObjectOfType<kit::WeaponHandler>();
    // Stops the test here when unset, because the next line dereferences it.
    ASSERT_TRUE(gun.shotSound);
    EXPECT_EQ(gun.shotSound->clip()->name(), "shot");
    // Checks only that a handler is attached; no shot is fired.
    EXPECT_TRUE(gun.onBulletImpact) << "strikes are heard";
    EXPECT_EQ(object("ShotEcho").requireComponent<game::mission::ShotEcho>().echo->name(),
              "shot_echo");
    EXPECT_TRUE(engine.findObjectOfType<game::mission::Footsteps>());
  }
  // The log is not cleared between runs, so this covers all three scene loads.
  EXPECT_EQ(errors(), "");
}

TEST_F(WorldSoundsTest, EveryShippedAnimalHasItsAlarmAndASpatialVoice) {
  openScene(content::hunt::kPineForest);
  for (const char* path : {"Animals/Stag", "Animals/Lion", "Animals/Tiger", "Animals/Eagle",
                           "Animals/Duck", "Animals/Rabbit"}) {
    SCOPED_TRACE(path);
    // No frame is stepped after this, so the checks see the voice as instantiation leaves it.
    engine::GameObject& animal = engine.instantiate(path);
    const auto& voice = animal.requireComponent<AnimalVoice>();
    ASSERT_TRUE(voice.alarm) << "its alarm's sound is shipped";
    ASSERT_TRUE(voice.source);
    EXPECT_TRUE(voice.source->spatial);
    const game::mission::VoiceClips names =
        game::mission::voiceOf(animal.requireComponent<AnimalController>().AnimalType);
    // Works both ways: a named call must have its clip, and an animal with no call name must have
    // none.
    EXPECT_EQ(voice.call != nullptr, !names.call.empty());
  }
  // The free modes' boars and wolves call too; the dead that walk do not.
  for (const auto& [path, call] :
       {std::pair{"Creatures/Boar", "boar_grunt"}, std::pair{"Creatures/Wolf", "wolf_howl"}}) {
    const auto& voice = engine.instantiate(path).requireComponent<AnimalVoice>();
    ASSERT_TRUE(voice.call) << path;
    EXPECT_EQ(voice.call->name(), call);
  }
  EXPECT_EQ(engine.instantiate("Zombies/Walker").getComponent<AnimalVoice>(), nullptr);
  EXPECT_EQ(game::mission::voiceOf(Animals::LION).alarm, "lion_roar")
      << "the lion roars as it charges";
}

}  // namespace
