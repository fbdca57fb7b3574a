/*
 * Turns immediate-mode GUI calls into a list of draw commands in screen units, while button()
 * reports clicks at once. afterUpdate() must precede a frame's GUI calls: it clears the list,
 * resets the scale, turns pointer input into at most one pending click and settles the focus.
 * endFrame() must follow them, because focus moves over the buttons it noted from the previous
 * frame.
 */
#include "engine/ui/gui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_events.h"

namespace engine {

void Gui::afterUpdate() {
  commands_.clear();
  scale_ = Vec2(1.0f);
  readPointer();
  updateFocus();
}

void Gui::endFrame() {
  drawnButtons_.clear();
  for (const GuiCommand& command : commands_) {
    // Caption and background together identify a button across frames; updateFocus() compares
    // these strings.
    if (command.kind == GuiCommand::Kind::Button)
      drawnButtons_.push_back(command.text + '\n' + command.style.background);
  }
}

void Gui::updateFocus() {
  buttonsDrawn_ = 0;
  activate_ = false;
  if (drawnButtons_.empty()) {
    focus_ = -1;
    focusIdentity_.clear();
    return;
  }
  const int count = static_cast<int>(drawnButtons_.size());
  const auto at = [this](int i) -> const std::string& {
    return drawnButtons_[static_cast<std::size_t>(i)];
  };
  // If the buttons have shifted, focus follows the identity to its new index, or goes to the first
  // button when it is gone.
  if (focus_ < 0 || focus_ >= count || at(focus_) != focusIdentity_) {
    const auto found = std::find(drawnButtons_.begin(), drawnButtons_.end(), focusIdentity_);
    focus_ = found == drawnButtons_.end() ? 0 : static_cast<int>(found - drawnButtons_.begin());
  }
  const Input* input = engine_.findService<Input>();
  if (input && !input->pointerCaptured()) {
    // Adding count keeps the remainder from going negative: from button 0 of 3, a step of -1 gives
    // 2.
    focus_ = (focus_ + focusStep(*input) + count) % count;
    activate_ = input->getKeyDown("Return");
  }
  focusIdentity_ = at(focus_);
}

void Gui::readPointer() {
  clickPending_ = false;
  const Input* input = engine_.findService<Input>();
  if (!input) {
    pressing_ = holding_ = false;
    return;
  }
  pointer_ = input->pointerPosition();
  holding_ = input->pointerHeld();
  const bool down = input->pointerWentDown();
  const bool up = input->pointerWentUp();
  // The old press must finish first; the other way round, the new press would be ended at once.
  if (down && up && holding_) {  // released, then pressed again, since the last frame
    finishPress();
    startPress();
    return;
  }
  if (down) startPress();
  if (up) finishPress();
}

void Gui::startPress() {
  pressStart_ = pointer_;
  pressing_ = true;
}

void Gui::finishPress() {
  if (!pressing_) return;
  pressing_ = false;
  // Copied, because a new press in the same frame overwrites pressStart_.
  clickStart_ = pressStart_;
  clickPending_ = true;
}

Rect Gui::toScreen(const Rect& rect) const {
  return {rect.x * scale_.x, rect.y * scale_.y, rect.width * scale_.x, rect.height * scale_.y};
}

bool Gui::button(const Rect& rect, std::string_view text) { return button(rect, text, {}); }

bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  const Rect screen = toScreen(rect);
  const int index = buttonsDrawn_++;
  std::string identity = std::string(text) + '\n' + style.background;
  bool focused = index == focus_ && identity == focusIdentity_;
  // Press and release must both fall inside the button.
  bool clicked = clickPending_ && screen.contains(clickStart_) && screen.contains(pointer_);
  if (clicked) {  // focus moves to the clicked button at once
    // Consumes the click, so of two overlapping buttons the one drawn first gets it.
    clickPending_ = false;
    activate_ = false;
    // An earlier button may already be stored as focused this frame; clearing it leaves a single
    // ring.
    for (GuiCommand& earlier : commands_) earlier.focused = false;
    focused = true;
    focus_ = index;
    focusIdentity_ = std::move(identity);
  } else if (focused && activate_) {
    clicked = true;
  }
  if (focused) activate_ = false;  // one press, even when the pointer clicked it too
  GuiCommand command{GuiCommand::Kind::Button, screen, std::string(text), {}, style, false};
  command.style.fontSize *= scale_.y;
  command.pressed =
      pressing_ && holding_ && screen.contains(pressStart_) && screen.contains(pointer_);
  command.focused = focused;
  commands_.push_back(std::move(command));
  return clicked;
}

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  GuiCommand command{GuiCommand::Kind::Label, toScreen(rect), std::string(text), {}, style, false};
  command.style.fontSize *= scale_.y;
  commands_.push_back(std::move(command));
}

void Gui::texture(const Rect& rect, std::string_view name) {
  commands_.push_back(
      {GuiCommand::Kind::Texture, toScreen(rect), {}, std::string(name), {}, false});
}

void Gui::box(const Rect& rect, std::string_view text) {
  commands_.push_back({GuiCommand::Kind::Box, toScreen(rect), std::string(text), {}, {}, false});
}

}  // namespace engine
