// A window's pixels as the X server holds them: what the player sees, after the swap. Kept in
// its own file so Xlib's macros stay out of the tests' headers.
#pragma once

#include <SDL.h>

#include <optional>
#include <ostream>
#include <string>

namespace wildscope::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// x and y from the window's top left; empty (with the reason in `error`) when it cannot be read.
std::optional<Rgb> windowPixel(SDL_Window* window, int x, int y, std::string& error);

}  // namespace wildscope::testing
