// Frontend: what a windowed run adds to the engine: the window, the 3D renderer, and the SDL
// input backend and 2D painter when this build has them. The app's windowed loop is
//
//   auto frontend = engine::Frontend::open(engine, {.width = 1280, .height = 720});
//   while (!quit) {
//     frontend->pumpEvents();
//     if (!frontend->minimised()) { engine.step(dt); frontend->present(); }
//   }
//
// Open it before the platform services if the Screen should start at the window's size; the
// input backend and painter join once the engine's Input service exists. pumpEvents() begins
// every frame's input itself (the last frame's mouse motion and wheel reset, the pointer
// capture the last update asked for applied, gamepads read) before it hands out the events.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"

namespace engine {

class Engine;

class Frontend {
 public:
  // Nullptr when no window can be had; the reason is in the engine's log.
  static std::unique_ptr<Frontend> open(Engine& engine, const WindowOptions& options);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // Applies a new DisplayMode request, begins the frame's input, then handles the window
  // events, each also handed to the input backend and the painter.
  void pumpEvents();
  bool minimised() const { return window_->minimised(); }
  // While minimised: waits a little for the window to come back instead of spinning.
  void idle() { window_->waitForEvent(50); }
  // Draws the frame (3D, then the 2D painter) and shows the one before it; this one shows at
  // the next present or screenshot.
  void present();
  // Draws the frame, writes it to a PNG, and shows it. False with the reason in `error`.
  bool screenshot(const std::string& path, std::string& error);

  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }

 private:
  struct Backends;
  Frontend(Engine& engine, std::unique_ptr<Window> window);
  void drawLastLayer();  // the last frame's 2D layer, onto the back buffer still holding it
  void showLastFrame();
  void attachBackends();
  void applyDisplayMode();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Backends> backends_;
  int displayRevision_ = 0;    // the last DisplayMode request applied
  bool framePending_ = false;  // drawn by present() and not yet swapped onto the screen
};

}  // namespace engine
