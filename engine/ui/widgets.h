// Retained UI: widgets are components on scene objects under a Canvas.
//
// Every widget has a rect in canvas units (origin top left of the canvas, y down). The nearest
// Canvas at or above a widget's object stretches its reference resolution over the screen held
// by the UiEvents service. Draw order: canvases by sort order (scene order among equals), then
// depth-first scene order within a canvas; what draws later is on top and is hit first.
// A widget without a canvas above it is neither drawn nor hit.
//
//   GameObject& menu = engine.createObject("Menu");
//   menu.addComponent<engine::Canvas>();
//   GameObject& play = engine.createObject("Play", &menu);
//   play.addComponent<engine::Image>().rect = {860, 500, 200, 80};
//   auto& button = play.addComponent<engine::Button>();
//   button.targetImage = play.getComponent<engine::Image>();
//   button.onClick.push_back({menuLogic, "Hunt", {}});  // a Behaviour with a "Hunt" operation
//
// Event lists (onClick, onValueChanged) call operations by name, each inside the engine's error
// handling: a failing one logs one error line and ends there; the later entries still run, as
// separate listeners of a real click do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RenderImage;

class Canvas : public Behaviour {
 public:
  using TrackedType = Canvas;  // looked up every frame for the draw order

  Vec2 referenceResolution{1920.0f, 1080.0f};
  int sortOrder = 0;  // higher draws on top
  // False for a canvas the menu keys pass over though it draws on top (an ad banner strip): its
  // buttons are for the pointer only.
  bool keyboardFocus = true;

  Vec2 scaleFor(const Screen& screen) const;  // screen pixels per canvas unit, in x and y
  Rect toScreen(const Rect& canvasRect, const Screen& screen) const;
};

class Widget : public Behaviour {
 public:
  Rect rect;                  // canvas units
  bool raycastTarget = true;  // false: the pointer passes through to what lies below

  Canvas* canvas() const;    // the nearest at or above this object, or nullptr
  Rect screenRect() const;   // rect in screen pixels
  Vec2 screenScale() const;  // screen pixels per canvas unit
};

// One entry of an event list: an operation of a behaviour, called by name.
struct BoundOperation {
  Ref<Behaviour> target;
  std::string operation;
  OpArg arg;  // passed by a click; value events pass their new value instead
};

class Text : public Widget {
 public:
  std::string text;
  float fontSize = 14.0f;  // canvas units
  Colour colour{1.0f};
  TextAlign alignment = TextAlign::TopLeft;
};

enum class ImageType { Simple, Filled };

class Image : public Widget {
 public:
  std::string sprite;
  // Drawn in place of the sprite when set: an off-screen camera render (not owned), e.g. a
  // model's picture. Shown once a renderer has drawn it; the sprite stands in until then.
  const RenderImage* picture = nullptr;
  Colour colour{1.0f};
  ImageType type = ImageType::Simple;  // Filled draws fillAmount of the sprite

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1; NaN reads as 0

 private:
  float fillAmount_ = 1.0f;
};

// A widget the pointer clicks: UiEvents clicks the nearest active one at or above the hit widget,
// so a label inside a button still clicks the button.
class Clickable : public Widget {
 public:
  bool interactable = true;
  bool canClick() const { return interactable && isActiveAndEnabled(); }
  // Runs the click whatever the state; a real click (pointer or UiEvents::press) checks canClick.
  virtual void click() = 0;
};

class Button : public Clickable {
 public:
  Ref<Image> targetImage;
  std::vector<BoundOperation> onClick;

  void click() override;  // runs onClick in order
};

class Toggle : public Clickable {
 public:
  Ref<Image> checkmark;                        // shown while on
  std::vector<BoundOperation> onValueChanged;  // each receives the new state as a bool

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // notifies when it changes
  void setIsOnWithoutNotify(bool on);
  void click() override { setIsOn(!isOn_); }
  // By the first frame the builder has set the checkmark: show or hide it to match.
  void beforeFirstFrame() override { setIsOnWithoutNotify(isOn_); }

 private:
  bool isOn_ = false;
};

// A horizontal slider: min at the left edge of its rect, max at the right.
class Slider : public Widget {
 public:
  bool interactable = true;
  std::vector<BoundOperation> onValueChanged;  // each receives the new value as a float

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  float normalizedValue() const;  // 0..1 between min and max
  // Setters keep the value inside the range (rounded with whole numbers) and notify on a change.
  void setRange(float min, float max);  // swapped when given the wrong way round
  void setWholeNumbers(bool whole);
  void setValue(float value);
  void setValueWithoutNotify(float value);

  // The pointer moves the value when it goes down on the slider or drags it.
  void pointerDown(const PointerEvent& event) override { followPointer(event); }
  void dragMove(const PointerEvent& event) override { followPointer(event); }

 private:
  float constrain(float value) const;
  void followPointer(const PointerEvent& event);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

class Scrollbar : public Widget {
 public:
  bool interactable = true;
  std::vector<BoundOperation> onValueChanged;  // each receives the new value as a float

  float value() const { return value_; }  // 0..1
  void setValue(float value);             // clamped; notifies when it changes
  float size() const { return size_; }    // the handle's share of the track, 0..1
  void setSize(float size);               // clamped

 private:
  float value_ = 0.0f;
  float size_ = 0.2f;
};

// Runs an event list in order on behalf of `source` (see the note at the top).
// `value`, when given, replaces every entry's bound argument.
void runEventList(const Widget& source, const char* event, const std::vector<BoundOperation>& list,
                  const OpArg* value = nullptr);

}  // namespace engine
