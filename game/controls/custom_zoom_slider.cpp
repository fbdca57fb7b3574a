#include "game/controls/custom_zoom_slider.h"

#include <sstream>

#include "engine/core/engine.h"
#include "game/mission/ui_reference.h"

namespace {

std::string plainNumber(float number) {
  std::ostringstream out;
  out << number;
  return out.str();
}

}  // namespace

// The engine sends the drag's beginning with its first movement; the drag began where that
// movement started.
void CustomZoomSlider::dragBegin(const engine::PointerEvent& event) {
  engine().log().line("Begin Drag");
  lastMousePosition = event.position - event.delta;
  increament = value;
  lastValue = 0.0f;
}

void CustomZoomSlider::dragMove(const engine::PointerEvent& event) {
  const float travel = lastMousePosition.y - event.position.y;  // screen y grows downwards
  engine().log().line(plainNumber(travel));
  const float before = value;
  stepTowards(travel);
  if (value != before) driveSlider();
}

// Up a step for every 70-pixel mark the travel has passed, then back down while it is short of
// the current mark: a travel of less than 70 pixels steps up and straight back. Repeating both
// steps until they hold keeps one step per mark even when one pointer event covers several.
void CustomZoomSlider::stepTowards(float travel) {
  while (travel > lastValue * kStepPixels && value < kMaxValue) {
    value += 1.0f;
    lastValue += 1.0f;
  }
  while (travel < lastValue * kStepPixels && value > 0.0f) {
    value -= 1.0f;
    lastValue -= 1.0f;
  }
}

void CustomZoomSlider::driveSlider() {
  engine::Slider* slider = zoomSlider.get();
  if (!slider && UiReference::This) slider = UiReference::This->ZoomSlider.get();
  if (!slider) return;
  const float share = value / kMaxValue;
  slider->setValue(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
}

void CustomZoomSlider::everyFrame() {
  if (ZoomHandler)
    ZoomHandler->transform().setLocalEulerAngles({0.0f, 0.0f, value * kDegreesPerStep});
}
