// The endless and zombie on-foot modes of "GamePlay", far from the ride levels:
//
//   Arena          the walled field both modes are played on (baked for the spawners)
//   FootPlayer     tagged "Player": CharacterMover, kit::FirstPersonController, kit::AssaultPlayer,
//                  OnFootControls; its eye (a camera over the ride's) holds "Weapons", one
//                  kit::AssaultRifle per child, armed by the manager from the owned bikes (the
//                  rifle in hand, the first armed one with rounds left, is the one drawn);
//                  "FootHUD" shows the wave, the hit points, the rounds left and the kills
//   EndlessMode    a kit::AnimalSpawner, a WaveClock, and the endless road: a truck
//                  (endlessmove) on two leapfrogging road sections ("trigger1", "trigger2")
//   ZombieMode     a kit::ZombieSpawner and a WaveClock
//
// Each wave (every kWaveSeconds) the clock asks the manager for AddAmmo(wave) and
// Addhealth(wave). A player worn down to 0 hit points opens "LevelFailMenu".
#include "content/ride/on_foot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/models.h"
#include "content/ride/ride_parts.h"
#include "content/templates/creature_templates.h"
#include "content/templates/ui_kit.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/controls/pointer_capture.h"
#include "game/props/scene_data.h"
#include "game/ride/game_manager.h"
#include "game/ride/track_pieces.h"
#include "game/state/scene_names.h"
#include "kits/assault/assault.h"
#include "kits/spawners/spawner.h"
#include "kits/weapons/first_person_controller.h"

namespace content::ride {
namespace {

constexpr engine::Vec3 kArenaCentre{0.0f, 0.0f, -400.0f};
constexpr float kArenaSize = 120.0f;
constexpr int kRifles = 4;
// Enough rounds to live through the first wave on the one rifle of a fresh store (about five
// rounds a kill): the waves' supplies only top it up.
constexpr int kRoundsAtStart = 150;
constexpr float kRoadSection = 67.5f;  // two sections leapfrog by 135

class OnFootControls : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> weapons;

  void everyFrame() override {
    engine::Input& input = engine().service<engine::Input>();
    // The foot player is active only while an on-foot mode is played: the mouse aims then,
    // unless an overlay (pause, result) or an ad is up.
    if (game::controls::nothingOverPlay(engine())) input.requestPointerCapture();
    auto& fps = gameObject().requireComponent<kit::FirstPersonController>();
    fps.look({input.getAxis("Mouse X"), input.getAxis("Mouse Y")});
    fps.move({input.getAxis("Horizontal"), 0.0f, input.getAxis("Vertical")});
    if (input.getButton("Fire") || input.getButtonDown("Fire")) Fire();  // a quick click too
    showRifleInHand();
  }

  // The rifle in hand fires; an unarmed holder does nothing.
  void Fire() {
    if (kit::AssaultRifle* rifle = rifleInHand()) rifle->Fire();
  }

  // The first armed rifle with rounds left; once all are empty, the first armed one.
  kit::AssaultRifle* rifleInHand() const {
    kit::AssaultRifle* firstArmed = nullptr;
    for (const auto& child : weapons->children()) {
      auto* rifle = child->getComponent<kit::AssaultRifle>();
      if (!rifle || !rifle->haveWeapon) continue;
      if (rifle->ammo > 0) return rifle;
      if (!firstArmed) firstArmed = rifle;
    }
    return firstArmed;
  }

  const engine::OperationTable& operations() const override {
    static const auto table =
        engine::Ops<OnFootControls>().add("Fire", &OnFootControls::Fire).table();
    return table;
  }

 private:
  // All rifles share the hand: only the one that fires is drawn.
  void showRifleInHand() {
    const kit::AssaultRifle* inHand = rifleInHand();
    for (const auto& child : weapons->children()) {
      if (engine::GameObject* look = child->findChild("Look"))
        look->setActive(child->getComponent<kit::AssaultRifle>() == inHand);
    }
  }
};

class WaveClock : public engine::Behaviour {
 public:
  static constexpr double kWaveSeconds = 30.0;
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> ammoText;
  engine::Ref<engine::Text> killsText;
  engine::Ref<kit::AssaultPlayer> player;
  engine::Ref<OnFootControls> controls;
  int wave = 1;

  void beforeFirstFrame() override {
    WaveEndless::Ins = gameObject().getComponent<WaveEndless>();
    Constants::TotalKills = 0;  // a run counts its own kills
    nextWaveAt_ = engine().time().time + kWaveSeconds;
    show();
  }
  void everyFrame() override {
    if (engine().time().time >= nextWaveAt_) {
      ++wave;
      nextWaveAt_ += kWaveSeconds;
      GameManager::instance->AddAmmo(wave);
      GameManager::instance->Addhealth(wave);
    }
    show();
  }

