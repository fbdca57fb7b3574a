#include "game/classic/menu_widgets.h"

#include <glm/geometric.hpp>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "game/menus/loading_image.h"
#include "game/menus/ui_manager.h"
#include "game/state/saved_keys.h"

namespace {

// The engine's approximate vector equality.
bool nearlyEqual(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float distance = glm::length(d);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + d / distance * maxStep;
}

}  // namespace

// --- Buttons ------------------------------------------------------------------------------

void ClassicMenuButton::everyFrame() {
  if (pointerWentDownOnThis()) press();
}

// A ray from the main camera through the pointer; without a camera or a physics world no
// button can be hit.
bool ClassicMenuButton::pointerWentDownOnThis() const {
  const auto* input = engine().findService<engine::Input>();
  if (!input || !input->pointerWentDown()) return false;
  const engine::Camera* camera = engine::Camera::main(engine());
  const auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!camera || !physics) return false;
  const engine::Vec2 pointer = input->pointerPosition();
  // A widget under the pointer (an overlay such as the settings over this menu) takes the tap;
  // the 3D button behind it must not.
  if (const auto* ui = engine().findService<engine::UiEvents>(); ui && ui->raycast(pointer)) {
    return false;
  }
  const engine::Vec3 viewport{pointer.x / static_cast<float>(camera->pixelWidth()),
                              1.0f - pointer.y / static_cast<float>(camera->pixelHeight()), 0.0f};
  const engine::ViewportRay ray = camera->viewportPointToRay(viewport);
  const auto hit = physics->raycast(ray.origin, ray.direction, camera->farClip, engine::kAllLayers,
                                    /*hitTriggers=*/true);
  if (!hit) return false;
  const engine::GameObject* object = hit->object.get();
  return object && (object == &gameObject() || object->isChildOf(gameObject()));
}

void ClassicMenuButton::press() { click(); }

// Nothing writes "soundfx", so the click stays silent until some setting does.
void ClassicMenuButton::click() {
  if (engine().service<engine::Prefs>().getInt(game::keys::kSoundFx) != 1) return;
  gameObject().requireComponent<engine::AudioSource>().playOneShot(btnClick);
}

// The load starts at once; the click sound is not waited for.
void ClassicMenuButton::loadWithLoadingFlag(const char* scene) {
  click();
  LoadingImage::loadingstart = true;
  engine().loadScene(scene);
}

void PlayButton::beforeFirstFrame() {
  engine().service<engine::Prefs>().setInt(game::keys::kFx, 1);
  engine().setTimeScale(1.0);
}

void PlayButton::press() { loadWithLoadingFlag(kScene); }

void WeaponButton::press() { loadWithLoadingFlag(kScene); }

void SettingButton::press() {
  click();
  UIManager::InstantitatePrefab(kOverlay);
}

// --- MenuDuck -----------------------------------------------------------------------------

void MenuDuck::beforeFirstFrame() {
  path = 0;
  fly();
  targetPosition = point3->transform().position();
}

void MenuDuck::everyFrame() {
  fly();
  nextLegIfArrived();
  const engine::Vec3 position = transform().position();
  targetPosition.y = position.y;  // level flight at the bird's own height
  transform().lookAt(targetPosition);
  const float step = Speed * static_cast<float>(engine().time().deltaTime);
  transform().setPosition(moveTowards(position, targetPosition, step));
}

// Asking again each frame keeps the clip playing; it does not restart it.
void MenuDuck::fly() {
  gameObject().requireComponent<engine::ClipPlayer>().crossFade(kFlyClip, kFade);
}

// Tested one after the other, so legs whose way-points coincide pass in the same frame.
void MenuDuck::nextLegIfArrived() {
  const engine::Vec3 position = transform().position();
  if (nearlyEqual(position, targetPosition) && path == 0) {
    path = 1;
    targetPosition = point1->transform().position();
  }
  if (nearlyEqual(position, targetPosition) && path == 1) {
    path = 2;
    targetPosition = point2->transform().position();
  }
  if (nearlyEqual(position, targetPosition) && path == 2) {
    path = 0;
    targetPosition = point3->transform().position();
  }
}
