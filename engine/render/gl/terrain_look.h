// Draws terrain patches in the scene's TerrainLook: grass, dirt, rock, sand and snow blended by
// height, slope and world-space noise at three scales (none of it a repeating texture, so
// nothing tiles). Include only from .cpp files that already see the GL headers.
#pragma once

#include <vector>

#include "engine/render/gl/lit_frame.h"
#include "engine/render/terrain_look.h"

namespace engine::gl {

struct TerrainDraw {
  const GpuMesh* mesh = nullptr;
  Mat4 model{1.0f};
};

class TerrainPainter {
 public:
  TerrainPainter();
  ~TerrainPainter();
  TerrainPainter(const TerrainPainter&) = delete;
  TerrainPainter& operator=(const TerrainPainter&) = delete;
  void draw(const LitFrame& frame, const TerrainLook& look,
            const std::vector<TerrainDraw>& patches) const;

 private:
  // The ground where snow may lie, and the same without the snow's work on every pixel for the
  // scenes that have none.
  Program snowy_;
  Program bare_;
  GLuint detail_ = 0;  // the fine noise
};

}  // namespace engine::gl
