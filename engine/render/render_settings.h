// RenderSettings: the lighting a scene sets for itself: ambient light and the sky material.
// They go back to their defaults when a scene unloads, so a dark night scene does not leave
// the next scene dark.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/render/material.h"

namespace engine {

struct AmbientLight {
  Vec4 colour{0.21f, 0.23f, 0.26f, 1.0f};  // RGBA, 0..1
  float intensity = 1.0f;
};

class RenderSettings : public Module {
 public:
  AmbientLight ambient;
  std::shared_ptr<Material> skyMaterial;  // null: the camera's clear colour shows instead

  void sceneUnloading() override { resetToDefaults(); }
  void resetToDefaults();
};

}  // namespace engine
