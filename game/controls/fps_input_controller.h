// FPSInputController: the sniper mission's player input. Every frame it turns the touch-input
// axes, buttons and keys into look, walk, fire, scope and weapon commands for the two weapon-kit
// components on its object, the first-person controller and the weapon handler.
//
// It also ties the kit to the mission when created: every shot alarms every animal (RunOnFire,
// hit or miss), a scope toggle switches the HUD's overlay (UiReference::ZoomToggleInput), the
// target highlight runs while the HUD's scope overlay is shown, and the bullet camera takes the
// scope down when it finds a bullet's target and again when the bullet hits.
//
// While the mission runs with nothing over it (after Play, not paused, no overlay or ad up) it
// asks every frame for the mouse to be captured for aiming; otherwise the pointer stays free.
//
// The mouse wheel moves the HUD's zoom slider one zoom level a notch; the slider spans the rifle
// in hand's zoom levels (0 .. levels - 1, whole numbers) and shows that rifle's own level when
// the rifle changes. The slider's value then sets the weapon's zoom level. Without a slider the
// wheel steps the weapon's zoom itself.
//
// Every outline in the scene takes the stored outline palette (a setting): at once when it
// changes, and every frame while the scope is up, so animals spawned since take it too.
//
// Buttons relays an on-screen button to the weapon handler by message name ("Fire" sends
// "Shoot", "Zoom" sends "Zoom").
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_wide_state.h"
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

  // The mouse is the aim now: the pointer is locked and the mission runs with nothing over it.
  bool aimsWithPointer();

  void whenCreated() override;
  void beforeFirstFrame() override;  // 60 frames a second, pointer locked
  void everyFrame() override;
  void whenDestroyed() override;

  static void reset() { inputController.reset(); }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  void lookAndWalk(const engine::Input& input);
  void fireAndZoom(const engine::Input& input);
  void weaponKeys(const engine::Input& input);
  void zoomWithWheel(int notches, engine::Slider* slider);
  void fitZoomSlider(engine::Slider& slider);
  void colourOutlines();

  int sliderFittedTo_ = -1;  // the weapon index the zoom slider was last fitted to
  int outlinePalette_ = -1;  // the palette the outlines were last given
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
