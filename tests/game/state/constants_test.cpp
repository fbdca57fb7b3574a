/*
 * Checks the static game state held by two separate Constants classes: their starting values,
 * their reset, their independence and the list one of them shares. Function templates apply the
 * same checks and changes to both classes, while fields that differ are handled by name. The
 * values are static and outlive each test, so the fixture resets both classes afterwards.
 */
#include "game/state/constants.h"

#include <gtest/gtest.h>

namespace {

// Leaves both shared states at their initial values for the next test.
class SharedStateTest : public ::testing::Test {
 protected:
  // GoogleTest calls this even when a fatal assertion has ended the test body early, so a failing
  // test does not spoil the next one.
  void TearDown() override {
    SniperMode::Constants::reset();
    Constants::reset();
  }
};

// Works for any class with static members of these names. Level 1 and reward 300 are the only
// numbers here that do not start at zero.
template <class State>
void expectCommonInitialValues() {
  EXPECT_EQ(State::EnemyCounterThis, 0);
  EXPECT_EQ(State::currentMap, 0);
  EXPECT_EQ(State::currentlevel, 1);
  EXPECT_EQ(State::TotalKills, 0);
  EXPECT_EQ(State::EnemyCounter, 0);
  EXPECT_FALSE(State::death);
  EXPECT_EQ(State::scenetoload, 0);
  EXPECT_EQ(State::currentcar, 0);
  EXPECT_EQ(State::respawnpos, engine::Vec3(0.0f));
  EXPECT_EQ(State::respawnrot, engine::Vec3(0.0f));
  EXPECT_FALSE(State::respawntriggered);
  EXPECT_EQ(State::Levellife, 0);
  EXPECT_FALSE(State::oncefall);
  EXPECT_EQ(State::reward, 300);
  EXPECT_FALSE(State::accel || State::brake || State::steerright || State::steerleft);
  EXPECT_FALSE(State::leveltime.has_value());  // no level is timed
  EXPECT_EQ(State::bikespeed, 0.0f);
  EXPECT_FALSE(State::hurdle || State::wheeling || State::treefall || State::play);
  EXPECT_EQ(State::checkpointcounter, 0);
  EXPECT_EQ(State::currentskin, 0);
}

void expectInitialValues() {
  EXPECT_EQ(SniperMode::Constants::Key_LevelLock, "UnlockLevel");
  EXPECT_EQ(SniperMode::Constants::Key_AnimalSelection, "AnimalSelection");
  // Must be a fatal check: it leaves the function before the next line would dereference a null
  // pointer.
  ASSERT_NE(SniperMode::Constants::SelectedAnimals, nullptr);
  EXPECT_TRUE(SniperMode::Constants::SelectedAnimals->empty());
  EXPECT_EQ(SniperMode::Constants::CurrentSelectedMode, SniperMode::GamePlayMode::FreeHunting);
  expectCommonInitialValues<SniperMode::Constants>();

  // The modes have different types and starting values in the two classes, so they stay out of the
  // shared template.
  EXPECT_EQ(Constants::CurrentSelectedMode, GamePlayMode::Story);
  expectCommonInitialValues<Constants>();
}

// Every value here differs from its initial one, so a field that reset() misses is caught. A field
// added to the common checks needs a changed value here too.
template <class State>
void changeCommonFields() {
  State::EnemyCounterThis = -4;
  State::currentMap = 2;
  State::currentlevel = 7;
  State::TotalKills = 9;
  State::EnemyCounter = 3;
  State::death = true;
  State::scenetoload = 5;
  State::currentcar = 2;
  State::respawnpos = engine::Vec3(1.0f, 2.0f, 3.0f);
  State::respawnrot = engine::Vec3(0.0f, 90.0f, 0.0f);
  State::respawntriggered = true;
  State::Levellife = 2;
  State::oncefall = true;
  State::reward = 10;
  State::accel = State::brake = State::steerright = State::steerleft = true;
  State::leveltime = std::vector<float>{30.0f, 45.0f};
  State::bikespeed = 12.5f;
  State::hurdle = State::wheeling = State::treefall = State::play = true;
  State::checkpointcounter = 4;
  State::currentskin = 1;
}

TEST_F(SharedStateTest, StartsWithTheInitialValues) { expectInitialValues(); }

TEST_F(SharedStateTest, ResetRestoresEveryInitialValue) {
  changeCommonFields<SniperMode::Constants>();
  changeCommonFields<Constants>();
  SniperMode::Constants::Key_LevelLock = "Other";
  SniperMode::Constants::Key_AnimalSelection = "Other";
  // This alters the list in place and leaves the pointer as it was, so the reset must also deal
  // with the contents.
  SniperMode::Constants::SelectedAnimals->push_back({Animals::LION, 2});
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Zombie;
  Constants::CurrentSelectedMode = GamePlayMode::Endless;

  SniperMode::Constants::reset();
  Constants::reset();
  expectInitialValues();
}

TEST_F(SharedStateTest, TwinsKeepSeparateValues) {
  SniperMode::Constants::scenetoload = 3;
  SniperMode::Constants::currentlevel = 4;
  EXPECT_EQ(Constants::scenetoload, 0);
  EXPECT_EQ(Constants::currentlevel, 1);

  // Resetting one class must leave the other's 3 untouched.
  Constants::reset();
  EXPECT_EQ(SniperMode::Constants::scenetoload, 3);
}

TEST_F(SharedStateTest, SelectedAnimalsIsSharedNotCopied) {
  auto buttonList = std::make_shared<std::vector<AnimalCount>>();
  buttonList->push_back({Animals::STAG, 3});
  SniperMode::Constants::SelectedAnimals = buttonList;

  SniperMode::Constants::SelectedAnimals->clear();  // a refill empties the list it refers to
  EXPECT_TRUE(buttonList->empty());

  // The local pointer keeps the old list alive, so a new list cannot land on the same address and
  // the comparison below is reliable.
  SniperMode::Constants::reset();
  EXPECT_NE(SniperMode::Constants::SelectedAnimals, buttonList);  // a fresh list, not cleared
}

}  // namespace
