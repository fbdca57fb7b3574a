#include "engine/core/class_wide_state.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Built on first use: registrations run from other units' static initialisation, in no set order.
std::vector<ResetFunction>& registry() {
  static std::vector<ResetFunction> resets;
  return resets;
}

}  // namespace

bool registerReset(ResetFunction reset) {
  if (reset && !isResetRegistered(reset)) registry().push_back(reset);
  return true;
}

void resetClassWideState() {
  for (ResetFunction reset : registry()) reset();
}

bool isResetRegistered(ResetFunction reset) {
  const std::vector<ResetFunction>& resets = registry();
  return std::find(resets.begin(), resets.end(), reset) != resets.end();
}

std::size_t registeredResetCount() { return registry().size(); }

}  // namespace engine
