// The texts the mission controller fills in objects it does not own: the mission HUD (clock,
// health, quota) and a result overlay (seconds left, reward, head and body shots).
//
// The mission HUD and the outcome overlays live in game/mission, which builds on this module, so
// they derive from these small bases instead of the controller knowing them:
//
//   class UiReference : public MissionHudTexts {
//     void beforeFirstFrame() override {
//       MissionHudTexts::beforeFirstFrame();  // publishes This
//       ...
//     }
//   };
//   class Gameover : public MissionResultTexts { ... };   // on "Menus/LevelClearMenu" etc.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/scene_names.h"

// The mission HUD's texts the controller writes every frame after the start.
class MissionHudTexts : public engine::Behaviour {
 public:
  // The HUD of the current mission scene; a Ref, so it reads as empty once that HUD is gone.
  static inline engine::Ref<MissionHudTexts> This;

  engine::Ref<engine::Text> TimeCounter;   // seconds left
  engine::Ref<engine::Text> PlayerHealth;  // "100 / 100"
  engine::Ref<engine::Text> TotalAnimals;  // the mission's animal total

  // Publishes this HUD in This; a subclass that overrides the hook calls it first.
  void beforeFirstFrame() override { This = this; }
  void whenDestroyed() override {
    if (This == this) This.reset();
  }

  static void reset() { This.reset(); }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

// The texts of a result overlay's outcome component (on the overlay's root object).
class MissionResultTexts : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Headshsot;
  engine::Ref<engine::Text> Bodyshsot;
  engine::Ref<engine::Text> Time;  // seconds left
  engine::Ref<engine::Text> Reward;
};

namespace game::classic {

inline constexpr std::string_view kLevelClearMenu = game::names::overlays::path::kLevelClearMenu;
inline constexpr std::string_view kLevelFailMenu = game::names::overlays::path::kLevelFailMenu;

// Instantiates the overlay template at `path` and returns its outcome component; a missing
// template or component is an engine error that ends the caller.
MissionResultTexts& showResultOverlay(std::string_view path);

// Writes the shot counters and the reward; the Time text is the caller's.
void writeResult(MissionResultTexts& overlay, std::string_view reward);

}  // namespace game::classic
