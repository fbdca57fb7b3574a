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
//
// Focus, for playing without a mouse: one Clickable (a Button or a Toggle) is focused at a
// time, among the clickables of the topmost canvas that has an interactable one, so an overlay
// (a pause menu over the HUD) keeps the keys to itself. When the focused one leaves that group
// (a scene load, an overlay opening or closing) focus goes to the one last focused on the new
// group's canvas, if it is still there, else to the group's first interactable clickable in
// draw order. "Down", "Right" and "Tab" move to the next interactable one, "Up", "Left" and
// "Left Shift"+"Tab" to the previous, wrapping; "Return" presses the focused one as a click
// would. A pointer going down on a clickable focuses it. Nothing moves while the pointer is
// captured (the player aims), and the retained UI holds no focus while the immediate-mode GUI
// drew buttons in the last frame (it draws on top).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/ui/widgets.h"

namespace engine {

class Engine;
class Input;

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
  // A real click: runs the button's onClick (a toggle flips) only when it is active and
  // interactable.
  bool press(Clickable& clickable);

  // --- Focus (see the note at the top) --------------------------------------------
  Clickable* focused() const { return focused_.get(); }  // nullptr: none
  Button* focusedButton() const;                         // the focused one when it is a Button
  std::vector<TextInfo> texts(std::string_view pathPrefix = {}) const;  // active text widgets

 private:
  using PointerHook = void (Behaviour::*)(const PointerEvent&);

  void pointerWentDown(Vec2 position);
  void pointerMoved(Vec2 position);
  void pointerWentUp(Vec2 position);
  void send(GameObject& object, PointerHook hook, const char* hookName, const PointerEvent& event);
  std::vector<Canvas*> canvasesInDrawOrder() const;
  std::vector<Clickable*> focusGroup() const;
  void updateFocus(const Input& input);
  Clickable* refocus(const std::vector<Clickable*>& group);

  Engine& engine_;
  Ref<Widget> pressedWidget_;
  Ref<Clickable> pressedClickable_;
  Vec2 lastPointer_{0.0f};
  bool dragging_ = false;
  Ref<Clickable> focused_;
  std::vector<Ref<Clickable>> remembered_;  // focus left behind on canvases now covered
};

// The focus move the navigation keys ask for this frame: +1 next, -1 previous, 0 none.
int focusStep(const Input& input);

}  // namespace engine
