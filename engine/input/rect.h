// A rectangle in screen pixels or canvas units: origin top left, y down.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Left and top edges are inside, right and bottom edges are not, so neighbours never overlap.
  bool contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace engine
