// Gui: the immediate-mode GUI. Behaviours call it from their guiPass hook every frame; each call
// records one draw command for the renderer, and button() reports a completed click.
//
//   void guiPass() override {
//     auto& gui = engine().service<engine::Gui>();
//     gui.setScale(1280.0f / 1920.0f, 720.0f / 1080.0f);  // rects below are in 1920x1080 units
//     gui.box({0, 0, 400, 300}, "Paused");
//     if (gui.button({100, 100, 200, 60}, "Resume")) Resume();
//     gui.label({100, 180, 300, 40}, "Score: 10", {.fontSize = 24});
//     gui.texture({20, 20, 64, 64}, "crosshair");
//   }
//
// The GUI pass starts after the modules' afterUpdate: the command list is cleared, the scale is
// reset to 1 and the Input service's pointer is read for the frame. The list stays as recorded
// until the next frame's pass, for the renderer to draw. The scale holds until changed within a
// frame, so a behaviour sets its own before drawing.
//
// Focus, for playing without a mouse: one of the buttons drawn in a frame is focused, by its
// place in drawing order. A button is known by its text and background picture, so focus
// follows it while its rect moves (a sliding button) or other buttons come and go (a page's
// "previous" button); when the focused one is no longer drawn, the first button drawn takes
// focus, which is how a new screen starts at its first button. "Down", "Right" and "Tab" move
// to the next button, "Up", "Left" and "Left Shift"+"Tab" to the previous, wrapping; "Return"
// makes the focused button's button() true once, as a click would. A pointer click moves focus
// to the clicked button. Nothing moves while the pointer is captured. Keys act on the buttons
// of the last frame, so a button is first seen focused the frame after a screen opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Engine;

// How a button or label looks. A background picture fills the rect under the text; a button
// with one is drawn as that picture instead of the default grey face.
struct GuiStyle {
  float fontSize = 14.0f;
  Colour colour{1.0f};
  TextAlign alignment = TextAlign::TopLeft;
  std::string background{};  // picture name; empty: none
};

struct GuiCommand {
  enum class Kind { Button, Label, Texture, Box };
  Kind kind = Kind::Box;
  Rect rect;             // screen pixels, after the scale
  std::string text;      // button, label and box text
  std::string texture;   // texture name
  GuiStyle style;        // buttons and labels; the font size is scaled by the vertical scale
  bool pressed = false;  // a button the pointer holds down inside it right now
  bool focused = false;  // the focused button (see the note at the top)
};

class Gui : public Module {
 public:
  explicit Gui(Engine& engine) : engine_(engine) {}

  void afterUpdate() override;  // starts the frame's GUI pass
  void endFrame() override;     // keeps the pass' buttons for the next frame's focus

  void setScale(float sx, float sy) { scale_ = {sx, sy}; }
  Vec2 scale() const { return scale_; }

  // True in the frame the pointer is released inside the rect after going down inside it; one
  // click completes only the first button drawn that contains both points.
  bool button(const Rect& rect, std::string_view text);
  bool button(const Rect& rect, std::string_view text, const GuiStyle& style);
  void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  void texture(const Rect& rect, std::string_view name);
  void box(const Rect& rect, std::string_view text = {});

  const std::vector<GuiCommand>& commands() const { return commands_; }
  // True while the last finished pass drew a button: the GUI then holds the keyboard focus.
  bool holdsFocus() const { return !drawnButtons_.empty(); }

 private:
  Rect toScreen(const Rect& rect) const;
  void readPointer();
  void startPress();
  void finishPress();
  void updateFocus();

  Engine& engine_;
  Vec2 scale_{1.0f};
  std::vector<GuiCommand> commands_;
  Vec2 pointer_{0.0f};
  bool holding_ = false;
  Vec2 pressStart_{0.0f};  // where the held pointer went down
  bool pressing_ = false;
  Vec2 clickStart_{0.0f};                  // where the press that ended this frame went down
  bool clickPending_ = false;              // a press ended this frame and no button took it yet
  std::vector<std::string> drawnButtons_;  // the last finished pass' buttons, by identity
  int buttonsDrawn_ = 0;                   // buttons drawn so far in this pass
  int focus_ = -1;                         // the focused button's place, -1: none
  std::string focusIdentity_;
  bool activate_ = false;  // "Return" went down and the focused button has not taken it yet
};

}  // namespace engine
