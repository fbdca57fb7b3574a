/*
 * Moves the camera of the ride's menu scene and decides whether the privacy panel or the main menu
 * shows first. Creation sets the time scale to 1 and publishes the instance; the step before the
 * first frame then finds the camera, which setcampos and both camera movements depend on. After
 * that each frame runs one of two movements, circling or gliding, and the glide takes its bike
 * from the shared state's currentcar. Buttons reach the handler by name through the operation
 * table.
 */
#include "game/ride/scene_handler.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace game::ride {
namespace {

constexpr const char* kCameraTag = game::names::tags::kMainCamera;
constexpr const char* kMainMenuTag = game::names::ride_tags::kMainMenu;
constexpr engine::Vec3 kWorldDown{0.0f, -1.0f, 0.0f};

// Entry `index` of a per-bike array; a bike without one ends the handler.
engine::GameObject& perBike(const std::vector<engine::Ref<engine::GameObject>>& entries, int index,
                            const char* field) {
  // The sign is tested first because a negative index cast to size_t would turn into a huge
  // number. With three entries, 0 to 2 pass and 3 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    throw engine::EngineError(std::string(field) + " has no entry for bike " +
                              std::to_string(index));
  }
  return *entries[static_cast<std::size_t>(index)];
}

}  // namespace

template <class State, class Self>
void SceneHandler<State, Self>::whenCreated() {
  engine().setTimeScale(1.0);
  Instance = static_cast<Self*>(this);
}

template <class State, class Self>
void SceneHandler<State, Self>::beforeFirstFrame() {
  cam = engine().findWithTag(kCameraTag);
  if (engine().template service<engine::Prefs>().getInt(game::keys::kPrivacyPolicy) == 0) {
    if (!privacypolicy->activeSelf()) privacypolicy->setActive(true);
    if (mainmenu->activeSelf()) mainmenu->setActive(false);
  }
  // Dereferences cam, so it has to follow the lookup above.
  setcampos();
}

template <class State, class Self>
void SceneHandler<State, Self>::setcampos() {
  const engine::Vec3 start = menurotstartpoint->transform().position();
  if (cam->transform().position() != start) cam->transform().setPosition(start);
}

template <class State, class Self>
void SceneHandler<State, Self>::everyFrame() {
  if (engine().findWithTag(kMainMenuTag)) {
    circleMenuCamera();
  } else {
    glideToBike();
  }
}

// A 0.02 s frame turns the camera 0.2 degrees, so a full circle takes 36 s of game time.
template <class State, class Self>
void SceneHandler<State, Self>::circleMenuCamera() {
  const auto dt = static_cast<float>(engine().time().deltaTime);
  cam->transform().rotateAround(menurotatepoint->transform().position(), kWorldDown,
                                kMenuCircleDegreesPerSecond * dt);
}

// Each frame covers the frame's duration as a fraction of the distance left, so the camera
// reaches the bike's point only asymptotically.
template <class State, class Self>
void SceneHandler<State, Self>::glideToBike() {
  // Both entries are fetched before the camera moves, so a bike missing from either list throws
  // with the camera still in place.
  engine::GameObject& point = perBike(points, State::currentcar, "points");
  engine::GameObject& lookAt = perBike(lookatpoints, State::currentcar, "lookatpoints");
  // With 10 units left, a 0.02 s frame moves the camera 0.2 units. The upper bound makes a frame
  // longer than 1 s land on the point instead of overshooting it.
  const float factor = std::clamp(static_cast<float>(engine().time().deltaTime), 0.0f, 1.0f);
  engine::Transform& camera = cam->transform();
  camera.setPosition(glm::mix(camera.position(), point.transform().position(), factor));
  camera.lookAt(lookAt.transform().position());
}

template <class State, class Self>
void SceneHandler<State, Self>::Aceept() {
  engine().template service<engine::Prefs>().setInt(game::keys::kPrivacyPolicy, 1);
  privacypolicy->setActive(false);
  mainmenu->setActive(true);
}

template <class State, class Self>
const engine::OperationTable& SceneHandler<State, Self>::operations() const {
  static const auto table = engine::Ops<SceneHandler>()
                                .add("enablemenuscene", &SceneHandler::enablemenuscene)
                                .add("disablemenuscene", &SceneHandler::disablemenuscene)
                                .add("enablegarage", &SceneHandler::enablegarage)
                                .add("disablegarage", &SceneHandler::disablegarage)
                                .add("Aceept", &SceneHandler::Aceept)
                                .add("setcampos", &SceneHandler::setcampos)
                                .table();
  return table;
}

// The member bodies are defined only in this source file, so a twin without its line here would
// fail to link.
template class SceneHandler<::Constants, ::scenehandler>;
template class SceneHandler<SniperMode::Constants, SniperMode::scenehandler>;

}  // namespace game::ride
