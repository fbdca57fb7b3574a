/*
 * Renders pictures of models for UI cards, one queued subject per frame. add() only creates a
 * hidden subject; everyFrame later hides the previous one, shows the next, borrows an image from
 * the pool and points the waiting cards at it. The index next_ carries the queue from frame to
 * frame, so subjects added after the queue has run dry are still picked up. On destruction the
 * cards are cleared and the images returned.
 */
#include "content/templates/card_studio.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image_pool.h"
#include "engine/render/lighting.h"

namespace content {
namespace {

// Below anything a scene builds, so no scenery stands in the studio's view.
constexpr engine::Vec3 kStudioAt{0.0f, -2000.0f, 0.0f};
// Degrees from the picture's top to its bottom, which is how everyFrame uses it. With the default
// framing, a reach of 1.4 m at aspect 2 makes the view 0.7 m high, so the camera stands 0.35 /
// tan(15°), about 1.31 m, away.
constexpr float kFieldOfView = 30.0f;

// Finds the camera by its child name and creates it on first use, so all subjects share one
// camera. Its culling mask holds just kLayer, the layer add() puts on each subject.
engine::Camera& studioCamera(engine::GameObject& studio) {
  engine::GameObject* eye = studio.findChild("Camera");
  if (!eye) {
    eye = &studio.engine().createObject("Camera", &studio);
    auto& camera = eye->addComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 0.05f;
    camera.farClip = 50.0f;
    camera.cullingMask = 1u << CardStudio::kLayer;
    camera.clearMode = engine::ClearMode::SolidColour;
    camera.setEnabled(false);  // rendered one-off only
  }
  return eye->requireComponent<engine::Camera>();
}

}  // namespace

void CardStudio::add(const std::string& file, const art::Placement& placement,
                     std::vector<engine::Ref<engine::Image>> shownOn, const CardFraming& framing) {
  engine::GameObject& subject = engine().createObject(file, &gameObject());
  subject.setLayer(kLayer);
  art::showPlaced(subject, file, placement);
  // Subjects start hidden, otherwise those still waiting would appear in the picture of the
  // current one.
  subject.setActive(false);
  subjects_.push_back({engine::Ref<engine::GameObject>(subject), std::move(shownOn), framing});
}

// One subject a frame: the renderer draws the frame's one-off renders after its steps, with
// only that subject shown.
void CardStudio::everyFrame() {
  // The test for zero keeps next_ - 1 from wrapping round, as the index is unsigned. The upper
  // bound includes the size so that the last subject is hidden too.
  if (next_ > 0 && next_ <= subjects_.size()) {
    if (auto& last = subjects_[next_ - 1].object) last->setActive(false);
  }
  if (next_ >= subjects_.size()) return;
  // The index advances before the checks below, so a subject whose object is gone, or one met
  // while there is no pool, is passed over and not tried again.
  Subject& subject = subjects_[next_++];
  auto* pool = engine().findService<engine::ImagePool>();
  if (!pool || !subject.object) return;
  subject.object->setActive(true);
  const CardFraming& framing = subject.framing;
  // The height is fixed and the width follows the aspect: 2.0 gives 512 pixels, 2.2 gives 563.
  const int width = static_cast<int>(std::lround(framing.aspect * kPictureHeight));
  subject.image = pool->borrow(width, kPictureHeight, {24, engine::PixelFormat::Rgba8});
  engine::Camera& camera = studioCamera(gameObject());
  // Far enough that `reach` spans the picture's width.
  const float distance =
      0.5f * framing.reach / (std::tan(glm::radians(0.5f * kFieldOfView)) * framing.aspect);
  const engine::Vec3 centre = transform().position();
  // Raised by 0.15 of the distance, the camera looks down at about 8.5 degrees. That puts it only
  // about 1% further away than the framing distance.
  camera.transform().setPosition(centre + engine::Vec3(0.0f, 0.15f * distance, -distance));
  camera.transform().lookAt(centre);
  camera.backgroundColour = framing.backdrop;
  camera.targetImage = subject.image;
  camera.render();
  for (auto& image : subject.shownOn) {
    if (image) image->picture = subject.image;
  }
}

void CardStudio::whenDestroyed() {
  auto* pool = engine().findService<engine::ImagePool>();
  for (Subject& subject : subjects_) {
    for (auto& image : subject.shownOn) {
      // Only cards still showing this studio's picture are cleared; one that was given another
      // picture since keeps it. This comes before giveBack, so no card is left pointing at an
      // image the pool may lend again.
      if (image && image->picture == subject.image) image->picture = nullptr;
    }
    if (pool) pool->giveBack(subject.image);
    subject.image = nullptr;
  }
}

CardStudio& addCardStudio(engine::GameObject& parent) {
  engine::GameObject& studio = parent.engine().createObject("CardStudio", &parent);
  studio.transform().setPosition(kStudioAt);
  engine::GameObject& lamp = parent.engine().createObject("Lamp", &studio);
  lamp.transform().setEulerAngles({40.0f, 30.0f, 0.0f});
  lamp.addComponent<engine::Light>();
  return studio.addComponent<CardStudio>();
}

}  // namespace content
