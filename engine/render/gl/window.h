// Window: the game's SDL window with an OpenGL 3.3 core context (through libepoxy). It keeps
// the engine's Screen service at the drawable size, asks the Device to quit when the window is
// closed, and reports when it is minimised (the loop then stops stepping game time).
//
//   auto window = engine::Window::open(engine, {.width = 1280, .height = 720});
//   if (!window) return;                      // no display: the reason is in the log
//   window->pumpEvents([&](const SDL_Event& e) { input.handle(e); });
//   ... draw ...
//   window->swap();
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/display_mode.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop-sized, borderless
  bool vsync = false;
  std::string title = "wildscope";
};

class Window {
 public:
  // Nullptr, with an error line in the engine's log, when no window can be had (no display,
  // no OpenGL 3.3). The engine's services may be provided later: events read them when they come.
  static std::unique_ptr<Window> open(Engine& engine, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events (close, resize, minimise) and hands each one to `each`.
  void pumpEvents(const std::function<void(const SDL_Event&)>& each = {});
  // Blocks up to `milliseconds` for an event; used while minimised so the loop does not spin.
  void waitForEvent(int milliseconds);
  void swap();
  // Switches full screen, the windowed size and vsync at once; the Screen follows.
  void apply(const DisplayChoice& choice);

  bool minimised() const { return minimised_; }
  bool closeRequested() const { return closeRequested_; }
  int width() const { return width_; }  // drawable pixels
  int height() const { return height_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window(Engine& engine, SDL_Window* window, void* context);
  void handle(const SDL_Event& event);
  void refreshSize();

  Engine& engine_;
  SDL_Window* window_;
  void* context_;
  int width_ = 0;
  int height_ = 0;
  bool minimised_ = false;
  bool closeRequested_ = false;
};

}  // namespace engine
