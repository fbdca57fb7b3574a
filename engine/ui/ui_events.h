// UiEvents: routes the pointer to the retained widgets, and answers the queries the automation
// driver asks about them.
//
//   engine.provide(std::make_unique<engine::Input>());
//   engine.provide(std::make_unique<engine::UiEvents>(engine));
//
// Each frame, after the everyFrame hooks and before the GUI pass, it reads the Input service's
// pointer (latched when the frame began, so the order the services were provided in does not
// matter). A pointer that goes down hits the topmost visible widget under it whose raycastTarget
// is set, and that widget's object's active behaviours get pointerDown; moving while held sends
// dragBegin (with the first movement) and dragMove to the same object, and the release sends
// dragEnd. On release the nearest Clickable at or above the hit widget is clicked when it is the
// one the pointer went down on and it is still active and interactable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace engine {

struct ButtonInfo {
  std::string path;
  std::vector<std::string> handlers;  // the bound operation names, in order
  std::vector<OpArg> args;            // their bound arguments
  bool interactable = true;
  Button* button = nullptr;
};

struct TextInfo {
  std::string path;
  std::string text;
};

class UiEvents : public Module {
 public:
  explicit UiEvents(Engine& engine) : engine_(engine) {}

  void afterUpdate() override;  // routes this frame's pointer

  // The Screen service (the default size until one is provided).
  Screen screen() const;
  void setScreen(Screen screen);

  // Every visible widget (active, enabled, under an active enabled canvas), bottom first.
  std::vector<Widget*> drawOrder() const;
  // The topmost visible widget with raycastTarget under a screen point, or nullptr.
  Widget* raycast(Vec2 screenPoint) const;
  // The widget the held pointer went down on, or nullptr.
  Widget* pressedWidget() const { return pressedWidget_.get(); }

  // --- Automation queries (scene order: depth-first, children in order) -----------
  std::vector<Button*> activeButtons() const;  // active and enabled, interactable or not
  std::vector<ButtonInfo> buttons() const;
  // The index-th active button (0-based) with an entry bound to `handler` (and to `arg`, when
  // given; an int and a float of the same value match), or nullptr.
  Button* findButton(std::string_view handler, const std::optional<OpArg>& arg = std::nullopt,
                     int index = 0) const;
  Button* buttonAt(std::string_view path) const;  // an active button on the object at that path
  // A real click: runs the button's onClick only when it is active and interactable.
  bool press(Button& button);
  std::vector<TextInfo> texts(std::string_view pathPrefix = {}) const;  // active text widgets

 private:
  using PointerHook = void (Behaviour::*)(const PointerEvent&);

  void pointerWentDown(Vec2 position);
  void pointerMoved(Vec2 position);
  void pointerWentUp(Vec2 position);
  void send(GameObject& object, PointerHook hook, const char* hookName, const PointerEvent& event);

  Engine& engine_;
  Ref<Widget> pressedWidget_;
  Ref<Clickable> pressedClickable_;
  Vec2 lastPointer_{0.0f};
  bool dragging_ = false;
};

}  // namespace engine
