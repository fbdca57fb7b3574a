/*
 * Turns the frame's pointer edges into widget hits, drag hooks and clicks, then moves keyboard
 * focus and answers lookups of buttons and texts. Hit testing, drawing order and focus all gather
 * widgets through collectWidgets, so what is hit matches what is drawn. A press is remembered
 * through Ref members until the release, because hooks and handlers run in between and may change
 * the scene. Pointer routing comes before updateFocus, so the keys act on the focus and scene a
 * click has just left behind. Mouse and "Return" clicks both depend on canClick.
 */
#include "engine/ui/ui_events.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace engine {

// Falls back to a default-constructed Screen by value, so callers need no check for a service that
// was not provided.
Screen UiEvents::screen() const {
  const Screen* service = engine_.findService<Screen>();
  return service ? *service : Screen{};
}

// The first call provides the service; later calls overwrite that same object in place.
void UiEvents::setScreen(Screen screen) {
  if (Screen* service = engine_.findService<Screen>()) {
    *service = screen;
  } else {
    engine_.provide(std::make_unique<Screen>(screen));
  }
}
namespace {

// Widgets of `canvas` under `object`, depth-first; a nested canvas draws its own subtree.
void collectWidgets(const GameObject& object, const Canvas& canvas, std::vector<Widget*>& out) {
  // Cuts off the whole subtree, so children of an inactive object are not visited.
  if (!object.alive() || !object.activeInHierarchy()) return;
  // The canvas's own object is exempt, as it is where the walk starts. Any other object with a
  // Canvas ends the branch, or its widgets would be listed under two canvases.
  if (&object != &canvas.gameObject() && object.getComponent<Canvas>()) return;
  for (Widget* widget : object.getComponents<Widget>()) {
    if (widget->isActiveAndEnabled()) out.push_back(widget);
  }
  for (std::size_t i = 0; i < object.children().size(); ++i)
    collectWidgets(*object.children()[i], canvas, out);
}

// A disabled clickable is passed over and the search goes on upwards, but one that is merely not
// interactable is still returned. It therefore absorbs the click instead of letting an enclosing
// clickable have it.
Clickable* clickableAtOrAbove(const Widget& hit) {
  for (GameObject* o = &hit.gameObject(); o; o = o->parent()) {
    for (Clickable* c : o->getComponents<Clickable>()) {
      if (c->isActiveAndEnabled()) return c;
    }
    // Tested after the object's own clickables, so one placed on the canvas object itself can
    // still be found.
    if (o->getComponent<Canvas>()) break;  // clicks do not leave their canvas
  }
  return nullptr;
}

// Reads only the int and float alternatives; a bool gives nullopt, so true does not match 1.
// Double holds both types exactly, so int 16777217 stays different from float 16777216.
std::optional<double> numberIn(const OpArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return *f;
  return std::nullopt;
}

// Bound arguments as a script names them: 3 and 3.0 are the same number.
bool sameArgument(const OpArg& bound, const OpArg& wanted) {
  const auto a = numberIn(bound);
  const auto b = numberIn(wanted);
  if (a && b) return *a == *b;
  return bound == wanted;
}

}  // namespace

// --- Routing ---------------------------------------------------------------------

void UiEvents::afterUpdate() {
  const Input* input = engine_.findService<Input>();
  if (!input) return;
  const Vec2 position = input->pointerPosition();
  const bool down = input->pointerWentDown();
  const bool up = input->pointerWentUp();
  // Both calls get the same position, and pointerMoved is not called, so a press and release
  // within one frame is a click without drag hooks.
  if (down && up) {
    // Both edges since the last frame: held now means released then pressed again.
    if (input->pointerHeld()) {
      pointerWentUp(position);
      pointerWentDown(position);
    } else {
      pointerWentDown(position);
      pointerWentUp(position);
    }
  } else if (down) {
    pointerWentDown(position);
  } else if (up) {
    pointerWentUp(position);
  } else if (input->pointerHeld()) {
    pointerMoved(position);
  }
  // Runs even when the pointer did nothing, since a scene change alone can leave the focused
  // clickable outside the current group.
  updateFocus(*input);
}

// All press state is set before the hooks run, so a pointerDown hook that asks for pressedWidget()
// or focused() gets this press. A press on empty space or on a non-interactable clickable leaves
// focus where it was.
void UiEvents::pointerWentDown(Vec2 position) {
  Widget* hit = raycast(position);
  pressedWidget_ = hit;
  pressedClickable_ = hit ? clickableAtOrAbove(*hit) : nullptr;
  if (Clickable* clicked = pressedClickable_.get(); clicked && clicked->interactable)
    focused_ = clicked;
  lastPointer_ = position;
  dragging_ = false;
  if (hit)
    send(hit->gameObject(), &Behaviour::pointerDown, "pointerDown", {position, {0.0f, 0.0f}, 0});
}

