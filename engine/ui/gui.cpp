#include "engine/ui/gui.h"

#include "engine/input/input.h"

namespace engine {

void Gui::afterUpdate() {
  commands_.clear();
  scale_ = Vec2(1.0f);
  readPointer();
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
  clickStart_ = pressStart_;
  clickPending_ = true;
}

Rect Gui::toScreen(const Rect& rect) const {
  return {rect.x * scale_.x, rect.y * scale_.y, rect.width * scale_.x, rect.height * scale_.y};
}

bool Gui::button(const Rect& rect, std::string_view text) { return button(rect, text, {}); }

bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  const Rect screen = toScreen(rect);
  const bool clicked = clickPending_ && screen.contains(clickStart_) && screen.contains(pointer_);
  if (clicked) clickPending_ = false;
  GuiCommand command{GuiCommand::Kind::Button, screen, std::string(text), {}, style, false};
  command.style.fontSize *= scale_.y;
  command.pressed =
      pressing_ && holding_ && screen.contains(pressStart_) && screen.contains(pointer_);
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
