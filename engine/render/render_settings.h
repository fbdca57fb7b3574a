// RenderSettings: the lighting a scene sets for itself: ambient light, the sky material and the
// weather. They go back to their defaults when a scene unloads, so a dark night scene does not
// leave the next scene dark.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/render/material.h"

namespace engine {

// What the sky does besides the sun: clouds, fog and falling rain or snow follow it.
enum class Weather { Clear, Overcast, Fog, Rain, Snow };

struct AmbientLight {
  Vec4 colour{0.21f, 0.23f, 0.26f, 1.0f};  // RGBA, 0..1
  float intensity = 1.0f;
};

class RenderSettings : public Module {
 public:
  AmbientLight ambient;
  std::shared_ptr<Material> skyMaterial;  // null: the camera's clear colour shows instead
  Weather weather = Weather::Clear;

  void sceneUnloading() override { resetToDefaults(); }
  void resetToDefaults();
};

}  // namespace engine
