// CustomZoomSlider: the HUD's zoom dial. Dragging vertically on it moves its value one step per
// 70 pixels of travel from where the drag began, between 0 and 6; its handle turns 15 degrees a
// step.
//
// The dial drives the HUD's zoom slider, which is what the player input applies to the weapon
// every frame: whenever a drag changes the dial's value, the slider is set to the same share of
// its range (dial 0..6 onto slider min..max; a slider of range 0..6 takes the value as it is).
// The slider keeps its own pointer handling, so between drags of the dial it can be moved too.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

class CustomZoomSlider : public engine::Behaviour {
 public:
  static constexpr float kStepPixels = 70.0f;
  static constexpr float kMaxValue = 6.0f;
  static constexpr float kDegreesPerStep = 15.0f;

  float value = 0.0f;                           // 0..6, whole steps
  engine::Ref<engine::GameObject> ZoomHandler;  // the handle graphic that turns
  engine::Vec2 lastMousePosition{0.0f};         // screen pixels, where the drag began
  float increament = 0.0f;                      // value at the start of the drag; kept only
  float lastValue = 1.0f;                       // steps taken in the current drag
  engine::Ref<engine::Slider> zoomSlider;  // the slider driven; the HUD's ZoomSlider when unset

  void dragBegin(const engine::PointerEvent& event) override;
  void dragMove(const engine::PointerEvent& event) override;
  void dragEnd(const engine::PointerEvent&) override {}
  void everyFrame() override;  // the handle's rotation

 private:
  void stepTowards(float travel);
  void driveSlider();
};