// Events go to the widget the press began on, wherever the pointer is now. Pressed at (100, 50)
// and next seen at (104, 50), it sends dragBegin and then dragMove, both with a delta of (4, 0).
void UiEvents::pointerMoved(Vec2 position) {
  Widget* pressed = pressedWidget_.get();
  if (!pressed || position == lastPointer_) return;
  const PointerEvent event{position, position - lastPointer_, 0};
  // Updated before sending, so the next delta starts from here whatever the hooks do.
  lastPointer_ = position;
  GameObject& object = pressed->gameObject();
  if (!dragging_) {
    dragging_ = true;
    send(object, &Behaviour::dragBegin, "dragBegin", event);
  }
  send(object, &Behaviour::dragMove, "dragMove", event);
}

// The release frame does not pass through pointerMoved, so dragEnd carries the last stretch of
// movement as its delta. Movement seen only in that frame starts no drag: down at (10, 10) and up
// at (30, 10) can still click.
void UiEvents::pointerWentUp(Vec2 position) {
  Widget* pressed = pressedWidget_.get();
  if (pressed && dragging_) {
    send(pressed->gameObject(), &Behaviour::dragEnd, "dragEnd",
         {position, position - lastPointer_, 0});
  }
  // Read after dragEnd, whose hooks may have removed the clickable. The press state is then
  // cleared before click(), so handlers run with no press in progress.
  Clickable* downOn = pressedClickable_.get();
  pressedWidget_.reset();
  pressedClickable_.reset();
  dragging_ = false;
  if (!downOn) return;
  // A fresh raycast, so a widget that appeared on top since the press blocks the click. Comparing
  // clickables rather than widgets lets a press on a button's label end on its picture.
  Widget* hit = raycast(position);
  if (hit && clickableAtOrAbove(*hit) == downOn && downOn->canClick()) downOn->click();
}

void UiEvents::send(GameObject& object, PointerHook hook, const char* hookName,
                    const PointerEvent& event) {
  std::vector<Ref<Behaviour>> receivers;  // a hook may add or remove components
  for (Behaviour* b : object.getComponents<Behaviour>()) receivers.emplace_back(b);
  // Each receiver is looked up and checked again just before its call, because an earlier hook may
  // have removed or disabled it. An exception is reported and the remaining receivers still run.
  for (const auto& ref : receivers) {
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    try {
      (b->*hook)(event);
    } catch (const std::exception& error) {
      engine_.reportError(object.path() + ": " + b->typeName() + "." + hookName, error);
    }
  }
}

// --- Draw order and hits ---------------------------------------------------------

std::vector<Canvas*> UiEvents::canvasesInDrawOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : engine_.findObjectsOfType<Canvas>()) {
    // One canvas an object: a second one on the same object is ignored.
    if (canvas->isActiveAndEnabled() && canvas->gameObject().getComponent<Canvas>() == canvas)
      canvases.push_back(canvas);
  }
  // The sort must be stable: canvases with equal sortOrder keep the order in which the engine
  // listed them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

std::vector<Widget*> UiEvents::drawOrder() const {
  std::vector<Widget*> widgets;
  for (const Canvas* canvas : canvasesInDrawOrder())
    collectWidgets(canvas->gameObject(), *canvas, widgets);
  return widgets;
}

// Walks the drawing order backwards, so the first match is the one on top. canvas() cannot be null
// here, since the widgets were collected from beneath a canvas.
Widget* UiEvents::raycast(Vec2 screenPoint) const {
  const std::vector<Widget*> widgets = drawOrder();
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    Widget* widget = *it;
    if (widget->raycastTarget &&
        widget->canvas()->toScreen(widget->rect, screen()).contains(screenPoint)) {
      return widget;
    }
  }
  return nullptr;
}

// --- Automation queries ----------------------------------------------------------

std::vector<Button*> UiEvents::activeButtons() const {
  std::vector<Button*> out;
  engine_.forEachObject([&out](GameObject& o) {
    for (Button* button : o.getComponents<Button>()) {
      if (button->isActiveAndEnabled()) out.push_back(button);
    }
  });
  return out;
}

std::vector<ButtonInfo> UiEvents::buttons() const {
  std::vector<ButtonInfo> out;
  for (Button* button : activeButtons()) {
    // handlers and args are filled in step below: args[i] belongs to handlers[i].
    ButtonInfo info{button->gameObject().path(), {}, {}, button->interactable, button};
    for (const auto& entry : button->onClick) {
      info.handlers.push_back(entry.operation);
      info.args.push_back(entry.arg);
    }
    out.push_back(std::move(info));
  }
  return out;
}

// Counts matching buttons, not entries, so a button with two matching entries counts once. With
// index 1, the first match compares 0 and raises seen to 1, and the second match is returned.
Button* UiEvents::findButton(std::string_view handler, const std::optional<OpArg>& arg,
                             int index) const {
  if (index < 0) return nullptr;
  int seen = 0;
  for (Button* button : activeButtons()) {
    const bool matches =
        std::any_of(button->onClick.begin(), button->onClick.end(), [&](const auto& entry) {
          return entry.operation == handler && (!arg || sameArgument(entry.arg, *arg));
        });
    if (matches && seen++ == index) return button;
  }
  return nullptr;
}

