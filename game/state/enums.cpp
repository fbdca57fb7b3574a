/*
 * Turns play modes and species into their member names, and species names back, through tables
 * indexed by the enumerator's number, so each table must keep the order of its enum.
 */
#include "game/state/enums.h"

#include <array>

namespace {

template <class Enum, std::size_t N>
std::string memberName(Enum value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<std::int32_t>(value);
  // Negative and too-large values take the same way out: 4 against the three legacy mode names
  // gives "4" instead of a read past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return std::to_string(index);
  return std::string(names[static_cast<std::size_t>(index)]);
}

constexpr std::array<std::string_view, 6> kAnimalNames = {"STAG",  "LION", "TIGER",
                                                          "EAGLE", "DUCK", "RABBIT"};

}  // namespace

namespace SniperMode {

std::string toString(GamePlayMode mode) {
  static constexpr std::array<std::string_view, 4> names = {"Story", "FreeHunting",
                                                            "ContractKilling", "Zombie"};
  return memberName(mode, names);
}

}  // namespace SniperMode

std::string toString(Animals animal) { return memberName(animal, kAnimalNames); }

std::string toString(GamePlayMode mode) {
  static constexpr std::array<std::string_view, 3> names = {"Story", "Endless", "Zombie"};
  return memberName(mode, names);
}

std::optional<Animals> animalsFromString(std::string_view name) {
  for (std::size_t i = 0; i < kAnimalNames.size(); ++i) {
    // The position is the enumerator's value: "EAGLE" is found at 3, which is Animals::EAGLE.
    if (kAnimalNames[i] == name) return static_cast<Animals>(i);
  }
  return std::nullopt;
}
