// weapons.json: the shipped arsenal (six sniper rifles, four assault rifles, each its own figures
// and model file), the figures the mission takes from it, and the refusals of bad entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/data_files/data_error.h"
#include "content/data_files/hunt_data.h"
#include "content/templates/weapon_table.h"
#include "engine/model/model_asset.h"

namespace {

using json = nlohmann::json;

const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;

// Reads through the same parser as the broken samples below, so a shipped entry that breaks a rule
// throws here and fails the test that asked for it.
content::WeaponLists shippedWeapons() {
  std::ifstream file(kContentDir / "data" / "weapons.json");
  std::stringstream text;
  text << file.rdbuf();
  return content::parseWeapons(text.str());
}

// Hunter leaves out windFactor and sway while Titan gives both, so one document shows the defaults
// and the given values side by side.
json validWeapons() {
  return json::parse(R"({
    "sniperRifles": [
      {"name": "Hunter", "price": 0, "zoom": "3 levels", "stability": "Steady",
       "scopeFieldsOfView": [24, 14, 9], "damage": 60, "fireRate": 0.8, "magazineSize": 5,
       "reloadTime": 2.5, "muzzleSpeed": 800},
      {"name": "Titan", "price": 1100, "zoom": "6 levels", "stability": "Heavy",
       "scopeFieldsOfView": [14, 8, 5, 3.2, 2.2, 1.5], "damage": 250, "fireRate": 0.35,
       "magazineSize": 3, "reloadTime": 3.6, "muzzleSpeed": 980, "windFactor": 0.035,
       "sway": 0.6}],
    "assaultRifles": [
      {"name": "Scout", "price": 0, "zoom": "Iron sights", "stability": "Light", "damage": 25,
       "rounds": 240, "fireInterval": 0.12, "range": 120}]})");
}

// Turns a DataError into its message and acceptance into nullopt. Since nullopt equals no message,
// a bad file that is accepted fails the comparison. Other exceptions pass through.
template <class Parse>
std::optional<std::string> refusal(Parse parse) {
  try {
    parse();
  } catch (const content::DataError& error) {
    return error.what();
  }
  return std::nullopt;
}

TEST(WeaponsDataTest, TheShippedArsenalHasSixSniperRiflesAndFourAssaultRiflesEachItsOwn) {
  const content::WeaponLists weapons = shippedWeapons();
  ASSERT_EQ(weapons.sniperRifles.size(), 6u);
  ASSERT_EQ(weapons.assaultRifles.size(), 4u);
  // No two rifles of a list shoot alike: a rifle that copies another's figures has no role.
  std::set<std::tuple<std::size_t, float, float, int, float, float, float, float>> snipers;
  for (const content::SniperRifle& r : weapons.sniperRifles) {
    // insert reports false when an equal tuple is already there. Of the scope only the number of
    // zoom levels counts: two rifles that differ in nothing but their angles would be taken as
    // alike. Name and price are left out, because they do not change how a rifle shoots.
    EXPECT_TRUE(snipers
                    .insert({r.scopeFieldsOfView.size(), r.damage, r.fireRate, r.magazineSize,
                             r.reloadTime, r.muzzleSpeed, r.windFactor, r.sway})
                    .second)
        << r.card.name;
  }
  std::set<std::tuple<float, int, double, float, std::string>> assault;
  for (const content::AssaultRifleEntry& r : weapons.assaultRifles) {
    // Assault rifles have no list of zoom angles, so the sight's text from the card stands in the
    // tuple instead.
    EXPECT_TRUE(assault.insert({r.damage, r.rounds, r.fireInterval, r.range, r.card.zoom}).second)
        << r.card.name;
  }
}

// The hand, the shop's picture and the card's icon all show the rifle's file.
TEST(WeaponsDataTest, EveryRifleHasAModelFileThatLoadsWithItsBodyAndMuzzle) {
  const content::WeaponLists weapons = shippedWeapons();
  std::vector<std::string> names;
  for (const auto& rifle : weapons.sniperRifles) names.push_back(rifle.card.name);
  for (const auto& rifle : weapons.assaultRifles) names.push_back(rifle.card.name);
  for (const std::string& name : names) {
    // The file follows from the name alone: Scout is looked for as rifle_scout.glb. Renaming a
    // rifle in the data therefore needs its model renamed as well.
    const std::filesystem::path file = kContentDir / "models" / (content::rifleFile(name) + ".glb");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const auto model = engine::loadModel(file.string());
    // findNode gives an index, and 0 is a valid one, so the check is for zero or more.
    EXPECT_GE(model->findNode("Rifle"), 0) << name;
    EXPECT_GE(model->findNode("Muzzle"), 0) << name;
    EXPECT_FALSE(model->meshes.empty()) << name;
  }
}

TEST(WeaponsDataTest, TheMissionsRiflesCarryTheirSwayAndWindShare) {
  const content::WeaponLists weapons = content::parseWeapons(validWeapons().dump());
  // The second step of the path: the parsed entries become the weapon data that the mission's
  // handler uses, and both figures must survive it.
  const std::vector<kit::WeaponData> carried = content::sniperRifles(weapons);
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_FLOAT_EQ(carried[0].sway, 1.0f) << "none given: the usual sway";
  EXPECT_FLOAT_EQ(carried[0].windFactor, 0.1f);
  EXPECT_FLOAT_EQ(carried[1].sway, 0.6f);
  EXPECT_FLOAT_EQ(carried[1].windFactor, 0.035f);
  EXPECT_EQ(carried[1].scopeFieldsOfView.size(), 6u);
}

TEST(WeaponsDataTest, BadRiflesAreRefusedWithTheirPlace) {
  // Where two names clash, the entry read later is the one refused. Renaming the second sniper
  // rifle to "scout" is therefore reported at the assault rifle, as the sniper list is read first.
  // The same case shows that names are compared without regard to capitals.
  const struct {
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/sniperRifles/1/sway", 3.5,
       "weapons.json: /sniperRifles/1/sway: must be a number from 0 to 3"},
      {"/sniperRifles/1/sway", -0.1,
       "weapons.json: /sniperRifles/1/sway: must be a number from 0 to 3"},
      {"/sniperRifles/1/scopeFieldsOfView", json::array({20, 14, 9, 6, 4, 3, 2, 1}),
       "weapons.json: /sniperRifles/1/scopeFieldsOfView: must hold at most 7 zoom levels"},
      // The name is the model file's: nothing that would lead the path elsewhere.
      {"/sniperRifles/1/name", "../titan",
       "weapons.json: /sniperRifles/1/name: must hold only letters and digits"},
      {"/assaultRifles/0/name", "Scout 2",
       "weapons.json: /assaultRifles/0/name: must hold only letters and digits"},
      {"/sniperRifles/1/name", "Hunter",
       "weapons.json: /sniperRifles/1/name: is the name of another rifle"},
      // rifle_scout would be both rifles' file.
      {"/sniperRifles/1/name", "scout",
       "weapons.json: /assaultRifles/0/name: is the name of another rifle"},
      {"/assaultRifles/0/sway", 1.0, "weapons.json: /assaultRifles/0/sway: unknown field"},
  };
  for (const auto& change : cases) {
    json document = validWeapons();
    // Assigning through a pointer replaces a value or adds a missing member; the last case relies
    // on this to give an assault rifle a sway field. The document is built anew for each case, so
    // changes do not add up.
    document[json::json_pointer(change.pointer)] = change.value;
    const std::string text = document.dump();
    EXPECT_EQ(refusal([&] { content::parseWeapons(text); }), change.message) << change.pointer;
  }
}

}  // namespace
