// CustomZoomSlider: the HUD's zoom dial. Dragging vertically on it moves its value one step per
// 70 pixels of travel from where the drag began, between 0 and 6; its handle turns 15 degrees a
// step.
//
// The dial drives the HUD's zoom slider, which is what the player input applies to the weapon
// every frame. Over a slider of span s = max - min (the rifle's zoom levels - 1):
//
//   dial -> slider   min + round(step x s / 6)     when a drag changes the dial's step
//   slider -> dial   round((value - min) x 6 / s)  when the slider changed elsewhere (the wheel,
//                                                  its own drag, a rifle switch); s 0: step 0
//
// Halves round away from zero (up, as both are never negative). The dial follows the slider only
// when the slider's value or span differs from what the dial last saw, so a step the slider
// cannot show (four levels, step 1 -> slider 1 -> nearest step 2) does not pull the dial away.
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
  void beforeFirstFrame() override;
  void everyFrame() override;  // follows the slider, turns the handle

  // The two mappings, over a slider of `span` (max - min).
  static float sliderOffsetFor(float step, float span);
  static float stepFor(float sliderOffset, float span);

 private:
  engine::Slider* slider() const;
  void stepTowards(float travel);
  void driveSlider();
  void followSlider();
  void noteSlider(const engine::Slider& slider);

  float seenValue_ = 0.0f;  // the slider's value and span as the dial last saw them
  float seenSpan_ = -1.0f;
};
