/*
 * Checks how the ad settings JSON is read and how faults in it are worded. Good input goes through
 * loadAdSettings, which takes a path, or parseAdSettings, which takes the text and the file name
 * to quote in messages. The faults form a table: document() wraps an inventory and a zone part
 * into a whole file, and one parameterized test compares each thrown message in full. Paths that
 * cannot be read as a file have a test of their own.
 */
#include "kits/ads/ad_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

TEST(AdSettingsTest, TheShippedFileServesEveryAdUnitTheGameAsksFor) {
  const kit::AdSettings settings = kit::loadAdSettings(WILDSCOPE_ADS_JSON);
  for (const std::string& unit :
       {settings.adUnits.banner, settings.adUnits.interstitial, settings.adUnits.rewarded}) {
    EXPECT_TRUE(settings.mainSdk.inventory.contains(unit)) << unit;
  }
  EXPECT_TRUE(settings.zoneSdk.zones.contains("video"));
  EXPECT_TRUE(settings.zoneSdk.zones.contains("rewardedVideo"));
}

TEST(AdSettingsTest, UnsetFieldsOfAHouseAdKeepTheirDefaults) {
  const kit::AdSettings settings = kit::parseAdSettings(R"({
    "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r"},
    "mainSdk": {"inventory": {"b": {}, "i": {"fill": 0.25}, "r": {"rewardType": "gems"}}},
    "zoneSdk": {"gameId": "g", "zones": {}}})",
                                                        "ads.json");
  EXPECT_DOUBLE_EQ(settings.mainSdk.inventory.at("i").fill, 0.25);
  // Compared with a fresh HouseAd rather than a number, so the default can change without touching
  // this test.
  EXPECT_DOUBLE_EQ(settings.mainSdk.inventory.at("b").loadDelaySeconds,
                   kit::HouseAd{}.loadDelaySeconds);
  EXPECT_EQ(settings.mainSdk.inventory.at("r").rewardType, "gems");
  EXPECT_EQ(settings.zoneSdk.gameId, "g");
}

struct BadFile {
  const char* json;
  const char* error;
};

// GoogleTest finds this by argument type and prints a failing case as its expected message instead
// of raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.error; }

class AdSettingsErrorTest : public ::testing::TestWithParam<BadFile> {};

// These units name b, i and r, so an inventory in a case must hold all three or the parser reports
// the absent unit.
constexpr const char* kUnits =
    R"("adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r"})";

// The result is a single line, which the column in an expected message counts along; a change to
// the text before the inventory moves that column.
std::string document(const std::string& inventory,
                     const std::string& zoneSdk = R"({"gameId": "g", "zones": {}})") {
  return std::string("{") + kUnits + R"(, "mainSdk": {"inventory": )" + inventory +
         R"(}, "zoneSdk": )" + zoneSdk + "}";
}

TEST_P(AdSettingsErrorTest, NamesTheFileThePlaceAndTheProblem) {
  try {
    kit::parseAdSettings(GetParam().json, "ads.json");
    // Reached only when the parser throws nothing.
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().error);
  }
}

// BadFile keeps bare pointers, so these strings live at namespace scope, where they outlast the
// table built from their c_str().
const std::string kFillTooHigh = document(R"({"b": {"fill": 2}, "i": {}, "r": {}})");
const std::string kUnknownKey = document(R"({"b": {"fil": 1}, "i": {}, "r": {}})");
const std::string kUnitNotServed = document(R"({"b": {}, "i": {}})");
const std::string kNoGameId = document(R"({"b": {}, "i": {}, "r": {}})", R"({"zones": {}})");
const std::string kDelayAsText = document(R"({"b": {}, "i": {"loadDelaySeconds": "2"}, "r": {}})");
// 1e400 is valid JSON but beyond the largest double, about 1.8e308.
const std::string kHugeNumber = document(R"({"b": {"fill": 1e400}, "i": {}, "r": {}})");
// Nothing follows the @, so the address has an empty host.
const std::string kNoHost = document(R"({"b": {"clickUrl": "http://@"}, "i": {}, "r": {}})");
const std::string kHugeReward = document(R"({"b": {}, "i": {}, "r": {"rewardAmount": 1e9}})");

INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsErrorTest,
    ::testing::Values(
        BadFile{"{\n  \"adUnits\" 1}", "ads.json: /: not valid JSON (line 2, column 13)"},
        BadFile{kHugeNumber.c_str(), "ads.json: /: number too large (line 1, column 108)"},
        BadFile{"[]", "ads.json: /: must be an object"},
        BadFile{R"({"mainSdk": {}, "zoneSdk": {}})", "ads.json: /adUnits: missing"},
        BadFile{kFillTooHigh.c_str(),
                "ads.json: /mainSdk/inventory/b/fill: must be between 0 and 1"},
        BadFile{kUnknownKey.c_str(), "ads.json: /mainSdk/inventory/b/fil: unknown setting"},
        BadFile{kUnitNotServed.c_str(),
                "ads.json: /adUnits/rewarded: 'r' is not in /mainSdk/inventory"},
        BadFile{kNoGameId.c_str(), "ads.json: /zoneSdk/gameId: missing"},
        BadFile{kDelayAsText.c_str(),
                "ads.json: /mainSdk/inventory/i/loadDelaySeconds: must be a number"},
        BadFile{kNoHost.c_str(),
                "ads.json: /mainSdk/inventory/b/clickUrl: the browser would not open it: it has "
                "no host"},
        BadFile{kHugeReward.c_str(),
                "ads.json: /mainSdk/inventory/r/rewardAmount: must be between 0 and 10000000"}));

// A file that cannot be read is named as the designer knows it; where it was looked for follows.
TEST(AdSettingsTest, AnUnreadableFileIsNamedByItsName) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wildscope-ads-" + std::to_string(::getpid()));
  // Makes a folder that is itself called ads.json, while no ads.json exists directly in dir; the
  // two cases need exactly that.
  std::filesystem::create_directories(dir / "folder" / "ads.json");
  const struct {
    std::filesystem::path file;
    std::string error;
  } cases[] = {
      {dir / "folder" / "ads.json", "ads.json: /: is a folder, not a file"},
      {dir / "ads.json", "ads.json: /: cannot be read from " + (dir / "ads.json").string()},
  };
  for (const auto& c : cases) {
    try {
      kit::loadAdSettings(c.file);
      // Unlike FAIL, this does not return, so the other case still runs and the folder is removed
      // at the end.
      ADD_FAILURE() << "accepted " << c.file;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
