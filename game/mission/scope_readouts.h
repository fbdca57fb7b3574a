// ScopeReadouts: what the scope tells the player beside the view. The wind's direction, as an
// arrow turned to where the player looks (up: it blows the way the player looks; right: toward
// the player's right), its strength ("WIND 6 m/s"), and the range to what the cross-hair is on,
// in the kill report's figure ("24 M"; "-- M" when the scope's aim ray meets nothing).
//
//   auto& readouts = scopeOverlay.addComponent<ScopeReadouts>();  // under UiReference::ZoomImage
//   readouts.WindArrow = arrow;  readouts.WindText = wind;  readouts.RangeText = range;
//
// It belongs on the scope overlay's object (or below it): it runs, and its widgets show, exactly
// while the scope is up. The weapon handler and the AS_Environment are the scene's first ones
// unless set; without an environment the air is still.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/props/scene_data.h"
#include "kits/weapons/weapon_handler.h"

class ScopeReadouts : public engine::Behaviour {
 public:
  // The arrow's sprites: "wind/arrow0" (straight up) to "wind/arrow35", 10 degrees apart,
  // turning clockwise.
  static constexpr int kArrowSteps = 36;
  static constexpr const char* kArrowSprite = "wind/arrow";

  engine::Ref<kit::WeaponHandler> weapon;
  engine::Ref<AS_Environment> environment;
  engine::Ref<engine::Image> WindArrow;  // hidden in still air: it has no direction
  engine::Ref<engine::Text> WindText;
  engine::Ref<engine::Text> RangeText;

  void whenEnabled() override { refresh(); }  // right the moment the scope comes up
  void everyFrame() override { refresh(); }
  void refresh();

  // The sprite nearest to `degrees` (clockwise from straight up).
  static std::string arrowSprite(float degrees);
  static std::string windText(engine::Vec3 wind);  // "WIND 6 m/s", whole metres per second
  static constexpr const char* kNoRange = "-- M";

 private:
  void showWind();
  void showRange();
};
