// Play modes and huntable species, with their member names.
//
//   toString(Animals::STAG)          // "STAG", as the kill report shows it
//   animalsFromString("EAGLE")       // Animals::EAGLE, for designer data
//
// The current play mode is SniperMode::GamePlayMode; the older flows keep ::GamePlayMode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Animals : std::int32_t {
  STAG = 0,
  LION = 1,
  TIGER = 2,
  EAGLE = 3,
  DUCK = 4,
  RABBIT = 5
};

// Legacy play mode of the classic flow and the stunt-ride template.
enum class GamePlayMode : std::int32_t { Story = 0, Endless = 1, Zombie = 2 };

namespace SniperMode {

enum class GamePlayMode : std::int32_t {
  Story = 0,
  FreeHunting = 1,
  ContractKilling = 2,
  Zombie = 3
};

// Member name; a value outside the enumeration reads as its number.
std::string toString(GamePlayMode mode);

}  // namespace SniperMode

// Member names; a value outside the enumeration reads as its number.
std::string toString(Animals animal);
std::string toString(GamePlayMode mode);

std::optional<Animals> animalsFromString(std::string_view name);  // exact, upper-case member name
