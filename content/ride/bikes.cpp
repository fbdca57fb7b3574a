// The bikes: their looks (garage models and riders share them) and the rider templates
// "Bikes/bike1".. one per bike of ride.json, in garage order:
//
//   root "bike<n>(Clone)"  tagged "Player", rider layer: body box, trigger volume, rigid body,
//                          engine::Vehicle, kit::BikeDrive (publishes bikespeed and accel),
//                          playercontrol, the bird-call source, PlayerController and TyreMotion
//     "fl", "rl"           engine::Wheel: front (steers; the rider reads its contact) and rear
//       "Tyre"             the tyre drawn: TyreMotion turns it by the vehicle's wheelSpin (and
//                          the steering) and lets it down the suspension to the ground
//     "Arrow"              lookcheckpoint over the rider, shown in checkpoint races
//
// The play scene's camera follows the newest rider; the HUD's flip button and checkpoint count
// are the rider's.
#include <cmath>
#include <string>

#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/physics/physics.h"
#include "engine/physics/vehicle.h"
#include "engine/ui/widgets.h"
#include "game/props/player_props.h"
#include "game/ride/playercontrol.h"
#include "game/ride/track_pieces.h"
#include "game/state/constants.h"
#include "kits/bike/bike_drive.h"
#include "kits/bike/follow_camera.h"

