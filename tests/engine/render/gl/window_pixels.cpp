/*
 * Asks SDL for the native X11 display and window, then has Xlib fetch a 1 x 1 image at the given
 * point. Another video driver or a failed fetch gives nullopt and a reason.
 */
#include "tests/engine/render/gl/window_pixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wildscope::testing {

std::optional<Rgb> windowPixel(SDL_Window* window, int x, int y, std::string& error) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks this version, so it is set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = "not an X window";
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  XSync(display, False);  // the swaps sent so far are on the screen
  XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) {
    error = "the X server gave no image of the window";
    return std::nullopt;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // 0xFF8000 becomes 255, 128, 0.
  return Rgb{static_cast<int>((pixel >> 16) & 0xffu), static_cast<int>((pixel >> 8) & 0xffu),
             static_cast<int>(pixel & 0xffu)};
}

}  // namespace wildscope::testing
