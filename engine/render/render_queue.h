// RenderQueue: what behaviours asked the renderer to do this frame beyond drawing the enabled
// cameras: one-off camera renders (also of disabled cameras, optionally with a replacement
// shader) and full-screen passes. The renderer runs them after the frame's steps; the queue
// empties when the next frame begins.
//
// The renderer's order: every one-off render first, in the order asked (they make the images the
// cameras after them read), then the enabled cameras by depth; each camera's passes run right
// after its render (a camera that is only rendered one-off: after that render).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/core/ref.h"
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

// Replacement shaders the renderer knows; another name is warned about once and drawn with the
// objects' own materials. Both write linear view depth (over the far plane) in 16 bits to blue
// (high byte) and alpha (low byte), 0 where nothing was drawn; the depth-and-normals shader also
// writes the view-space normal's x and y, mapped to 0..1, to red and green.
inline constexpr const char* kDepthNormalsShader = "Hidden/Camera-DepthNormalTexture";
inline constexpr const char* kDepthShader = "Hidden/Camera-DepthTexture";
// Full-screen pass shaders the renderer knows: "silhouette" (wall vision; reads _Silhouette,
// _Occluder, _Color, _PatternTex, _PatternScale, _PatternWeight, _GlowStrength, _Aspect,
// _RampTex), "nightvision" (reads _Gain, _Contrast, _Tint, _NoiseAmount, _Vignette,
// _Time) and "copy". Another name is warned about once and drawn as a copy.
inline constexpr const char* kSilhouettePassShader = "silhouette";
inline constexpr const char* kNightVisionPassShader = "nightvision";

struct CameraRender {
  Ref<Camera> camera;
  std::string replacementShader;  // empty: the objects' own materials
  std::string replacementTag;     // not empty: only objects with this tag are drawn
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
