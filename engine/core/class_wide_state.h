// Class-wide state: records that keep values in static fields (the running scene's manager, the
// mission's tallies, the shared game state) register the reset that restores their initial
// values, once, where the record is declared; a test fixture then clears them all with one call
// and a record added later cannot be left out of a fixture's list.
//
//   static void reset() { instance.reset(); }
//   static inline const bool kResetRegistered = engine::registerReset(&reset);  // in the record
//
//   engine::resetClassWideState();  // a fixture, before and after each case
//
// Registration runs during static initialisation of every unit that includes the record's header,
// so a record whose fields any linked code can touch is always registered.
#pragma once

#include <cstddef>

namespace engine {

using ResetFunction = void (*)();

// Adds `reset` to the registry (once, however often it is registered); always true, so it can
// initialise an inline variable.
bool registerReset(ResetFunction reset);

// Runs every registered reset, in the order they were registered.
void resetClassWideState();

bool isResetRegistered(ResetFunction reset);
std::size_t registeredResetCount();

}  // namespace engine
