// RenderQueue: what behaviours asked the renderer to do this frame beyond drawing the enabled
// cameras: one-off camera renders (also of disabled cameras, optionally with a replacement
// shader) and full-screen passes. The renderer runs them after the frame's steps; the queue
// empties when the next frame begins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// Draws `source` into `destination` through `material`, after `camera` has rendered.
struct FullScreenPass {
  Ref<Camera> camera;
  const Texture* source = nullptr;     // null: the camera's own image
  RenderImage* destination = nullptr;  // null: what the camera shows on (its target or screen)
  std::shared_ptr<Material> material;
};

struct CameraRender {
  Ref<Camera> camera;
  std::string replacementShader;  // empty: the objects' own materials
  std::string replacementTag;
};

class RenderQueue : public Module {
 public:
  void beginFrame() override { clear(); }

  void addPass(FullScreenPass pass) { passes_.push_back(std::move(pass)); }
  void addCameraRender(CameraRender render) { cameraRenders_.push_back(std::move(render)); }
  const std::vector<FullScreenPass>& passes() const { return passes_; }
  const std::vector<CameraRender>& cameraRenders() const { return cameraRenders_; }
  void clear();

 private:
  std::vector<FullScreenPass> passes_;
  std::vector<CameraRender> cameraRenders_;
};

}  // namespace engine
