#include "content/ride/ride_levels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "content/templates/ui_kit.h"
#include "engine/physics/physics.h"
#include "game/ride/game_manager.h"
#include "game/ride/track_pieces.h"

namespace content::ride {
namespace {

constexpr float kRoadWidth = 8.0f;
constexpr float kTileLength = 3.0f;
constexpr int kTilesInRun = 5;
constexpr float kRiderHeight = 0.9f;  // the bike's centre above the road
constexpr float kGrassTop = -1.1f;    // the fields either side lie below the road top (y = 0)
constexpr engine::Vec4 kRubber{0.08f, 0.08f, 0.08f, 1.0f};

// Puts the chosen bike down once its level is shown (the rider of mode 2 needs the level copy,
// which the manager builds just before it shows the level).
// The HUD shows the race's checkpoints from the start (the rider counts them down as they are
// passed) and the rider's arrow points at the next; a free ride has none, so both are hidden.
class RideStarter : public engine::Behaviour {
 public:
  void beforeFirstFrame() override {
    GameManager::instance->InstantiateBike();
    // Until a checkpoint is passed, a respawn puts the rider back at the start.
    Constants::respawnpos = layoutOf(Constants::currentlevel).start;
    Constants::respawnrot = engine::Vec3(0.0f);
    const engine::GameObject* copy =
        engine().find("Level0" + std::to_string(Constants::currentlevel) + "(Clone)");
    // The rider's arrow points at the next checkpoint; a free ride has none to point at.
    if (engine::GameObject* rider = engine().findWithTag(tags::kPlayer)) {
      if (engine::GameObject* arrow = rider->findChild("Arrow")) arrow->setActive(copy != nullptr);
    }
    engine::GameObject* panel = engine().objectAtPath("SceneData/HUD/Checkpoints");
    if (!panel) return;
    panel->setActive(copy != nullptr);
    if (!copy) return;
    int gates = 0;
    for (const auto& child : copy->children())
      gates += child->compareTag(tags::kCheckpoint) ? 1 : 0;
    panel->findChild("Count")->requireComponent<engine::Text>().text = std::to_string(gates);
  }
};

// A passed checkpoint becomes the place the fail overlay's respawn puts the rider back, on the
// road under the gate, facing along it (nothing else records where a ride got to).
class RespawnMark : public engine::Behaviour {
 public:
  void triggerEnter(engine::Component& otherCollider) override {
    if (!otherCollider.gameObject().compareTag(tags::kPlayer)) return;
    const engine::Vec3 gate = transform().position();
    Constants::respawnpos = {gate.x, kRiderHeight, gate.z};
    Constants::respawnrot = engine::Vec3(0.0f);
  }
};

bool hasTiles(int level) { return level == 3 || level >= 6; }
float tileRunStart(const LevelLayout& layout) { return 0.45f * layout.length; }

void road(engine::GameObject& parent, const LevelLayout& layout, float from, float to) {
  if (to <= from) return;
  block(parent, "Road", {layout.x, -0.5f, 0.5f * (from + to)}, {kRoadWidth, 1, to - from},
        kAsphalt);
}

void roadWithGuards(engine::GameObject& level, const LevelLayout& layout, int number) {
  const float end = layout.length;
  if (hasTiles(number)) {
    const float gapFrom = tileRunStart(layout);
    road(level, layout, -10.0f, gapFrom);
    road(level, layout, gapFrom + kTilesInRun * kTileLength, end);
  } else {
    road(level, layout, -10.0f, end);
  }
  for (float side : {-1.0f, 1.0f}) {
    block(level, "Guard",
          {layout.x + side * (0.5f * kRoadWidth + 0.25f), 0.4f, 0.5f * (end - 10.0f)},
          {0.5f, 0.8f, end + 10.0f}, kStone);
  }
  block(level, "EndWall", {layout.x, 1.0f, end + 0.5f}, {kRoadWidth + 1.0f, 2.0f, 1.0f}, kStone);
  block(level, "Ground", {layout.x, -1.6f, 0.5f * (end - 10.0f)},
        {kLevelSpacing, 1.0f, end + 40.0f}, kGrass);
}

void tileRun(engine::GameObject& level, const LevelLayout& layout) {
  const float from = tileRunStart(layout);
  for (int i = 0; i < kTilesInRun; ++i) {
    const float z = from + (static_cast<float>(i) + 0.5f) * kTileLength;
    engine::GameObject& tile =
        block(level, "Tile" + std::to_string(i), {layout.x, -0.25f, z},
              {kRoadWidth, 0.5f, kTileLength - 0.1f}, i % 2 == 0 ? kOrange : kYellow);
    tile.setTag(tags::kTile);
    tile.addComponent<engine::RigidBody>(40.0f).setKinematic(true);
    tile.addComponent<tilefall>();
  }
}

// Barrels on alternate sides, so a rider steering through clears them.
void hurdles(engine::GameObject& level, const LevelLayout& layout, int number) {
  const int count = number / 2;
  for (int i = 0; i < count; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float z =
        layout.length * (0.2f + 0.6f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    engine::GameObject& barrel = block(level, "Barrel" + std::to_string(i),
                                       {layout.x + side * 2.2f, 0.6f, z}, {1.4f, 1.2f, 1.4f}, kRed);
    barrel.setTag(tags::kHurdle);
  }
  if (number >= 8) {  // a sweeping bar across half the road
    engine::GameObject& sweeper = block(level, "Sweeper", {layout.x, 0.9f, 0.7f * layout.length},
                                        {kRoadWidth * 0.5f, 0.3f, 0.3f}, kYellow);
    sweeper.setTag(tags::kHurdle);
    sweeper.addComponent<bladeobs>();
  }
}

void bombs(engine::GameObject& level, const LevelLayout& layout, int number) {
  if (number < 4) return;
  for (int i = 0; i < number / 3; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const float z = layout.length * (0.3f + 0.15f * static_cast<float>(i));
    engine::GameObject& bomb =
        block(level, "Bomb" + std::to_string(i), {layout.x + side * 2.0f, 0.05f, z},
              {1.2f, 0.1f, 1.2f}, {0.1f, 0.1f, 0.1f, 1.0f});
    bomb.setTag(tags::kBomb);
  }
}

void zones(engine::GameObject& level, const LevelLayout& layout, int number) {
  const float birdZ = 0.25f * layout.length;
  zone(level, "BirdZone", tags::kBird, {layout.x, 1.5f, birdZ}, {kRoadWidth, 3, 4},
       {0.6f, 0.8f, 1.0f, 1});
  engine::ModelPart bird = boxPart({0.8f, 0.15f, 0.3f}, {0.2f, 0.2f, 0.25f, 1});
  scenery(level, "Bird", {layout.x + 3.0f, 5.0f, birdZ}, {bird}).addComponent<rotatethis>();
  if (number >= 5) {
    const float rampZ = 0.6f * layout.length;
    engine::GameObject& ramp =
        block(level, "Ramp", {layout.x, 0.4f, rampZ}, {kRoadWidth - 2.0f, 0.3f, 5.0f}, kWood);
    ramp.transform().setEulerAngles({-12.0f, 0.0f, 0.0f});
    zone(level, "FlipZone", tags::kFlipTrigger, {layout.x, 2.5f, rampZ + 4.0f}, {kRoadWidth, 3, 3},
         kBlue);
  }
  if (number >= 7) {
    const float treeZ = 0.8f * layout.length;
    zone(level, "TreeFall", tags::kTreefall, {layout.x, 1.5f, treeZ}, {kRoadWidth, 3, 3}, kWood);
    tree(level, {layout.x + 6.0f, kGrassTop, treeZ}, 8.0f);
  }
  zone(level, "Parking", tags::kParking, {layout.x, 1.5f, layout.parkingZ}, {kRoadWidth, 3, 6},
       kGreen);
}

// Flags along the road in free rides, banners over it in races.
void modeDecor(engine::GameObject& level, const LevelLayout& layout) {
  engine::Engine& engine = level.engine();
  engine::GameObject& free = engine.createObject("FreeRideDecor", &level);
  engine::GameObject& race = engine.createObject("RaceDecor", &level);
  for (int i = 0; i < 4; ++i) {
    const float z = layout.length * (0.15f + 0.22f * static_cast<float>(i));
    scenery(free, "Flag", {layout.x - 6.0f, kGrassTop, z},
            {boxPart({0.1f, 3.0f, 0.1f}, kStone, {0, 1.5f, 0}),
             boxPart({0.05f, 0.6f, 1.0f}, kBlue, {0, 2.7f, 0.5f})});
    scenery(race, "Banner", {layout.x, 0.0f, z},
            {boxPart({0.2f, 4.0f, 0.2f}, kStone, {-4.6f, 2.0f, 0}),
             boxPart({0.2f, 4.0f, 0.2f}, kStone, {4.6f, 2.0f, 0}),
             boxPart({9.4f, 0.6f, 0.1f}, kRed, {0, 3.8f, 0})});
  }
  free.setActive(false);
  race.setActive(false);
  auto& enabler = level.addComponent<sceneenabler>();
  enabler.scene = free;
  enabler.scene1 = race;
}

// --- Scenery that moves: track pieces beside the road, never on the riding line ---------------

// Moves its object between the first two of its updownmover's points along the named axis
// ("x", "y" or "z") at delayspeed units per second, turning back at each, while its elevator's
// move is set. The pieces only carry the figures; the lift beside the road is what reads them.
class LiftDrive : public engine::Behaviour {
 public:
  void everyFrame() override {
    const auto* lift = gameObject().getComponent<elevator>();
    const auto* route = gameObject().getComponent<updownmover>();
    if (!lift || !route || !lift->move || route->points.size() < 2) return;
    const int axis = axisIndex(route->axis);
    if (axis < 0 || !route->points[0] || !route->points[1]) return;
    const float from = route->points[0]->transform().position()[axis];
    const float to = route->points[1]->transform().position()[axis];
    engine::Vec3 at = transform().position();
    const float step = route->delayspeed * static_cast<float>(engine().time().deltaTime);
    at[axis] += rising_ ? step : -step;
    const float high = std::max(from, to);
    const float low = std::min(from, to);
    if (at[axis] >= high) rising_ = false;
    if (at[axis] <= low) rising_ = true;
    at[axis] = std::clamp(at[axis], low, high);
    transform().setPosition(at);
  }

 private:
  static int axisIndex(const std::string& axis) {
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    return -1;
  }
  bool rising_ = true;
};

// The grand finale's floodlights burn while chotascript's run is set (its LIGHTS button).
class FloodLights : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> lamps;
  void everyFrame() override {
    for (const auto& lamp : lamps) {
      if (lamp) lamp->setActive(chotascript::run);
    }
  }
};

// A helicopter hovering over the grass; it dropped its cargo (Unparent: the crate is a body of
// its own once the level shows, so it falls free of the hovering parent).
void hoveringHelicopter(engine::GameObject& level, const LevelLayout& layout, bool dropsCargo) {
  engine::Engine& engine = level.engine();
  const engine::Vec3 at{layout.x + 16.0f, 12.0f, 0.5f * layout.length};
  engine::GameObject& body = scenery(
      level, "Helicopter", at,
      {boxPart({1.8f, 1.6f, 3.6f}, kBlue), boxPart({0.4f, 0.4f, 4.0f}, kBlue, {0, 0.3f, -3.6f}),
       boxPart({1.2f, 0.7f, 0.1f}, {0.6f, 0.8f, 0.95f, 1}, {0, 0.3f, 1.8f}),
       boxPart({0.1f, 0.1f, 2.8f}, kStone, {-0.8f, -1.1f, 0}),
       boxPart({0.1f, 0.1f, 2.8f}, kStone, {0.8f, -1.1f, 0})});
  // A rotor turns about its own forward axis: the main one's points up, the tail's sideways.
  engine::GameObject& rotor =
      scenery(body, "Rotor", at + engine::Vec3(0, 1.0f, 0),
              {boxPart({7.0f, 0.3f, 0.05f}, kStone), boxPart({0.3f, 7.0f, 0.05f}, kStone)});
  rotor.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
  rotor.addComponent<helicopter>();
  engine::GameObject& tail = scenery(body, "TailRotor", at + engine::Vec3(0.3f, 0.3f, -5.4f),
                                     {boxPart({1.4f, 0.15f, 0.04f}, kStone)});
  tail.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  tail.addComponent<helicopter>();
  if (!dropsCargo) return;
  engine::GameObject& crate = engine.createObject("Cargo", &body);
  crate.transform().setPosition(at + engine::Vec3(0, -1.8f, 0));
  crate.addComponent<engine::BoxCollider>(engine::Vec3(1.2f));
  crate.addComponent<engine::RigidBody>(60.0f);
  crate.addComponent<engine::ProceduralModel>().parts = {boxPart(engine::Vec3(1.2f), kWood)};
  crate.addComponent<Unparent>();
}

// A gun turret on a pillar beside the road, sweeping the track.
void turret(engine::GameObject& level, const LevelLayout& layout, float z, float side) {
  const engine::Vec3 at{layout.x + side * 9.0f, kGrassTop, z};
  block(level, "TurretPillar", at + engine::Vec3(0, 2.0f, 0), {1.2f, 4.0f, 1.2f}, kStone);
  engine::GameObject& head = scenery(level, "Turret", at + engine::Vec3(0, 4.4f, 0),
                                     {boxPart({1.4f, 0.8f, 1.4f}, {0.3f, 0.35f, 0.3f, 1}),
                                      boxPart({0.2f, 0.2f, 2.2f}, kRubber, {0, 0.1f, 1.4f})});
  head.addComponent<rotaregun>();
}

// A giant tyre turning on its stand at the roadside.
void giantTyre(engine::GameObject& level, const LevelLayout& layout, float z) {
  const engine::Vec3 at{layout.x - 9.0f, kGrassTop + 2.7f, z};
  block(level, "TyreStand", {at.x, kGrassTop + 0.4f, at.z}, {1.6f, 0.8f, 3.0f}, kStone);
  std::vector<engine::ModelPart> parts;
  for (float turn : {0.0f, 30.0f, 60.0f}) {
    engine::ModelPart tread = boxPart({1.0f, 3.6f, 3.6f}, kRubber);
    tread.rotation = {turn, 0.0f, 0.0f};
    parts.push_back(tread);
  }
  parts.push_back(boxPart({1.1f, 3.2f, 0.3f}, kYellow));
  scenery(level, "GiantTyre", at, std::move(parts)).addComponent<tyrerot>();
}

// A balloon let go at the start; it rises at a steady pace, whatever gravity says.
void risingBalloon(engine::GameObject& level, const LevelLayout& layout) {
  engine::ModelPart envelope = boxPart(engine::Vec3(3.0f), kRed, {0, 2.2f, 0});
  envelope.shape = engine::PartShape::Sphere;
  engine::GameObject& balloon =
      scenery(level, "Balloon", {layout.x + 12.0f, kGrassTop, 12.0f},
              {envelope, boxPart({0.8f, 0.6f, 0.8f}, kWood, {0, 0.3f, 0})});
  balloon.addComponent<engine::SphereCollider>(1.5f, engine::Vec3(0, 2.2f, 0));
  balloon.addComponent<engine::RigidBody>(20.0f).setUseGravity(false);
  balloon.addComponent<rightmove>();
}

// A lift tower beside the road: its cabin runs up and down between the tower's foot and top.
void liftTower(engine::GameObject& level, const LevelLayout& layout, float z) {
  engine::Engine& engine = level.engine();
  const float x = layout.x - 11.0f;
  for (float dx : {-1.2f, 1.2f})
    block(level, "LiftRail", {x + dx, kGrassTop + 5.0f, z}, {0.2f, 10.0f, 0.2f}, kStone);
  engine::GameObject& foot = engine.createObject("LiftFoot", &level);
  foot.transform().setPosition({x, kGrassTop + 0.6f, z});
  engine::GameObject& top = engine.createObject("LiftTop", &level);
  top.transform().setPosition({x, kGrassTop + 9.0f, z});
  engine::GameObject& cabin = scenery(level, "LiftCabin", foot.transform().position(),
                                      {boxPart({2.0f, 1.2f, 2.0f}, kOrange)});
  cabin.addComponent<elevator>().move = true;
  auto& route = cabin.addComponent<updownmover>();
  route.points = {foot, top};
  route.delayspeed = 1.5f;
  route.axis = "y";
  cabin.addComponent<LiftDrive>();
}

// The LIGHTS button toggles chotascript's run, and the lamps along the road follow it.
void floodlights(engine::GameObject& level, const LevelLayout& layout) {
  engine::Engine& engine = level.engine();
  auto& lights = level.addComponent<FloodLights>();
  for (int i = 0; i < 4; ++i) {
    const float z = layout.length * (0.2f + 0.2f * static_cast<float>(i));
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const engine::Vec3 at{layout.x + side * 6.5f, kGrassTop, z};
    scenery(level, "LampPost", at, {boxPart({0.2f, 6.0f, 0.2f}, kStone, {0, 3.0f, 0})});
    engine::GameObject& lamp = scenery(level, "Lamp", at + engine::Vec3(0, 6.1f, 0),
                                       {boxPart({0.8f, 0.3f, 0.8f}, {1.0f, 0.97f, 0.75f, 1})});
    lamp.setActive(false);
    lights.lamps.push_back(lamp);
  }
  engine::GameObject& panel = ui::canvas(engine.createObject("LightsHUD", &level), 6);
  auto& toggle = panel.addComponent<chotascript>();
  ui::button(panel, "Lights", "LIGHTS", {1640, 240, 240, 90}, toggle, "btndonwn");
}

void movingScenery(engine::GameObject& level, const LevelLayout& layout, int number) {
  if (number == 2 || number == 4 || number == 7) giantTyre(level, layout, 0.35f * layout.length);
  if (number == 6 || number == 9) risingBalloon(level, layout);
  if (number == 5 || number == 9 || number == 10) hoveringHelicopter(level, layout, number == 9);
  if (number == 8 || number == 10) {
    turret(level, layout, 0.4f * layout.length, 1.0f);
    turret(level, layout, 0.75f * layout.length, -1.0f);
  }
  if (number == 9) liftTower(level, layout, 0.3f * layout.length);
  if (number == 10) floodlights(level, layout);
}

void addLevelCopy(engine::GameObject& root, int number) {
  const LevelLayout layout = layoutOf(number);
  engine::Engine& engine = root.engine();
  int index = 1;
  for (float z : layout.checkpoints) {
    engine::GameObject& gate = engine.createObject("Checkpoint" + std::to_string(index++), &root);
    gate.setTag(tags::kCheckpoint);
    gate.transform().setPosition({layout.x, 1.5f, z});
    gate.addComponent<engine::BoxCollider>(engine::Vec3(kRoadWidth, 3.0f, 1.0f)).setTrigger(true);
    gate.addComponent<RespawnMark>();
    gate.addComponent<engine::ProceduralModel>().parts = {
        boxPart({0.3f, 3.4f, 0.3f}, kYellow, {-4.2f, 0.2f, 0}),
        boxPart({0.3f, 3.4f, 0.3f}, kYellow, {4.2f, 0.2f, 0}),
        boxPart({8.7f, 0.4f, 0.3f}, kOrange, {0, 1.8f, 0}),
        boxPart({kRoadWidth, 0.04f, 0.8f}, kYellow, {0, -1.45f, 0})};
  }
  index = 1;
  for (float z : layout.checkpoints) {
    engine::ModelPart coin = boxPart(engine::Vec3(0.6f), kYellow);
    coin.shape = engine::PartShape::Sphere;
    engine::GameObject& item =
        scenery(root, "Item" + std::to_string(index++), {layout.x + 2.5f, 1.0f, z + 1.5f}, {coin});
    item.setTag(tags::kItem);
    item.addComponent<rotatethis>();
  }
}

}  // namespace

LevelLayout layoutOf(int level) {
  LevelLayout layout;
  layout.x = static_cast<float>(level - 1) * kLevelSpacing;
  layout.length = 140.0f + 15.0f * static_cast<float>(level - 1);
  const int gates = 3 + (level - 1) / 3;
  for (int i = 0; i < gates; ++i) {
    layout.checkpoints.push_back(
        layout.length * (0.12f + 0.72f * static_cast<float>(i) / static_cast<float>(gates)));
  }
  layout.parkingZ = layout.length - 5.0f;
  layout.start = {layout.x, kRiderHeight, 2.0f};
  return layout;
}

engine::GameObject& buildLevel(engine::GameObject& storyMode, engine::GameObject& startPoints,
                               int number) {
  const LevelLayout layout = layoutOf(number);
  engine::Engine& engine = storyMode.engine();
  engine::GameObject& level = engine.createObject("Level" + std::to_string(number), &storyMode);
  roadWithGuards(level, layout, number);
  if (hasTiles(number)) tileRun(level, layout);
  hurdles(level, layout, number);
  bombs(level, layout, number);
  zones(level, layout, number);
  modeDecor(level, layout);
  movingScenery(level, layout, number);
  level.addComponent<RideStarter>();
  level.setActive(false);
  engine::GameObject& start = engine.createObject("Start" + std::to_string(number), &startPoints);
  start.transform().setPosition(layout.start);
  return start;
}

void addLevelTemplates(engine::Templates& templates) {
  for (int n = 1; n <= 10; ++n) {
    templates.add("Level0" + std::to_string(n),
                  [n](engine::GameObject& root) { addLevelCopy(root, n); });
  }
}

}  // namespace content::ride
