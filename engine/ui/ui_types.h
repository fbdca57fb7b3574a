// Small value types shared by the retained UI and the immediate-mode GUI.
#pragma once

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/input/rect.h"

namespace engine {

// The size of the screen the UI draws on, in pixels.
enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Centre,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

using Colour = Vec4;  // r, g, b, a in 0..1

}  // namespace engine
