/*
 * Opens an SDL window with its GL context and keeps the engine informed of its size and state.
 * open() acquires the video subsystem, the window and the context in that order, undoing earlier
 * steps if a later one fails, and the destructor releases them in reverse. Each pumpEvents() call
 * passes events through handle(), which updates the close and minimise flags, then refreshSize()
 * copies the drawable size to the Screen service. Services are looked up at each use, so a missing
 * one is simply skipped.
 */
#include "engine/render/gl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"

namespace engine {
namespace {

// SDL gives an empty string when it has no error recorded, which can happen when only the version
// check in open() fails.
std::string sdlError() {
  const char* error = SDL_GetError();
  return error && *error ? error : "unknown SDL error";
}

// Has to run before the window is created: SDL reads these attributes when it makes the window and
// the context.
void requestCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines
}

// SDL falls back to its off-screen driver when there is no display; a window nobody can see is
// no window, unless that driver was asked for by name.
bool onARealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

}  // namespace

std::unique_ptr<Window> Window::open(Engine& engine, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine.log().error("cannot open a window, no display available: " + sdlError());
    return nullptr;
  }
  if (!onARealDisplay()) {
    engine.log().error(
        "cannot open a window, no display available (set DISPLAY or WAYLAND_DISPLAY)");
    // SDL counts subsystem starts, so each failed path after a successful init needs this matching
    // quit.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  requestCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    engine.log().error("cannot open a window: " + sdlError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // epoxy_gl_version needs a current context, which SDL_GL_CreateContext leaves behind, so the
  // null test comes first. It returns ten times the major version plus the minor: 3.3 gives 33.
  if (!context || epoxy_gl_version() < 33) {
    engine.log().error("cannot open a window: no OpenGL 3.3 core context: " + sdlError());
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The result is not checked, so a driver that refuses vsync doesn't stop the window from
  // opening.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::unique_ptr<Window>(new Window(engine, window, context));
}

// Takes over the window and context, and reads the size at once so width() and height() are filled
// in before the first pumpEvents().
Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(engine), window_(window), context_(context) {
  refreshSize();
}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  // Not SDL_Quit: the audio and input backends may still hold their own subsystems.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The flags are updated before the callback sees the event. The size is read once after the queue
// is empty, so a burst of resize events costs one refresh.
void Window::pumpEvents(const std::function<void(const SDL_Event&)>& each) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
    if (each) each(event);
  }
  refreshSize();
}

// With a null event SDL leaves what arrived in the queue, for the next pumpEvents() to handle.
void Window::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::apply(const DisplayChoice& choice) {
  if (SDL_SetWindowFullscreen(window_, choice.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
      0) {
    engine_.log().warning("cannot switch full screen: " + sdlError());
  }
  // Comes after leaving full screen, so that the size applies to the ordinary window. A failed
  // switch is only logged, and the remaining settings are still tried.
  if (!choice.fullscreen) SDL_SetWindowSize(window_, choice.width, choice.height);
  if (SDL_GL_SetSwapInterval(choice.vsync ? 1 : 0) != 0) {
    engine_.log().warning("cannot switch vsync: " + sdlError());
  }
  refreshSize();
}

void Window::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closeRequested_ = true;
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    default:
      break;
  }
  if (closeRequested_) {
    if (auto* device = engine_.findService<Device>()) device->quit();
  }
}

void Window::refreshSize() {
  // Pixels, not window units: on a display scaled by 2, a 1280 x 720 window can report 2560 x
  // 1440.
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  if (auto* screen = engine_.findService<Screen>()) {
    // A minimised window reports 0 x 0; cameras keep the last real size instead.
    // Only the size: the text scale is a setting, not the window's.
    if (width_ > 0 && height_ > 0) {
      screen->width = width_;
      screen->height = height_;
    }
  }
}

}  // namespace engine
