// data/classic.json: the shipped file loads, and each kind of mistake a designer can make is
// refused at start-up with the file, the place and the problem.
#include "content/classic/classic_data.h"

#include <gtest/gtest.h>

#include <string>

namespace content::classic {
namespace {

// One level with two stags, changed where a case needs it.
std::string level(const std::string& quota = "1", const std::string& timeOfDay = R"("day")",
                  const std::string& kind = "Stag", const std::string& extra = "",
                  const std::string& weather = R"("clear")") {
  return R"({"hint":"h","seconds":60,"quota":)" + quota + R"(,"timeOfDay":)" + timeOfDay +
         R"(,"weather":)" + weather + R"(,"creatures":[{"kind":")" + kind + R"(","count":2}])" +
         extra + "}";
}

std::string rifle(const std::string& scope = "[30,20]", const std::string& muzzleSpeed = "700") {
  return R"({"scopeFieldsOfView":)" + scope +
         R"(,"damage":65,"fireRate":1,"magazineSize":1,"reloadTime":1,"muzzleSpeed":)" +
         muzzleSpeed + "}";
}

// `count` entries, the first one `first` and the others plain.
std::string list(int count, const std::string& first, const std::string& plain) {
  std::string out = "[" + first;
  for (int i = 1; i < count; ++i) out += "," + plain;
  return out + "]";
}

// `freeCoins` is the member's text; empty leaves the member out.
std::string file(const std::string& firstLevel, const std::string& firstRifle, int levels = 8,
                 int rifles = 7, const std::string& freeCoins = "200") {
  const std::string coins = freeCoins.empty() ? "" : R"("freeCoins":)" + freeCoins + ",";
  return "{" + coins + R"("levels":)" + list(levels, firstLevel, level()) + R"(,"rifles":)" +
         list(rifles, firstRifle, rifle()) + "}";
}

TEST(ClassicDataTest, TheShippedFileHoldsEightLevelsAndSevenRiflesWithReachableQuotas) {
  const ClassicData data = loadClassicData(WILDSCOPE_SOURCE_CONTENT_DIR "/data");
  ASSERT_EQ(data.levels.size(), 8u);
  ASSERT_EQ(data.rifles.size(), 7u);
  for (const ClassicLevel& level : data.levels) {
    int population = 0;
    for (const CreatureGroup& group : level.creatures) population += group.count;
    EXPECT_LE(level.quota, population) << level.hint;
  }
  EXPECT_EQ(data.rifles[0].magazineSize, 1);
  EXPECT_FLOAT_EQ(data.rifles[6].damage, 130.0f);
  EXPECT_EQ(data.freeCoins, 200);
  EXPECT_EQ(parseClassicData(file(level(), rifle(), 8, 7, "4000")).freeCoins, 4000);
  const ClassicData dusk =
      parseClassicData(file(level("1", R"("dusk")", "Stag", "", R"("fog")"), rifle()));
  EXPECT_EQ(dusk.levels[0].sky.time, TimeOfDay::Dusk);
  EXPECT_EQ(dusk.levels[0].sky.weather, engine::Weather::Fog);
}

TEST(ClassicDataTest, MistakesAreRefusedWithTheirPlace) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {file(level(), rifle(), 7), "classic.json: /levels: must list exactly 8"},
      {file(level(), rifle(), 8, 6), "classic.json: /rifles: must list exactly 7"},
      {file(level("3"), rifle()), "/levels/0/quota: must not exceed the level's creatures"},
      {file(level("1", R"("day")", "Lion"), rifle()),
       "/levels/0/creatures/0/kind: must be one of Stag, Rabbit, Wolf, Boar, Eagle, Duck"},
      // The number the levels once held is refused too: the names say what the sky shows.
      {file(level("1", "0.7"), rifle()), "/levels/0/timeOfDay: must be a string"},
      {file(level("1", R"("evening")"), rifle()),
       R"(/levels/0/timeOfDay: must be one of "dawn", "day", "dusk", "night")"},
      {file(level("1", R"("day")", "Stag", "", R"("sleet")"), rifle()),
       R"(/levels/0/weather: must be one of "clear", "overcast", "fog", "rain", "snow")"},
      {file(level(), rifle("[20,30]")),
       "/rifles/0/scopeFieldsOfView/1: must be narrower than the zoom level before it"},
      {file(level("1", R"("day")", "Stag", R"(,"extra":1)"), rifle()),
       "/levels/0/extra: unknown field"},
      // A bullet that never arrives makes every level unwinnable.
      {file(level(), rifle("[30,20]", "1e-300")),
       "classic.json: /rifles/0/muzzleSpeed: must be between 50 and 2000"},
      {file(level(), rifle(), 8, 7, ""), "classic.json: /freeCoins: is missing"},
      {file(level(), rifle(), 8, 7, "0"), "classic.json: /freeCoins: must be a positive number"},
      {file(level(), rifle(), 8, 7, "12.5"), "classic.json: /freeCoins: must be a whole number"},
      // More than the first rifle's price would make the shop a matter of pressing the button.
      {file(level(), rifle(), 8, 7, "4001"), "classic.json: /freeCoins: must be at most 4000"},
  };
  for (const Case& c : cases) {
    try {
      parseClassicData(c.text);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(ClassicDataTest, AMissingFileIsRefused) {
  EXPECT_THROW(loadClassicData("/nonexistent"), DataError);
}

}  // namespace
}  // namespace content::classic