 private:
  void show() {
    waveText->text = "WAVE " + std::to_string(wave);
    // A worn-down player reads 0, not the overshoot of the last blow.
    const int hitPoints = std::max(0, static_cast<int>(std::ceil(player->hitPoints)));
    healthText->text = "HP " + std::to_string(hitPoints);
    const kit::AssaultRifle* rifle = controls->rifleInHand();
    ammoText->text = "AMMO " + std::to_string(rifle ? rifle->ammo : 0);
    killsText->text = "Kills : " + std::to_string(Constants::TotalKills);
  }
  double nextWaveAt_ = 0.0;
};

void buildArena(engine::Engine& engine) {
  engine::GameObject& arena = engine.createObject("Arena");
  const float half = 0.5f * kArenaSize;
  block(arena, "Field", kArenaCentre + engine::Vec3(0, -0.5f, 0), {kArenaSize, 1, kArenaSize},
        kGrass, layers::kArena);
  for (float side : {-1.0f, 1.0f}) {
    block(arena, "WallX", kArenaCentre + engine::Vec3(side * half, 1.5f, 0), {1, 3, kArenaSize},
          kStone, layers::kArena);
    block(arena, "WallZ", kArenaCentre + engine::Vec3(0, 1.5f, side * half), {kArenaSize, 3, 1},
          kStone, layers::kArena);
  }
  for (int i = 0; i < 8; ++i) {
    const float x = static_cast<float>((i * 37) % 90) - 45.0f;
    const float z = static_cast<float>((i * 53) % 90) - 45.0f;
    block(arena, "Crate", kArenaCentre + engine::Vec3(x, 1, z), {2, 2, 2}, kWood, layers::kArena);
  }
}

// The rifles' files, weakest first: the hunt's three assault rifles, then its marksman's rifle for
// the strongest, so each of the four reads differently in hand.
constexpr std::array<const char*, kRifles> kRifleFiles{"rifle_scout", "rifle_ranger",
                                                       "rifle_warden", "rifle_marksman"};

engine::GameObject& buildWeapons(engine::GameObject& eye) {
  engine::GameObject& holder = eye.engine().createObject("Weapons", &eye);
  for (int i = 0; i < kRifles; ++i) {
    engine::GameObject& rifle = eye.engine().createObject("Rifle" + std::to_string(i), &holder);
    // Held low on the right as the hunt holds its rifles, barrel a little in to the crosshair.
    rifle.transform().localPosition = {0.21f, -0.23f, 0.5f};
    auto& gun = rifle.addComponent<kit::AssaultRifle>();
    gun.ammo = kRoundsAtStart;
    gun.damage = 20.0f + 10.0f * static_cast<float>(i);
    gun.hitLayers = engine::layerMask({layers::kArena, layers::kCreatures});
    gun.muzzle = eye;  // rounds go where the crosshair points, not along the held rifle
    engine::GameObject& look = eye.engine().createObject("Look", &rifle);
    look.transform().setLocalEulerAngles({-2.0f, -4.0f, 0.0f});
    art::showModel(look, kRifleFiles[static_cast<std::size_t>(i)]);
    look.setActive(false);
  }
  return holder;
}

OnFootParts buildFootPlayer(engine::Engine& engine) {
  OnFootParts parts;
  engine::GameObject& player = engine.createObject("FootPlayer");
  player.setTag(tags::kPlayer);
  player.setLayer(layers::kRider);
  player.transform().setPosition(kArenaCentre + engine::Vec3(0, 1.0f, -20.0f));
  player.addComponent<engine::CharacterMover>(0.4f, 1.8f);
  engine::GameObject& eye = engine.createObject("Eye", &player);
  eye.transform().localPosition = {0, 0.7f, 0};
  eye.addComponent<engine::Camera>().depth = 2.0f;  // over the ride's camera while on foot
  auto& fps = player.addComponent<kit::FirstPersonController>();
  fps.eye = eye;
  auto& health = player.addComponent<kit::AssaultPlayer>();
  health.onDied = [] { UIManager::InstantitatePrefab(game::names::overlays::kLevelFailMenu); };
  parts.weapons = &buildWeapons(eye);
  player.addComponent<OnFootControls>().weapons = *parts.weapons;
  parts.player = &player;

  engine::GameObject& hud = ui::canvas(engine.createObject("FootHUD", &player), 5);
  parts.enemyLeft = &ui::text(hud, "EnemyLeft", "", {60, 120, 700, 70}, 44);
  parts.waveText = &ui::text(hud, "Wave", "", {860, 120, 200, 70}, 44, engine::TextAlign::Centre);
  parts.healthText =
      &ui::text(hud, "Health", "", {1560, 120, 300, 70}, 44, engine::TextAlign::Right);
  parts.ammoText = &ui::text(hud, "Ammo", "", {1560, 190, 300, 70}, 44, engine::TextAlign::Right);
  ui::image(hud, "Crosshair", "crosshair", {930, 510, 60, 60});
  ui::button(hud, "Fire", "FIRE", {1600, 800, 240, 200}, player.requireComponent<OnFootControls>(),
             "Fire");
  return parts;
}

// A truck drives on without end: each section it leaves behind jumps ahead of the other.
void buildEndlessRoad(engine::GameObject& mode) {
  engine::Engine& engine = mode.engine();
  const float x = kArenaCentre.x + 0.5f * kArenaSize + 12.0f;
  const float z0 = kArenaCentre.z - 0.5f * kArenaSize;
  engine::GameObject* sections[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& section = engine.createObject("RoadSection" + std::to_string(i + 1), &mode);
    section.transform().setPosition({x, 0.0f, z0 + kRoadSection * static_cast<float>(i)});
    block(section, "Surface",
          section.transform().position() + engine::Vec3(0, -0.5f, 0.5f * kRoadSection),
          {8, 1, kRoadSection - 0.2f}, kAsphalt);
    engine::GameObject& end = engine.createObject("End", &section);
    end.setTag(i == 0 ? "trigger1" : "trigger2");
    end.transform().setPosition(section.transform().position() +
                                engine::Vec3(0, 1.5f, kRoadSection));
    end.addComponent<engine::BoxCollider>(engine::Vec3(8, 3, 1)).setTrigger(true);
    sections[i] = &section;
  }
  engine::GameObject& truck = engine.createObject("Truck", &mode);
  truck.transform().setPosition({x, 1.2f, z0 + 5.0f});
  truck.addComponent<engine::BoxCollider>(engine::Vec3(2.4f, 2.4f, 6.0f)).setTrigger(true);
  truck.addComponent<engine::RigidBody>(2000.0f).setKinematic(true);
  truck.addComponent<engine::ProceduralModel>().parts = {
      boxPart({2.4f, 2.4f, 4.5f}, kBlue, {0, 0.2f, -0.7f}),
      boxPart({2.4f, 1.8f, 1.4f}, kRed, {0, -0.1f, 2.3f})};
  auto& mover = truck.addComponent<endlessmove>();
  mover.speed = 8;
  mover.patch1 = *sections[0];
  mover.patch2 = *sections[1];
}

engine::GameObject& waveMode(engine::Engine& engine, const char* name, const OnFootParts& parts) {
  engine::GameObject& mode = engine.createObject(name);
  mode.addComponent<WaveEndless>();
  auto& clock = mode.addComponent<WaveClock>();
  clock.waveText = *parts.waveText;
  clock.healthText = *parts.healthText;
  clock.ammoText = *parts.ammoText;
  clock.killsText = *parts.enemyLeft;
  clock.player = parts.player->requireComponent<kit::AssaultPlayer>();
  clock.controls = parts.player->requireComponent<OnFootControls>();
  return mode;
}

}  // namespace

OnFootParts buildOnFoot(engine::Engine& engine) {
  buildArena(engine);
  OnFootParts parts = buildFootPlayer(engine);
  engine::GameObject& endless = waveMode(engine, "EndlessMode", parts);
  auto& animals = endless.addComponent<kit::AnimalSpawner>();
  animals.templates = contractCreatures();
  // Nearer than the kit's spread, within the wolves' sight: the pack comes for the player.
  animals.spawnRadiusMin = 25.0f;
  animals.spawnRadiusMax = 40.0f;
  animals.player = parts.player->requireComponent<kit::AssaultPlayer>();
  buildEndlessRoad(endless);
  engine::GameObject& zombies = waveMode(engine, "ZombieMode", parts);
  auto& walkers = zombies.addComponent<kit::ZombieSpawner>();
  walkers.templates = zombieCreatures();
  // Thinner than the kit's horde: one rifle has to be able to hold the first wave off.
  walkers.maxCount = 10;
  walkers.spawnInterval = 1.2;
  walkers.player = parts.player->requireComponent<kit::AssaultPlayer>();
  endless.setActive(false);
  zombies.setActive(false);
  parts.endless = &endless;
  parts.zombie = &zombies;
  return parts;
}

}  // namespace content::ride