namespace content::ride {
namespace {

constexpr engine::Vec4 kBikeColours[] = {
    {0.85f, 0.15f, 0.12f, 1.0f}, {0.15f, 0.4f, 0.9f, 1.0f},  {0.15f, 0.7f, 0.3f, 1.0f},
    {0.95f, 0.8f, 0.15f, 1.0f},  {0.55f, 0.25f, 0.8f, 1.0f}, {0.95f, 0.5f, 0.1f, 1.0f},
    {0.9f, 0.9f, 0.9f, 1.0f},    {0.2f, 0.2f, 0.2f, 1.0f},
};
constexpr engine::Vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::Vec4 kSuit{0.15f, 0.15f, 0.2f, 1.0f};
constexpr float kWheelBase = 1.4f;
constexpr float kWheelRadius = 0.33f;
constexpr float kWheelDrop = 0.25f;
constexpr engine::Vec3 kBodySize{0.5f, 0.8f, 1.9f};

// Two boxes turned 45 degrees apart read as a round tyre from the side; a pale spoke across the
// hub shows it turning.
void addTyre(std::vector<engine::ModelPart>& parts, engine::Vec3 at) {
  for (float turn : {0.0f, 45.0f}) {
    engine::ModelPart tyre = boxPart({0.16f, 0.56f, 0.56f}, kTyre, at);
    tyre.rotation = {turn, 0.0f, 0.0f};
    parts.push_back(tyre);
  }
  parts.push_back(boxPart({0.18f, 0.5f, 0.07f}, kStone, at));
}

std::vector<engine::ModelPart> tyreLook() {
  std::vector<engine::ModelPart> parts;
  addTyre(parts, engine::Vec3(0.0f));
  return parts;
}

// The bike without its tyres, standing on y = 0 facing +Z.
std::vector<engine::ModelPart> frameLook(int index) {
  const engine::Vec4 paint =
      kBikeColours[static_cast<std::size_t>(index) % std::size(kBikeColours)];
  std::vector<engine::ModelPart> parts;
  parts.push_back(boxPart({0.22f, 0.28f, 1.2f}, paint, {0.0f, 0.05f, 0.0f}));   // frame
  parts.push_back(boxPart({0.34f, 0.24f, 0.5f}, paint, {0.0f, 0.25f, 0.25f}));  // tank
  parts.push_back(boxPart({0.3f, 0.1f, 0.55f}, kTyre, {0.0f, 0.3f, -0.25f}));   // seat
  engine::ModelPart fork = boxPart({0.08f, 0.7f, 0.08f}, kStone, {0.0f, 0.05f, 0.62f});
  fork.rotation = {-20.0f, 0.0f, 0.0f};
  parts.push_back(fork);
  parts.push_back(boxPart({0.7f, 0.06f, 0.06f}, kStone, {0.0f, 0.42f, 0.5f}));  // bars
  engine::ModelPart rider = boxPart({0.42f, 0.62f, 0.3f}, kSuit, {0.0f, 0.72f, -0.05f});
  rider.rotation = {20.0f, 0.0f, 0.0f};
  parts.push_back(rider);
  engine::ModelPart helmet = boxPart(engine::Vec3(0.32f), paint, {0.0f, 1.15f, 0.08f});
  helmet.shape = engine::PartShape::Sphere;
  parts.push_back(helmet);
  return parts;
}

std::string bikeTemplate(int index) { return "Bikes/bike" + std::to_string(index + 1); }

}  // namespace

std::vector<engine::ModelPart> bikeLook(int index) {
  std::vector<engine::ModelPart> parts = frameLook(index);
  const float axle = -kWheelDrop;
  addTyre(parts, {0.0f, axle, 0.5f * kWheelBase});
  addTyre(parts, {0.0f, axle, -0.5f * kWheelBase});
  return parts;
}

namespace {

// The wheels are rays; their tyres are drawn on children that this turns by how far the vehicle
// rolled each wheel, steers with the front one and lets down its suspension onto the ground.
class TyreMotion : public engine::Behaviour {
 public:
  void everyFrame() override {
    const auto* vehicle = gameObject().getComponent<engine::Vehicle>();
    if (!vehicle) return;
    for (std::size_t i = 0; i < vehicle->wheelCount(); ++i) {
      const engine::Wheel* wheel = vehicle->wheel(i);
      engine::GameObject* tyre = wheel ? wheel->gameObject().findChild("Tyre") : nullptr;
      if (!tyre) continue;
      const float drop = wheel->suspensionLength * (1.0f - wheel->compression());
      const float steer = vehicle->isSteered(i) ? vehicle->steering() : 0.0f;
      engine::Transform& pose = tyre->transform();
      pose.localPosition = engine::Vec3(0.0f, -drop, 0.0f);
      pose.localRotation =
          glm::angleAxis(glm::radians(steer), engine::Vec3(0, 1, 0)) *
          glm::angleAxis(glm::radians(vehicle->wheelSpin(i)), engine::Vec3(1, 0, 0));
    }
  }
};

engine::Wheel& mountWheel(engine::GameObject& body, const char* name, float z) {
  engine::GameObject& mount = body.engine().createObject(name, &body);
  mount.transform().localPosition = engine::Vec3(0.0f, -kWheelDrop, z);
  engine::GameObject& tyre = body.engine().createObject("Tyre", &mount);
  tyre.addComponent<engine::ProceduralModel>().parts = tyreLook();
  auto& wheel = mount.addComponent<engine::Wheel>(kWheelRadius, 0.3f);
  // Everything but the rider's own colliders. (A mask of the track layer alone leaves the
  // vehicle's own wheel rays without ground, so the bike cannot drive.)
  wheel.layerMask = engine::kAllLayers & ~engine::layerMask({layers::kRider});
  return wheel;
}

void addDrive(engine::GameObject& root) {
  auto& vehicle = root.addComponent<engine::Vehicle>();
  vehicle.drive = engine::Vehicle::Drive::Rear;
  // A two-wheeler: the assist balances it, and side grip must not roll it over.
  vehicle.uprightStiffness = 300.0f;
  vehicle.uprightDamping = 30.0f;
  vehicle.rollInfluence = 0.0f;
  auto& drive = root.addComponent<kit::BikeDrive>();
  drive.onTelemetry = [](float speedKmh, bool throttleHeld) {
    Constants::bikespeed = speedKmh;
    Constants::accel = throttleHeld;
  };
}

// The HUD pieces the rider reports to; the scene's HUD panel is hidden until a level starts,
// so they are looked up inactive too.
template <class T>
engine::Ref<T> hudPiece(engine::Engine& engine, const char* path) {
  engine::GameObject* object = engine.objectAtPath(path);
  if (!object) engine::missing("object", path);
  return object->template requireComponent<T>();
}

void addRider(engine::GameObject& root, engine::Wheel& front) {
  engine::Engine& engine = root.engine();
  auto& calls = root.addComponent<engine::AudioSource>();
  auto& rider = root.addComponent<playercontrol>();
  rider.fl = front;
  rider.firePrefacb = "Effects/fire";
  rider.birdssounds = {engine::sharedSoundClip(engine, "bird_call_1"),
                       engine::sharedSoundClip(engine, "bird_call_2"),
                       engine::sharedSoundClip(engine, "bird_call_3")};
  rider.audio = calls;
  rider.rb = root.getComponent<engine::RigidBody>();
  rider.checkpointtext = hudPiece<engine::Text>(engine, "SceneData/HUD/Checkpoints/Count");
  // The flip button flips the newest bike.
  engine::Ref<engine::Button> flip = hudPiece<engine::Button>(engine, "SceneData/HUD/Flip");
  flip->onClick = {
      {engine::Ref<engine::Behaviour>(root.requireComponent<kit::BikeDrive>()), "Flip", {}}};
  rider.flipbutton = flip->gameObject();
}

// An arrow over the rider that points at the next checkpoint; the level shows it in races.
void addCheckpointArrow(engine::GameObject& root) {
  engine::GameObject& arrow = root.engine().createObject("Arrow", &root);
  arrow.transform().localPosition = {0.0f, 2.0f, 0.0f};
  const engine::Vec4 orange{1.0f, 0.55f, 0.05f, 1.0f};
  engine::ModelPart head = boxPart({0.55f, 0.16f, 0.55f}, orange, {0.0f, 0.0f, 0.35f});
  head.rotation = {0.0f, 45.0f, 0.0f};
  arrow.addComponent<engine::ProceduralModel>().parts = {
      boxPart({0.22f, 0.16f, 0.8f}, orange, {0.0f, 0.0f, -0.2f}), head};
  arrow.addComponent<lookcheckpoint>();
  arrow.setActive(false);
}

// The scene's camera takes the newest rider.
void followWithCamera(engine::GameObject& root) {
  engine::GameObject* camera = root.engine().objectAtPath("MainCamera");
  if (!camera) return;
  if (auto* chase = camera->getComponent<kit::FollowCamera>()) {
    chase->target = root;
    chase->crashed = [] { return Constants::hurdle; };
    chase->Resume();
  }
}

void buildRider(engine::GameObject& root, int index) {
  root.setTag(tags::kPlayer);
  root.setLayer(layers::kRider);
  root.addComponent<engine::BoxCollider>(kBodySize);
  root.addComponent<engine::RigidBody>(150.0f);
  // Wider and longer than the body, so zones are entered before the body touches anything.
  root.addComponent<engine::BoxCollider>(kBodySize + engine::Vec3(0.4f, 0.4f, 0.4f))
      .setTrigger(true);
  engine::Wheel& front = mountWheel(root, "fl", 0.5f * kWheelBase);
  mountWheel(root, "rl", -0.5f * kWheelBase);
  addDrive(root);
  addRider(root, front);
  root.addComponent<PlayerController>();  // to the level's start point
  root.addComponent<engine::ProceduralModel>().parts = frameLook(index);
  root.addComponent<TyreMotion>();
  addCheckpointArrow(root);
  followWithCamera(root);
}

}  // namespace

void addBikeTemplates(engine::Templates& templates, const RideData& data) {
  for (int index = 0; index < static_cast<int>(data.bikes.size()); ++index) {
    templates.add(bikeTemplate(index),
                  [index](engine::GameObject& root) { buildRider(root, index); });
  }
  templates.add("Effects/fire", [](engine::GameObject& root) {
    engine::ModelPart flame = boxPart(engine::Vec3(1.6f), kOrange);
    flame.shape = engine::PartShape::Sphere;
    root.addComponent<engine::ProceduralModel>().parts = {flame};
    root.addComponent<destroyprefab>();
  });
}

}  // namespace content::ride
