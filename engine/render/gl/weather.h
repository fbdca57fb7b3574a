// Falling rain and snow: a few hundred streaks or flakes in a box that follows the camera, all
// drawn in one call. Each keeps a fixed place in the box and falls through it on the GPU, so the
// CPU does nothing per particle and a frame costs one small draw.
//
//   weatherPainter.draw(Weather::Rain, viewProj, cameraPosition, time, look.particleColour);
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace engine::gl {

// How many particles the weather shows; 0 for weather that has none.
int particlesFor(Weather weather);

// Needs a current GL context for its life.
class WeatherPainter {
 public:
  WeatherPainter();
  ~WeatherPainter();
  WeatherPainter(const WeatherPainter&) = delete;
  WeatherPainter& operator=(const WeatherPainter&) = delete;

  // Draws over the scene with depth test, so shapes in front hide what falls behind them.
  void draw(Weather weather, const Mat4& viewProj, Vec3 camera, float time, Vec3 colour);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
