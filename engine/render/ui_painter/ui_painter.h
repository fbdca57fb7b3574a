// UiPainter: draws the 2D layer on top of the 3D image with Dear ImGui's draw lists: the
// retained widgets in draw order, the immediate-mode GUI's commands, a playing splash video,
// the loading bar of a background scene load and the busy spinner.
//
// The window owns it and calls it on the thread that owns the GL context:
//
//   engine::UiPainter painter(window, glContext);         // after the context is current
//   while (running) {
//     while (SDL_PollEvent(&event)) { painter.processEvent(event); /* then the game's input */ }
//     engine.step(dt);
//     renderer.drawScene(engine);                           // the 3D pass
//     painter.draw(engine);                                 // this layer, then swap
//     SDL_GL_SwapWindow(window);
//   }
//   // destroy the painter before the GL context
//
// Named sprites are drawn by the painters content registers in the SpritePainters service
// (sprite_painters.h); without one, a named sprite is a rounded rect in its colour.
// ImGui only draws here: the game's pointer goes through Input and UiEvents, never ImGui.
// The focused retained clickable and the focused GUI button get a focus ring while the pointer
// is not captured; UI text (Text widgets, GUI labels, buttons and boxes) is drawn at the Screen
// service's textScale, shrunk back towards its authored size where the larger text would not
// fit its rect.
// Fonts are loaded on the first draw (DejaVu Sans at a few sizes; ImGui's own font, with a
// warning in the engine log, when the file is missing).
#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class RenderImage;
struct LoadOperation;

// The GL texture holding a render image's colour (0: none), from the renderer that drew it.
using ImageTextures = std::function<unsigned int(const RenderImage&)>;

inline constexpr const char* kDefaultUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiPainter {
 public:
  UiPainter(SDL_Window* window, void* glContext, std::string fontPath = kDefaultUiFontPath);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Feeds window events to ImGui's books; mouse and keys are left alone (they are the game's).
  void processEvent(const SDL_Event& event);
  // Draws the 2D layer over whatever the framebuffer holds; leaves the GL state as it found it.
  // The same as record() then submit().
  void draw(Engine& engine);
  // Lays out this frame's 2D layer without drawing it.
  void record(Engine& engine);
  // Draws the layer last recorded over whatever the framebuffer holds, once; leaves the GL state
  // as it found it. Nothing when nothing was recorded since the last submit.
  void submit();

  // The background load whose bar to show until it is done (nullptr: none). The engine does
  // not expose its running loads, so whoever starts one hands it over.
  // Shows this load's bar; without one, the engine's own background load shows.
  void showLoad(std::shared_ptr<const LoadOperation> load) { load_ = std::move(load); }
  // Where Image pictures (render images) find their textures; without it they show the sprite.
  void setImageTextures(ImageTextures textures);
  // True once fonts are loaded and DejaVu Sans is in use (false: ImGui's fallback font).
  bool usingTtfFont() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::shared_ptr<const LoadOperation> load_;
};

}  // namespace engine
