#include "game/state/kill_distance.h"

#include <cmath>

namespace game {

int killReportMetres(float distance) {
  // lrint rounds in the default mode, to nearest with halves to even: 12.25 -> 24.5 -> 24.
  // Doubling is exact in double, so no half is lost before rounding.
  return static_cast<int>(std::lrint(2.0 * static_cast<double>(distance)));
}

std::string killReportText(int metres) { return std::to_string(metres) + " M"; }

}  // namespace game
