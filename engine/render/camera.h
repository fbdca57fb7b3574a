// Camera: a behaviour that sees the scene from its object, looking along +Z with +Y up and +X
// right. Headless it is a model: field of view, clip planes, layer mask, target image and the
// viewport maths the game aims with; the renderer draws the enabled cameras by depth.
//
//   auto& camera = eye.addComponent<engine::Camera>();
//   camera.fieldOfView = 40.0f;
//   engine::ViewportRay ray = camera.viewportPointToRay({0.5f, 0.5f, 0.0f});  // through the centre
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right. Pixel sizes come
// from the target image, or from the Screen service when the camera draws on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

enum class ClearMode { Sky, SolidColour, DepthOnly, Nothing };

// Extra images a camera asks for alongside its colour image. Recorded only: the OpenGL renderer
// makes none, since its depth and depth-and-normals replacement renders (render_queue.h) give
// the same data in an image of one's own.
enum DepthTextureBits : std::uint8_t {
  kDepthTexture = 1,
  kDepthNormalsTexture = 2,
};

struct ViewportRay {
  Vec3 origin{0.0f};     // on the near plane
  Vec3 direction{0.0f};  // unit length
};

class Camera : public Behaviour {
 public:
  using TrackedType = Camera;  // looked up every frame for the draw order

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;                       // drawing order: lower depth first
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
  ClearMode clearMode = ClearMode::Sky;
  Vec4 backgroundColour{0.19f, 0.3f, 0.47f, 1.0f};  // for ClearMode::SolidColour
  RenderImage* targetImage = nullptr;  // null: the screen. Not owned (usually the ImagePool's)
  std::uint8_t depthTextures = 0;      // DepthTextureBits

  // Throw EngineError ("missing service: ...Screen") when drawing on a screen nobody provided.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  // The ray from the near plane through a viewport point; its z is not used.
  ViewportRay viewportPointToRay(Vec3 viewportPoint) const;
  // x and y as viewport coordinates, z the distance in front of the camera (negative: behind).
  Vec3 worldToViewportPoint(Vec3 world) const;
  bool drawsLayer(int layer) const;

  // Takes every setting of `other` (the public fields above); not its enabled flag or object.
  void copyFrom(const Camera& other);
  // Asks for one render this frame, also of a disabled camera (RenderQueue service).
  void render();
  void renderWithShader(std::string shader, std::string replacementTag);
  // Queues a full-screen pass after this camera's render this frame (RenderQueue service).
  void queuePass(std::shared_ptr<Material> material, const Texture* source = nullptr,
                 RenderImage* destination = nullptr);
  int renderCount() const { return renderCount_; }  // one-off renders asked for so far

  // The first enabled camera on an active object tagged "MainCamera", in scene order.
  static Camera* main(const Engine& engine);
  // The enabled cameras on active objects, in drawing order (depth, then scene order).
  static std::vector<Camera*> drawOrder(const Engine& engine);

 private:
  float tanHalfFieldOfView() const;

  int renderCount_ = 0;
};

}  // namespace engine
