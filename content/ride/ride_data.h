// The ride build's designer data, content/data/ride.json (with the shared web.json and
// hints.json), checked when it is read:
//
//   {"bikes":  [{"name": "Dirt Scout", "price": 0}, ...],      at least 5, the garage's order
//    "levels": [{"name": "First Tracks", "seconds": 0,          exactly 10; seconds 0: untimed
//                "timeOfDay": "day", "weather": "clear"}, ...]}  (sky_names.h)
//
// A bad file stops start-up with content::DataError ("ride.json: /levels/3/seconds: ...").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/data_files/hunt_data.h"

namespace content::ride {

inline constexpr int kLevels = 10;
inline constexpr int kFewestBikes = 5;
inline constexpr int kMostBikes = 8;

struct BikeCard {
  std::string name;
  int price = 0;
};

struct RideLevel {
  std::string name;
  int seconds = 0;  // the countdown; 0: none
  SkyChoice sky;
};

struct RideData {
  std::vector<BikeCard> bikes;
  std::vector<RideLevel> levels;
  WebPages web;                    // web.json, shared with the hunt
  std::vector<std::string> hints;  // hints.json: the splash draws one
};

// ride.json's bikes and levels.
RideData parseRideData(std::string_view text);
// ride.json, web.json and hints.json from `dataDir`.
RideData loadRideData(const std::filesystem::path& dataDir);

}  // namespace content::ride
