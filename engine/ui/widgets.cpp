/*
 * Implements the widgets' geometry and value rules and the running of their event lists. Canvas
 * units become pixels through the nearest canvas and the current Screen. Toggle, Slider and
 * Scrollbar setters first bring the input into range where needed, return if nothing changed,
 * store the new state and only then run the handlers. Handlers thus read the new state, and one
 * that sets the same value again causes no further round.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {

float clamp01(float value) {
  if (!(value >= 0.0f)) return 0.0f;  // negative or NaN
  return value > 1.0f ? 1.0f : value;
}

Screen screenOf(const Engine& engine) {
  const Screen* screen = engine.findService<Screen>();
  return screen ? *screen : Screen{};
}

}  // namespace

void runEventList(const Widget& source, const char* event, const std::vector<BoundOperation>& list,
                  const OpArg* value) {
  // Entries a handler adds or removes take effect from the next run. One that throws a
  // std::exception is reported, and the loop goes on.
  const std::vector<BoundOperation> entries = list;  // a handler may edit the list it runs from
  Engine& engine = source.engine();
  for (const auto& entry : entries) {
    try {
      entry.target->call(entry.operation, value ? *value : entry.arg);
    } catch (const std::exception& error) {
      engine.reportError(source.gameObject().path() + ": " + source.typeName() + "." + event + " " +
                             entry.operation,
                         error);
    }
  }
}

// --- Canvas and Widget -----------------------------------------------------------

Vec2 Canvas::scaleFor(const Screen& screen) const {
  const float sx = referenceResolution.x > 0.0f
                       ? static_cast<float>(screen.width) / referenceResolution.x
                       : 1.0f;
  const float sy = referenceResolution.y > 0.0f
                       ? static_cast<float>(screen.height) / referenceResolution.y
                       : 1.0f;
  return {sx, sy};
}

// On a 1280x720 screen with a 1920x1080 reference, {960, 540, 192, 108} becomes {640, 360, 128,
// 72}.
Rect Canvas::toScreen(const Rect& canvasRect, const Screen& screen) const {
  const Vec2 s = scaleFor(screen);
  return {canvasRect.x * s.x, canvasRect.y * s.y, canvasRect.width * s.x, canvasRect.height * s.y};
}

Canvas* Widget::canvas() const {
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* found = o->getComponent<Canvas>()) return found;
  }
  return nullptr;
}

// Without a canvas the rect is returned unscaled, as if already in pixels.
Rect Widget::screenRect() const {
  const Canvas* own = canvas();
  return own ? own->toScreen(rect, screenOf(engine())) : rect;
}

Vec2 Widget::screenScale() const {
  const Canvas* own = canvas();
  return own ? own->scaleFor(screenOf(engine())) : Vec2(1.0f);
}

// --- Image -----------------------------------------------------------------------

void Image::setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

// --- Button and Toggle -----------------------------------------------------------

void Button::click() { runEventList(*this, "onClick", onClick); }

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  const OpArg arg = on;
  runEventList(*this, "onValueChanged", onValueChanged, &arg);
}

// Has no early return for an unchanged state: beforeFirstFrame passes the current one just to
// bring the checkmark in line.
void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (Image* mark = checkmark.get()) mark->setEnabled(on);
}

// --- Slider ----------------------------------------------------------------------

float Slider::normalizedValue() const {
  // An empty range gives 0 rather than dividing by zero.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

// Needs min_ <= max_ for std::clamp, which setRange ensures. With whole numbers in 0.5..3.5 the
// limits are 1 and 3, so 3.5 rounds to 4 and comes back to 3. In 0.2..0.8 the limits cross and the
// result is 0.2.
float Slider::constrain(float value) const {
  value = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
  if (!wholeNumbers_) return value;
  const float lowest = std::ceil(min_);
  const float highest = std::floor(max_);
  if (lowest > highest) return min_;  // no whole number inside the range
  return std::clamp(std::round(value), lowest, highest);
}

void Slider::setRange(float min, float max) {
  // A NaN bound would defeat the ordering below, so the old range is kept.
  if (std::isnan(min) || std::isnan(max)) return;
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Both bounds are stored first. Narrowing 0..1 to 0..0.5 with the value at 0.8 moves it to 0.5
  // and notifies.
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  setValue(value_);
}

void Slider::setValue(float value) {
  const float constrained = constrain(value);
  // Compared after constraining, so with whole numbers a drag from 2.2 to 2.4 stays at 2 and does
  // not notify again.
  if (constrained == value_) return;
  value_ = constrained;
  const OpArg arg = value_;
  runEventList(*this, "onValueChanged", onValueChanged, &arg);
}

void Slider::setValueWithoutNotify(float value) { value_ = constrain(value); }

// With a track at x 100, 200 wide, a pointer at 150 gives t = 0.25, which is 2.5 in a 0..10 range.
// A drag past either end stays at that end's value.
void Slider::followPointer(const PointerEvent& event) {
  if (!interactable) return;
  const Rect track = screenRect();
  if (track.width <= 0.0f) return;
  const float t = clamp01((event.position.x - track.x) / track.width);
  setValue(min_ + t * (max_ - min_));
}

// --- Scrollbar -------------------------------------------------------------------

void Scrollbar::setValue(float value) {
  const float clamped = clamp01(value);
  if (clamped == value_) return;
  value_ = clamped;
  const OpArg arg = value_;
  runEventList(*this, "onValueChanged", onValueChanged, &arg);
}

// Does not run onValueChanged, which reports only the value.
void Scrollbar::setSize(float size) { size_ = clamp01(size); }

}  // namespace engine
