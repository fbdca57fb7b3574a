// Draws the scene's WaterSurfaces after the opaque scene: the sky reflected with a fresnel term
// (the water's own colour looking down, the sky at a glancing view), ripples that move with game
// time and the sun's glint. Blended, without writing depth. Include only from .cpp files that
// already see the GL headers.
#pragma once

#include <vector>

#include "engine/render/gl/lit_frame.h"
#include "engine/render/terrain_look.h"

namespace engine::gl {

class WaterPainter {
 public:
  WaterPainter();
  // The surfaces the camera sees, in any order: they are flat and rarely overlap.
  void draw(const LitFrame& frame, const std::vector<const WaterSurface*>& surfaces) const;

 private:
  Program program_;
  GpuMesh quad_;  // 2 x 2 in x and z, facing up
};

}  // namespace engine::gl