Button* UiEvents::buttonAt(std::string_view path) const {
  GameObject* object = engine_.objectAtPath(path);
  if (!object || !object->activeInHierarchy()) return nullptr;
  for (Button* button : object->getComponents<Button>()) {
    if (button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

// alive() is tested first, as the caller may hold a clickable whose object has been destroyed.
bool UiEvents::press(Clickable& clickable) {
  if (!clickable.alive() || !clickable.canClick()) return false;
  clickable.click();
  return true;
}

std::vector<TextInfo> UiEvents::texts(std::string_view pathPrefix) const {
  std::vector<TextInfo> out;
  engine_.forEachObject([&](GameObject& o) {
    for (Text* text : o.getComponents<Text>()) {
      if (!text->isActiveAndEnabled()) continue;
      std::string path = o.path();
      // An empty prefix matches every path. This is a plain text comparison, so "Menu" also
      // matches "Menu2/Title".
      if (path.starts_with(pathPrefix)) out.push_back({std::move(path), text->text});
    }
  });
  return out;
}

// --- Focus -------------------------------------------------------------------------

int focusStep(const Input& input) {
  const bool tab = input.getKeyDown("Tab");
  const bool shift = input.getKey("Left Shift");
  const bool next = input.getKeyDown("Down") || input.getKeyDown("Right") || (tab && !shift);
  const bool previous = input.getKeyDown("Up") || input.getKeyDown("Left") || (tab && shift);
  return (next ? 1 : 0) - (previous ? 1 : 0);
}

Button* UiEvents::focusedButton() const { return dynamic_cast<Button*>(focused_.get()); }

// The clickables of the topmost canvas that takes the keys and has an interactable one, in draw
// order; the group keeps its non-interactable ones so a focused button that gets disabled keeps
// focus.
std::vector<Clickable*> UiEvents::focusGroup() const {
  const std::vector<Canvas*> canvases = canvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->keyboardFocus) continue;
    std::vector<Widget*> widgets;
    collectWidgets((*it)->gameObject(), **it, widgets);
    std::vector<Clickable*> group;
    bool any = false;
    for (Widget* widget : widgets) {
      if (auto* clickable = dynamic_cast<Clickable*>(widget)) {
        group.push_back(clickable);
        any = any || clickable->interactable;
      }
    }
    // A canvas whose clickables are all non-interactable is passed over, and the next one down
    // gets the keys.
    if (any) return group;
  }
  return {};
}

// Focus for a group the focused clickable is not in: the one last focused there, else the first.
Clickable* UiEvents::refocus(const std::vector<Clickable*>& group) {
  // Runs even when the group is empty, so the focus left behind can be restored once its canvas
  // takes the keys again.
  if (focused_) remembered_.emplace_back(focused_.get());
  std::erase_if(remembered_, [](const Ref<Clickable>& r) { return !r.get(); });
  // Newest first, so the clickable focused most recently in this group wins.
  for (auto it = remembered_.rbegin(); it != remembered_.rend(); ++it) {
    Clickable* earlier = it->get();
    if (earlier->interactable && std::find(group.begin(), group.end(), earlier) != group.end()) {
      // A reverse iterator's base() is one element further on, so next(it).base() points at the
      // very entry being looked at.
      remembered_.erase(std::next(it).base());
      return earlier;
    }
  }
  constexpr std::size_t kRemembered = 8;  // overlays stack a few deep at most
  if (remembered_.size() > kRemembered)
    remembered_.erase(remembered_.begin(), remembered_.end() - kRemembered);
  const auto first =
      std::find_if(group.begin(), group.end(), [](const Clickable* c) { return c->interactable; });
  return first == group.end() ? nullptr : *first;
}

void UiEvents::updateFocus(const Input& input) {
  // Leaves before the group is examined, so focus stays exactly as it was while the pointer is
  // captured.
  if (input.pointerCaptured()) return;
  const Gui* gui = engine_.findService<Gui>();
  if (gui && gui->holdsFocus()) {
    focused_.reset();
    return;
  }
  const std::vector<Clickable*> group = focusGroup();
  // The group holds no null pointers, so having no focus also ends up in refocus.
  auto at = std::find(group.begin(), group.end(), focused_.get());
  if (at == group.end()) {
    focused_ = refocus(group);
    at = std::find(group.begin(), group.end(), focused_.get());
    if (at == group.end()) return;
  }
  if (const int step = focusStep(input); step != 0) {
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    std::ptrdiff_t index = at - group.begin();
    for (std::ptrdiff_t tries = 0; tries < size; ++tries) {
      // Adding size keeps the result from going negative: from index 0 of 3, step -1 gives (0 - 1
      // + 3) % 3 = 2. The group has an interactable member, so the loop stops on one, possibly the
      // starting one.
      index = (index + step + size) % size;
      if (group[static_cast<std::size_t>(index)]->interactable) break;
    }
    focused_ = group[static_cast<std::size_t>(index)];
  }
  // Comes after the move, so "Down" and "Return" in one frame press the newly focused clickable.
  // press() refuses one that was disabled while focused.
  if (input.getKeyDown("Return")) press(*focused_.get());
}

}  // namespace engine
