// FPSInputController: the sniper mission's player input. Every frame it turns the touch-input
// axes, buttons and keys into look, walk, fire, scope and weapon commands for the two weapon-kit
// components on its object, the first-person controller and the weapon handler.
//
// It also ties the kit to the mission when created: every shot alarms every animal (RunOnFire,
// hit or miss), a scope toggle switches the HUD's overlay (UiReference::ZoomToggleInput), the
// target highlight runs while the HUD's scope overlay is shown, and the bullet camera takes the
// scope down when it finds a bullet's target and again when the bullet hits.
//
// Buttons relays an on-screen button to the weapon handler by message name ("Fire" sends
// "Shoot", "Zoom" sends "Zoom").
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/classic/fire_counter.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"

namespace engine {
class Input;
}

class FPSInputController : public engine::Behaviour {
 public:
  // The controller of the current mission; empty once it is destroyed.
  static inline engine::Ref<FPSInputController> inputController;
  // The class-wide shot counter lives with the mission controller that clears it.
  static inline int& firecount = FireCounter::firecount;
  static inline bool& firestatus = FireCounter::firestatus;

  engine::Ref<kit::WeaponHandler> gunHanddle;
  engine::Ref<kit::FirstPersonController> FPSmotor;

  static constexpr float kRunMultiplier = 1.7f;

  void whenCreated() override;
  void beforeFirstFrame() override;  // 60 frames a second, pointer locked
  void everyFrame() override;
  void whenDestroyed() override;

  static void reset() { inputController.reset(); }  // test fixtures only

 private:
  void lookAndWalk(const engine::Input& input);
  void fireAndZoom(const engine::Input& input);
  void weaponKeys(const engine::Input& input);
};

class Buttons : public engine::Behaviour {
 public:
  std::string btn_Name;                    // "Fire" or "Zoom"
  engine::Ref<kit::WeaponHandler> action;  // the own object's, taken before the first frame
  std::vector<std::string> sprites;        // not used
  engine::Ref<engine::Image> image;        // not used

  void beforeFirstFrame() override;
  void toDo();

  const engine::OperationTable& operations() const override;
};
