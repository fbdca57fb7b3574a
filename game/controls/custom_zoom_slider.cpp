#include "game/controls/custom_zoom_slider.h"

#include <algorithm>
#include <cmath>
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

float CustomZoomSlider::sliderOffsetFor(float step, float span) {
  return std::round(step * span / kMaxValue);
}

float CustomZoomSlider::stepFor(float sliderOffset, float span) {
  if (span <= 0.0f) return 0.0f;
  return std::clamp(std::round(sliderOffset * kMaxValue / span), 0.0f, kMaxValue);
}

engine::Slider* CustomZoomSlider::slider() const {
  if (zoomSlider) return zoomSlider.get();
  return UiReference::This ? UiReference::This->ZoomSlider.get() : nullptr;
}

void CustomZoomSlider::noteSlider(const engine::Slider& seen) {
  seenValue_ = seen.value();
  seenSpan_ = seen.maxValue() - seen.minValue();
}

void CustomZoomSlider::driveSlider() {
  engine::Slider* target = slider();
  if (!target) return;
  const float span = target->maxValue() - target->minValue();
  target->setValue(target->minValue() + sliderOffsetFor(value, span));
  noteSlider(*target);
}

// What the slider shows when the dial starts is where the dial stands: only later changes move it.
void CustomZoomSlider::beforeFirstFrame() {
  if (const engine::Slider* seen = slider()) noteSlider(*seen);
}

void CustomZoomSlider::followSlider() {
  const engine::Slider* seen = slider();
  if (!seen) return;
  const float span = seen->maxValue() - seen->minValue();
  if (seen->value() == seenValue_ && span == seenSpan_) return;
  value = stepFor(seen->value() - seen->minValue(), span);
  noteSlider(*seen);
}

void CustomZoomSlider::everyFrame() {
  followSlider();
  if (ZoomHandler)
    ZoomHandler->transform().setLocalEulerAngles({0.0f, 0.0f, value * kDegreesPerStep});
}
