// ImageEffectBase: a full-screen effect on a camera. It needs a Camera on its own object and
// draws through a material made from its editor-set `shader` the first time it is asked for,
// dropped again when the effect is disabled (a later use makes a fresh one).
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

class ImageEffectBase : public engine::Behaviour {
 public:
  std::string shader;  // the full-screen pass's shader, by name

  void whenDisabled() override;

  // Throws EngineError when the object has no Camera.
  engine::Camera& camera() const { return gameObject().requireComponent<engine::Camera>(); }
  // Made from `shader` on first use.
  engine::Material& material();
  // The material as the render queue holds it; null until first used.
  const std::shared_ptr<engine::Material>& sharedMaterial() const { return material_; }

 private:
  std::shared_ptr<engine::Material> material_;
};
