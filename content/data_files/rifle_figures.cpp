#include "content/data_files/rifle_figures.h"

namespace content {
namespace {

using checked::Field;

// Field of view in degrees: below 0.1 the scope shows a single pixel's worth, at 180 it
// shows everything behind the player too.
constexpr double kNarrowestScope = 0.1;
constexpr double kWidestScope = 180.0;
constexpr double kLeastDamage = 1.0;  // hit points per hit: below it no animal ever falls
constexpr double kMostDamage = 10000.0;
constexpr double kSlowestFireRate = 0.05;  // shots per second: one every 20 s
constexpr double kFastestFireRate = 30.0;
constexpr double kShortestReload = 0.05;  // seconds
constexpr double kLongestReload = 60.0;
constexpr double kSlowestMuzzle = 50.0;  // metres per second: slower never reaches a target
constexpr double kFastestMuzzle = 2000.0;

std::vector<float> scopeLevels(const Field& field) {
  std::vector<float> levels;
  for (const Field& level : field.list(false)) {
    const double degrees = level.positive();
    if (degrees >= kWidestScope) level.fail("must be below 180 degrees");
    if (degrees < kNarrowestScope) level.fail("must be at least 0.1 degrees");
    if (!levels.empty() && degrees >= levels.back()) {
      level.fail("must be narrower than the zoom level before it");
    }
    levels.push_back(static_cast<float>(degrees));
  }
  return levels;
}

float within(const Field& field, double least, double most) {
  return static_cast<float>(field.within(least, most));
}

}  // namespace

RifleFigures readRifleFigures(const Field& field, int mostRounds) {
  RifleFigures rifle;
  rifle.scopeFieldsOfView = scopeLevels(field["scopeFieldsOfView"]);
  rifle.damage = within(field["damage"], kLeastDamage, kMostDamage);
  rifle.fireRate = within(field["fireRate"], kSlowestFireRate, kFastestFireRate);
  rifle.magazineSize = field["magazineSize"].count(mostRounds);
  rifle.reloadTime = within(field["reloadTime"], kShortestReload, kLongestReload);
  rifle.muzzleSpeed = within(field["muzzleSpeed"], kSlowestMuzzle, kFastestMuzzle);
  return rifle;
}

}  // namespace content
