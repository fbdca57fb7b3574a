/*
 * Checks that enum values turn into their member names, that animal names read back into values,
 * and that two play-mode enums sharing the name Zombie keep their own numbers.
 */
#include "game/state/enums.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumsTest, AnimalsReadByMemberNameBothWays) {
  const std::pair<Animals, const char*> table[] = {
      {Animals::STAG, "STAG"},   {Animals::LION, "LION"}, {Animals::TIGER, "TIGER"},
      {Animals::EAGLE, "EAGLE"}, {Animals::DUCK, "DUCK"}, {Animals::RABBIT, "RABBIT"}};
  for (const auto& [animal, name] : table) {
    EXPECT_EQ(toString(animal), name);
    EXPECT_EQ(animalsFromString(name), animal) << name;
  }
  EXPECT_EQ(animalsFromString("stag"), std::nullopt);  // member names are upper case
  // A value with no member name comes out as its decimal number.
  EXPECT_EQ(toString(static_cast<Animals>(9)), "9");
}

TEST(EnumsTest, PlayModesReadByMemberName) {
  EXPECT_EQ(toString(SniperMode::GamePlayMode::FreeHunting), "FreeHunting");
  EXPECT_EQ(toString(SniperMode::GamePlayMode::ContractKilling), "ContractKilling");
  EXPECT_EQ(toString(SniperMode::GamePlayMode::Zombie), "Zombie");
  EXPECT_EQ(toString(GamePlayMode::Endless), "Endless");
  EXPECT_EQ(toString(GamePlayMode::Zombie), "Zombie");
  // Zombie is 3 in one enum and 2 in the other, so a number taken from one must not be cast to the
  // other.
  EXPECT_EQ(static_cast<int>(SniperMode::GamePlayMode::Zombie), 3);
  EXPECT_EQ(static_cast<int>(GamePlayMode::Zombie), 2);
}

}  // namespace
