/*
 * Shows hidden objects as silhouettes on one camera. Each active step borrows two images, lets
 * helper cameras with the host's view render into them, queues a full-screen pass that reads them
 * and gives the images back. The images are held in members so that a later step or a disable can
 * still return them if a step breaks off. The helper cameras are reused from frame to frame until
 * the effect is disabled.
 */
#include "game/controls/wall_vision_outline_effect.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_queue.h"

float EaseInOutCurve::evaluate(float time) const {
  // A curve with no length or with reversed ends becomes a step at end.x, which also keeps the
  // division below away from zero.
  if (end.x <= start.x) return time < end.x ? start.y : end.y;
  const float t = std::clamp((time - start.x) / (end.x - start.x), 0.0f, 1.0f);
  // This cubic has zero slope at t = 0 and t = 1. With the default ends, time 0.25 gives eased
  // 0.15625 and so the value 0.84375.
  const float eased = t * t * (3.0f - 2.0f * t);
  return start.y + (end.y - start.y) * eased;
}

void WallVisionOutlineEffect::everyFrame() {
  if (!isActiveAndEnabled()) return;
  engine::Camera& host = camera();
  auto& pool = engine().service<engine::ImagePool>();
  engine().service<engine::RenderQueue>();  // fail before borrowing, not half-way through
  // Hands back whatever an interrupted step left borrowed, before the two pointers are
  // overwritten.
  returnImages();
  silhouetteImage = pool.borrow(host.pixelWidth(), host.pixelHeight(), kImageFormat);
  occluderImage = pool.borrow(host.pixelWidth(), host.pixelHeight(), kImageFormat);
  renderHelperCameras(host);
  queueComposite(host);
  returnImages();
}

void WallVisionOutlineEffect::whenDisabled() {
  if (silhouetteCameraObject) engine().destroyNow(*silhouetteCameraObject);
  if (occluderCameraObject) engine().destroyNow(*occluderCameraObject);
  silhouetteCameraObject = nullptr;
  occluderCameraObject = nullptr;
  // Only a frame that failed half-way leaves images out; the pool must not lose them.
  returnImages();
  ImageEffectBase::whenDisabled();
}

void WallVisionOutlineEffect::renderHelperCameras(engine::Camera& host) {
  engine::Camera& silhouette = helperCamera(silhouetteCameraObject, kSilhouetteCameraName);
  followHost(silhouette, host);
  silhouette.cullingMask = wallVisionLayer;
  silhouette.targetImage = silhouetteImage;
  silhouette.renderWithShader(kDepthNormalsShader, "");
  silhouette.depthTextures |= engine::kDepthNormalsTexture;

  engine::Camera& occluder = helperCamera(occluderCameraObject, kOccluderCameraName);
  followHost(occluder, host);
  occluder.cullingMask = occluderLayer;
  occluder.targetImage = occluderImage;
  occluder.renderWithShader(occluderShader, "");
  occluder.depthTextures |= engine::kDepthTexture;

  host.depthTextures |= engine::kDepthNormalsTexture;
}

void WallVisionOutlineEffect::queueComposite(engine::Camera& host) {
  // Creates the material if there is none yet, so sharedMaterial() is not null when the pass is
  // queued below.
  engine::Material& pass = material();
  pass.setColour("_Color", color);
  pass.setTexture("_Silhouette", silhouetteImage);
  pass.setTexture("_Occluder", occluderImage);
  pass.setTexture("_PatternTex", patternTexture);
  pass.setFloat("_PatternScale", patternScale);
  pass.setFloat("_PatternWeight", patternWeight);
  pass.setFloat("_GlowStrength", glowStrength);
  pass.setFloat("_Aspect", host.aspect());
  pass.setTexture("_RampTex", rampTexture);
  host.queuePass(sharedMaterial());
}

engine::Camera& WallVisionOutlineEffect::helperCamera(engine::Ref<engine::GameObject>& object,
                                                      const char* name) {
  if (!object) {
    engine::GameObject& made = engine().createObject(name);
    made.addComponent<engine::Camera>().setEnabled(false);  // renders only when asked
    object = &made;
  }
  return object->requireComponent<engine::Camera>();
}

// Every setting of the host, and its pose, so the helper images line up with the host's image.
void WallVisionOutlineEffect::followHost(engine::Camera& helper, const engine::Camera& host) {
  // The copy has to come first: the clear settings below, and the culling mask and target image
  // set in renderHelperCameras, replace values it brings over from the host.
  helper.copyFrom(host);
  helper.transform().setPosition(host.transform().position());
  helper.transform().setRotation(host.transform().rotation());
  helper.clearMode = engine::ClearMode::SolidColour;
  helper.backgroundColour = engine::Vec4{0.0f};
}

void WallVisionOutlineEffect::returnImages() {
  if (!silhouetteImage && !occluderImage) return;
  auto& pool = engine().service<engine::ImagePool>();
  pool.giveBack(silhouetteImage);
  silhouetteImage = nullptr;
  pool.giveBack(occluderImage);
  occluderImage = nullptr;
}
