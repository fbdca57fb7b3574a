/*
 * Pins the exact text of the keys under which progress is stored, since a changed letter would
 * lose what a player already saved. It covers the indexed key families, the rule that decides when
 * a marker counts as set, and the fixed list of level flags.
 */
#include "game/state/saved_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/prefs.h"
#include "game/state/constants.h"

namespace {

TEST(SavedKeysTest, FamiliesAppendThePlainDecimalIndex) {
  EXPECT_EQ(game::keys::sniperKey(0), "Sniper0");
  EXPECT_EQ(game::keys::sniperKey(12), "Sniper12");
  EXPECT_EQ(game::keys::arKey(3), "Ar3");
  EXPECT_EQ(game::keys::unlockCarKey(10), "unlockcar10");
  EXPECT_EQ(game::keys::classicGunKey(7), "Gun7");
}

TEST(SavedKeysTest, StoryUnlockKeyIsTheSharedStateValue) {
  EXPECT_EQ(SniperMode::Constants::Key_LevelLock, game::keys::kUnlockLevel);
  EXPECT_EQ(game::keys::kUnlockLevel, "UnlockLevel");
}

TEST(SavedKeysTest, MarkerCountsAsSetOnlyWhenItHoldsItsOwnIndex) {
  auto prefs = engine::Prefs::inMemory();
  prefs->setInt("Sniper2", 2);
  prefs->setInt("Sniper3", 1);  // some other value: not owned
  prefs->setInt("Ar4", 0);
  prefs->setInt("unlockcar1", 1);

  struct Case {
    game::keys::MarkerKey family;
    int index;
    bool set;
  };
  // A marker is set when its stored number equals its index: Sniper2 holds 2, Sniper3 holds 1.
  // Nothing is written for index 0 or for Ar5, and only index 0 counts, as if a missing key read
  // as 0.
  const Case cases[] = {
      {game::keys::sniperKey, 0, true},  // a fresh store owns index 0 of every family
      {game::keys::arKey, 0, true},        {game::keys::unlockCarKey, 0, true},
      {game::keys::sniperKey, 2, true},    {game::keys::sniperKey, 3, false},
      {game::keys::arKey, 4, false},       {game::keys::arKey, 5, false},
      {game::keys::unlockCarKey, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::keys::isMarkerSet(*prefs, c.family, c.index), c.set) << c.family(c.index);
  }
}

TEST(SavedKeysTest, LevelFlagsAreFortyEightDistinctKeysInOrder) {
  const std::vector<std::string> all = game::keys::allLevelFlagKeys();
  ASSERT_EQ(all.size(), 48u);
  // A set drops duplicates, so an equal size proves the keys distinct.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 48u);
  EXPECT_EQ(all.front(), "Staglevel1");
  EXPECT_EQ(all[8], "RabbitLevel1");  // capital L for the rabbit only
  EXPECT_EQ(all[16], "Wolflevel1");
  // Each animal fills eight places: Boar is the fourth, so its level 8 sits at 3 * 8 + 7 = 31.
  EXPECT_EQ(all[31], "Boarlevel8");
  EXPECT_EQ(all[32], "Eaglelevel1");
  EXPECT_EQ(all.back(), "Ducklevel8");
  EXPECT_EQ(game::keys::levelFlagKey(game::keys::LevelFlagAnimal::Rabbit, 6), "RabbitLevel6");
}

}  // namespace
