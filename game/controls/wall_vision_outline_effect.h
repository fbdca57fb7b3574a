// WallVisionOutlineEffect: lets objects on the wall-vision layers (animals) be seen as glowing,
// patterned silhouettes where objects on the occluder layers (terrain, rocks) hide them.
//
// Each frame, before its camera renders, two hidden helper cameras that see from the same pose
// render the wall-vision objects (depth and normals) and the occluders (through
// `occluderShader`) into two images borrowed from the ImagePool; after the camera's own render,
// one full-screen pass through the effect's material combines the three. The images go back
// to the pool in the same frame, so steady frames allocate nothing.
//
//   auto& vision = weaponCamera.addComponent<WallVisionOutlineEffect>();
//   vision.wallVisionLayer = 1u << kAnimalLayer;
//   vision.occluderLayer = (1u << kTerrainLayer) | (1u << kRockLayer);
//   vision.color = {1.0f, 0.6f, 0.1f, 1.0f};
//
// The renderer draws queued work after the frame's steps; the pool lends a given-back image
// again only from the next frame, so the renderer still reads what this frame drew into it.
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/render/image_pool.h"
#include "engine/render/texture.h"
#include "game/controls/image_effect_base.h"

// A curve from `start` to `end` that eases in and out (flat at both ends).
struct EaseInOutCurve {
  engine::Vec2 start{0.0f, 1.0f};  // (time, value)
  engine::Vec2 end{1.0f, 0.0f};
  float evaluate(float time) const;  // held flat outside start..end
};

class WallVisionOutlineEffect : public ImageEffectBase {
 public:
  static constexpr const char* kCompositeShader = "silhouette";
  static constexpr const char* kDepthNormalsShader = "Hidden/Camera-DepthNormalTexture";
  static constexpr const char* kSilhouetteCameraName = "SilhouetteCamera";
  static constexpr const char* kOccluderCameraName = "OccluderCamera";
  static constexpr engine::ImageFormat kImageFormat{16, engine::PixelFormat::Rgba8};

  WallVisionOutlineEffect() { shader = kCompositeShader; }

  std::string occluderShader;  // replacement shader for the occluders
  engine::Vec4 color{1.0f};    // silhouette colour
  float glowStrength = 0.0f;
  const engine::Texture* patternTexture = nullptr;  // laid over the silhouettes; not owned
  float patternScale = 1.0f;
  float patternWeight = 1.0f;
  std::uint32_t occluderLayer = 0;               // layers that hide the wall-vision objects
  std::uint32_t wallVisionLayer = 0;             // layers drawn as silhouettes
  EaseInOutCurve visibilityCurve;                // designer data; the effect does not read it
  const engine::Texture* rampTexture = nullptr;  // colour ramp; not owned

  // This frame's images, null outside the effect's own step.
  engine::RenderImage* silhouetteImage = nullptr;
  engine::RenderImage* occluderImage = nullptr;
  // The helper cameras' objects, made on the first active frame, destroyed on disable.
  engine::Ref<engine::GameObject> silhouetteCameraObject;
  engine::Ref<engine::GameObject> occluderCameraObject;

  void everyFrame() override;
  void whenDisabled() override;

 private:
  void renderHelperCameras(engine::Camera& host);
  void queueComposite(engine::Camera& host);
  engine::Camera& helperCamera(engine::Ref<engine::GameObject>& object, const char* name);
  static void followHost(engine::Camera& helper, const engine::Camera& host);
  void returnImages();
};
