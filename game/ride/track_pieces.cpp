/*
 * Gives the ride's scenery its behaviour: spinning parts, moving road sections, falling tiles and
 * a few one-time set-up steps. The pieces do not call one another; each acts on its own object or
 * on the objects set in its fields, driven by the engine's frame, contact and trigger calls.
 * Steady turning and forward motion are scaled by the frame's duration, so their speed does not
 * depend on the frame rate. The bodies are templates over the shared state, and the macro at the
 * end compiles them once for each twin.
 */
#include "game/ride/track_pieces.h"

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace game::ride {
namespace {

constexpr int kFirstRideMode = 1;
constexpr const char* kCheckpointTag = game::names::ride_tags::kCheckpoint;
constexpr const char* kParkingTag = game::names::ride_tags::kParking;

float frameSeconds(const engine::Behaviour& piece) {
  return static_cast<float>(piece.engine().time().deltaTime);
}

// Euler angles about the object's own axes.
void turn(engine::Behaviour& piece, engine::Vec3 degrees) {
  piece.transform().rotate(degrees, engine::Space::Self);
}

// Only z changes, and by a fixed step from wherever the patch stands: one at z 10 goes to 145, and
// a second call takes it to 280.
void leapAlongWorldZ(engine::GameObject& patch) {
  engine::Vec3 position = patch.transform().position();
  position.z += TrackRates::kRoadLeap;
  patch.transform().setPosition(position);
}

}  // namespace

// A 0.02 s frame turns it 10 degrees.
template <class Twin>
void Helicopter<Twin>::everyFrame() {
  turn(*this, {0.0f, 0.0f, TrackRates::kRotorPerSecond * frameSeconds(*this)});
}

// Per frame, not per second: it turns even while the game is paused.
template <class Twin>
void BladeObs<Twin>::everyFrame() {
  // The speed follows the frame rate: a full turn takes 360 frames, which is 6 s at 60 frames a
  // second and 12 s at 30.
  turn(*this, {0.0f, TrackRates::kBladePerFrame, 0.0f});
}

// The time scale belongs to the engine, so this affects the whole game and not just this piece.
template <class Twin>
void RotareGun<Twin>::beforeFirstFrame() {
  engine().setTimeScale(1.0);
}

template <class Twin>
void RotareGun<Twin>::everyFrame() {
  turn(*this, {0.0f, -TrackRates::kGunPerSecond * frameSeconds(*this), 0.0f});
}

template <class Twin>
void RotateThis<Twin>::everyFrame() {
  turn(*this, {0.0f, 0.0f, -TrackRates::kRotatePerSecond * frameSeconds(*this)});
}

template <class Twin>
void TyreRot<Twin>::everyFrame() {
  turn(*this, {TrackRates::kTyrePerSecond * frameSeconds(*this), 0.0f, 0.0f});
}

// Replaces the whole velocity every frame, so sideways speed from a collision or fall speed from
// gravity does not build up from frame to frame.
template <class Twin>
void RightMove<Twin>::everyFrame() {
  gameObject().template requireComponent<engine::RigidBody>().setVelocity(
      {0.0f, TrackRates::kRiseSpeed, 0.0f});
}

// With speed 10, a 0.02 s frame moves it 0.2 units. The int is cast first so that the product is
// computed in float.
template <class Twin>
void EndlessMove<Twin>::everyFrame() {
  transform().translate(engine::kForward * (static_cast<float>(speed) * frameSeconds(*this)),
                        engine::Space::Self);
}

// Leapfrogs the road section behind the moving object ahead of it.
template <class Twin>
void EndlessMove<Twin>::triggerEnter(engine::Component& otherCollider) {
  const engine::GameObject& other = otherCollider.gameObject();
  // Each tag moves its own patch, and a collider with neither tag moves nothing.
  if (other.compareTag("trigger1")) leapAlongWorldZ(*patch1);
  if (other.compareTag("trigger2")) leapAlongWorldZ(*patch2);
}

// Only the parking zone leaves a tile in place; once falling it never stops.
template <class Twin>
void TileFall<Twin>::contactBegin(const engine::Contact& contact) {
  // Logged for every contact, while the second line appears only for contacts that release the
  // tile.
  engine().log().line("coll");
  // A contact without another object skips this return and releases the tile too.
  if (contact.other && contact.other->compareTag(kParkingTag)) return;
  engine().log().line("coll11");
  // A body that is no longer kinematic is moved by physics, so the tile drops. Later contacts set
  // the same value again and change nothing.
  gameObject().template requireComponent<engine::RigidBody>().setKinematic(false);
}

// Only switches content on and never hides the other object, so both should start inactive in the
// scene.
template <class Twin>
void SceneEnabler<Twin>::beforeFirstFrame() {
  const int mode = engine().template service<engine::Prefs>().getInt(game::keys::kMode);
  if (mode == kFirstRideMode) {
    scene->setActive(true);
  } else {
    scene1->setActive(true);
  }
}

// With no active checkpoint left it keeps pointing where it pointed last.
template <class Twin>
void LookCheckpoint<Twin>::everyFrame() {
  // Looked up afresh each frame, so once a checkpoint goes inactive the object turns to another
  // active one.
  const engine::GameObject* checkpoint = engine().findWithTag(kCheckpointTag);
  if (!checkpoint) return;
  transform().lookAt(checkpoint->transform().position());
}

// Repeating the 2 s request every frame would change nothing: the first one takes effect.
template <class Twin>
void DestroyPrefab<Twin>::everyFrame() {
  if (requested_) return;
  requested_ = true;
  engine().destroy(gameObject(), TrackRates::kSelfDestroySeconds);
}

template <class Twin>
void UnparentBody<Twin>::beforeFirstFrame() {
  gameObject().setParent(nullptr, true);
}

// The flag is shared by all objects of one twin: a toggle on one shows in the log lines of the
// others, and one starting later sets it back to false for all.
template <class Twin>
void ChotaScript<Twin>::everyFrame() {
  engine().log().line(std::string("runnnnn") + (run ? "True" : "False"));
}

// btnup and chotasabutton have empty bodies but stay listed, so that buttons can still call them
// by name.
template <class Twin>
const engine::OperationTable& ChotaScript<Twin>::operations() const {
  static const auto table = engine::Ops<ChotaScript>()
                                .add("btndonwn", &ChotaScript::btndonwn)
                                .add("btnup", &ChotaScript::btnup)
                                .add("chotasabutton", &ChotaScript::chotasabutton)
                                .table();
  return table;
}

// A new piece needs a line here as well as in the header's macro, because its member bodies are
// defined only in this source file.
#define WILDSCOPE_INSTANTIATE_TRACK_PIECES(State) \
  template class Helicopter<State>;               \
  template class BladeObs<State>;                 \
  template class RotareGun<State>;                \
  template class RotateThis<State>;               \
  template class TyreRot<State>;                  \
  template class RightMove<State>;                \
  template class EndlessMove<State>;              \
  template class TileFall<State>;                 \
  template class SceneEnabler<State>;             \
  template class LookCheckpoint<State>;           \
  template class DestroyPrefab<State>;            \
  template class UnparentBody<State>;             \
  template class ChotaScript<State>;              \
  template class Elevator<State>;                 \
  template class UpDownMover<State>;

WILDSCOPE_INSTANTIATE_TRACK_PIECES(::Constants)
WILDSCOPE_INSTANTIATE_TRACK_PIECES(SniperMode::Constants)

#undef WILDSCOPE_INSTANTIATE_TRACK_PIECES

}  // namespace game::ride
