// The bikes: their model files (the garage and the riders share them) and the rider templates
// "Bikes/bike1".. one per bike of ride.json, in garage order:
//
//   root "bike<n>(Clone)"  tagged "Player", rider layer: body box, trigger volume, rigid body,
//                          engine::Vehicle, kit::BikeDrive (publishes bikespeed and accel),
//                          playercontrol, the bird-call source, PlayerController and TyreMotion
//     "fl", "rl"           engine::Wheel: front (steers; the rider reads its contact) and rear
//       "Tyre"             the tyre's pose: TyreMotion turns it by the vehicle's wheelSpin (and
//                          the steering), lets it down the suspension to the ground and gives
//                          the pose to the model's tyre node of the same name
//     "Bike"               the bike's model file (bike_<name>), its tyre nodes "fl" and "rl"
//     "Rider"              the rider model, ClipPlayer ("Ride" while moving, "Idle" when not)
//     "Arrow"              lookcheckpoint over the rider, shown in checkpoint races
//
// The play scene's camera follows the newest rider; the HUD's flip button and checkpoint count
// are the rider's.
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "content/art/models.h"
#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/model/mesh_model.h"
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

constexpr float kWheelBase = 1.4f;
constexpr float kWheelRadius = 0.33f;
constexpr float kWheelDrop = 0.25f;
constexpr engine::Vec3 kBodySize{0.5f, 0.8f, 1.9f};

std::string bikeTemplate(int index) { return "Bikes/bike" + std::to_string(index + 1); }

}  // namespace

std::string bikeFile(std::string_view name) {
  std::string file = "bike_";
  for (char c : name) {
    file += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return file;
}

namespace {

// The wheels are rays; each has a "Tyre" child that this turns by how far the vehicle rolled
// the wheel, steers with the front one and lets down its suspension onto the ground. The bike
// model's tyre node of the wheel's name takes the same pose, so the drawn tyre is the tyre.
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
      if (engine::GameObject* drawn = modelTyre(wheel->gameObject().name())) {
        // The model's root node sits at the body's centre, as the wheel mounts' frame does.
        drawn->transform().localPosition =
            wheel->gameObject().transform().localPosition + pose.localPosition;
        drawn->transform().localRotation = pose.localRotation;
      }
    }
  }

 private:
  engine::GameObject* modelTyre(const std::string& name) const {
    const auto* model = gameObject().getComponent<engine::MeshModel>();
    if (!model || !model->asset) return nullptr;
    for (std::size_t k = 0; k < model->nodes.size(); ++k) {
      if (model->asset->nodes[k].name == name) return model->nodes[k].get();
    }
    return nullptr;
  }
};

// The rider on the seat: "Ride" while the bike moves or the throttle is held, "Idle" when it
// stands.
class RiderPose : public engine::Behaviour {
 public:
  static constexpr float kMovingKmh = 2.0f;
  void everyFrame() override {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips) return;
    const bool riding = std::abs(Constants::bikespeed) > kMovingKmh || Constants::accel;
    const char* wanted = riding ? "Ride" : "Idle";
    if (!clips->isPlaying(wanted)) clips->crossFade(wanted, 0.25);
  }
};

engine::Wheel& mountWheel(engine::GameObject& body, const char* name, float z) {
  engine::GameObject& mount = body.engine().createObject(name, &body);
  mount.transform().localPosition = engine::Vec3(0.0f, -kWheelDrop, z);
  body.engine().createObject("Tyre", &mount);  // posed by TyreMotion, drawn by the model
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

void seatRider(engine::GameObject& root) {
  engine::GameObject& rider = root.engine().createObject("Rider", &root);
  const engine::MeshModel& model = art::showModel(rider, "rider");
  auto& clips = rider.addComponent<engine::ClipPlayer>();
  engine::addModelClips(clips, *model.asset);
  clips.play("Idle");
  rider.addComponent<RiderPose>();
}

void buildRider(engine::GameObject& root, const std::string& file) {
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
  art::showModel(root, file);
  seatRider(root);
  root.addComponent<TyreMotion>();
  addCheckpointArrow(root);
  followWithCamera(root);
}

}  // namespace

void addBikeTemplates(engine::Templates& templates, const RideData& data) {
  for (int index = 0; index < static_cast<int>(data.bikes.size()); ++index) {
    templates.add(bikeTemplate(index),
                  [file = bikeFile(data.bikes[static_cast<std::size_t>(index)].name)](
                      engine::GameObject& root) { buildRider(root, file); });
  }
  templates.add("Effects/fire", [](engine::GameObject& root) {
    engine::ModelPart flame = boxPart(engine::Vec3(1.6f), kOrange);
    flame.shape = engine::PartShape::Sphere;
    root.addComponent<engine::ProceduralModel>().parts = {flame};
    root.addComponent<destroyprefab>();
  });
}

}  // namespace content::ride
