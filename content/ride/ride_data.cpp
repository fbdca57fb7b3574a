/*
 * Turns the text of ride.json into bike cards and levels, checking keys, ranges and list sizes on
 * the way, then fills in the web and hint data from their own files.
 */
#include "content/ride/ride_data.h"

#include <nlohmann/json.hpp>

#include "content/data_files/checked_json.h"

namespace content::ride {
namespace {

constexpr std::string_view kFile = "ride.json";
constexpr int kMostCash = 1000000;
// In seconds, so one hour; 0 is accepted too.
constexpr int kLongestCountdown = 3600;

BikeCard bikeOf(const checked::Field& entry) {
  entry.allowOnly({"name", "price"});
  return {entry["name"].text(), entry["price"].whole(0, kMostCash)};
}

RideLevel levelOf(const checked::Field& entry) {
  // The last two keys are listed for readSky, which is handed the whole entry.
  entry.allowOnly({"name", "seconds", "timeOfDay", "weather"});
  return {entry["name"].text(), entry["seconds"].whole(0, kLongestCountdown), readSky(entry)};
}

}  // namespace

RideData parseRideData(std::string_view text) {
  const checked::Document document(text, kFile);
  const checked::Field root = document.root();
  root.allowOnly({"bikes", "levels"});
  RideData data;
  const std::vector<checked::Field> bikes = root["bikes"].list(false);
  // Both bounds are inclusive, and the message spells them out, so change them together.
  if (bikes.size() < kFewestBikes || bikes.size() > kMostBikes) {
    root["bikes"].fail("must list 5 to 8 bikes");
  }
  for (const checked::Field& entry : bikes) data.bikes.push_back(bikeOf(entry));
  const std::vector<checked::Field> levels = root["levels"].list(false);
  // Order matters as well as count: the play scene takes level 1's sky from index 0.
  if (levels.size() != kLevels) root["levels"].fail("must list exactly 10 levels");
  for (const checked::Field& entry : levels) data.levels.push_back(levelOf(entry));
  return data;
}

RideData loadRideData(const std::filesystem::path& dataDir) {
  RideData data = parseRideData(checked::readFile(dataDir / kFile, kFile));
  data.web = parseWeb(checked::readFile(dataDir / "web.json", "web.json"));
  data.hints = parseHints(checked::readFile(dataDir / "hints.json", "hints.json"));
  return data;
}

}  // namespace content::ride
