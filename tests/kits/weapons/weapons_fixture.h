// A shooting range for the weapon kit: a 2 km ground box whose top is y 0, a shooter (an object
// at the origin with an eye at 1.6 m carrying the weapon camera, looking along +Z) and targets
// with a receiver, an outline and "Enemy"-tagged head and body zones. Objects are built as
// templates so that the kit's components see their fields when created.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "kits/outline/outline.h"
#include "kits/weapons/weapons.h"
#include "tests/kits/kit_fixture.h"

namespace kit::testing {

inline constexpr engine::Vec3 kEye{0.0f, 1.6f, 0.0f};
inline constexpr float kBodyHalfHeight = 0.6f;  // body box 1 x 1.2 x 1, centred 1 m up
inline constexpr float kHeadRadius = 0.3f;      // head sphere 2 m up

// Counts the deaths a receiver reports.
struct DeathCounter : engine::Behaviour, DamageListener {
  int deaths = 0;
  Hit lastHit;
  void onDeath(DamageReceiver&, const Hit& hit) override {
    ++deaths;
    lastHit = hit;
  }
};

struct Target {
  engine::GameObject* root = nullptr;
  DamageReceiver* receiver = nullptr;
  DeathCounter* deaths = nullptr;
  OutlineHighlighter* outline = nullptr;
  engine::Vec3 body() const { return root->transform().position() + engine::Vec3(0, 1, 0); }
  engine::Vec3 head() const { return root->transform().position() + engine::Vec3(0, 2, 0); }
};

// Names a parameterised case by its `name` field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

inline engine::InstantiateOptions at(engine::Vec3 position) {
  engine::InstantiateOptions options;
  options.position = position;
  return options;
}

inline WeaponData rifle() {
  WeaponData weapon;
  weapon.name = "Rifle";
  weapon.scopeFieldsOfView = {30.0f, 20.0f, 10.0f};
  weapon.damage = 60.0f;
  weapon.fireRate = 2.0f;
  weapon.magazineSize = 3;
  weapon.reloadTime = 1.0f;
  weapon.muzzleSpeed = 300.0f;
  return weapon;
}

class WeaponsTest : public KitTest {
 protected:
  WeaponsTest() {
    physics = &engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine::provideRenderServices(engine, 1280, 720);
    engine::GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>(engine::Vec3(2000.0f, 1.0f, 2000.0f));
  }

  // The shooter; `configure` sets the handler's fields before it is created.
  WeaponHandler& addShooter(std::vector<WeaponData> weapons,
                            std::function<void(WeaponHandler&)> configure = {}) {
    engine.templates().add("Shooter", [&, weapons, configure](engine::GameObject& root) {
      engine::GameObject& eyeObject = engine.createObject("Eye", &root);
      eyeObject.transform().localPosition = kEye;
      eyeObject.addComponent<engine::Camera>().fieldOfView = 60.0f;
      auto& handler = root.addComponent<WeaponHandler>();
      handler.weapons = weapons;
      if (configure) configure(handler);
    });
    shooter = &engine.instantiate("Shooter");
    eye = shooter->findChild("Eye");
    gun = &shooter->requireComponent<WeaponHandler>();
    return *gun;
  }

  Target addTarget(engine::Vec3 where, float hitPoints = 100.0f) {
    const std::string path = "Target" + std::to_string(targets_++);
    engine.templates().add(path, [&, hitPoints](engine::GameObject& root) {
      root.addComponent<DamageReceiver>().hitPoints = hitPoints;
      root.addComponent<DeathCounter>();
      root.addComponent<OutlineHighlighter>();
      zone(root, "Body", HitZone::Kind::Body)
          .addComponent<engine::BoxCollider>(engine::Vec3(1.0f, 2 * kBodyHalfHeight, 1.0f),
                                             engine::Vec3(0, 1, 0));
      zone(root, "Head", HitZone::Kind::Head)
          .addComponent<engine::SphereCollider>(kHeadRadius, engine::Vec3(0, 2, 0));
    });
    engine::GameObject& root = engine.instantiate(path, kit::testing::at(where));
    physics->syncTransforms();
    return Target{&root, root.getComponent<DamageReceiver>(), root.getComponent<DeathCounter>(),
                  root.getComponent<OutlineHighlighter>()};
  }

  void aimAt(engine::Vec3 point) {
    eye->transform().setRotation(engine::lookRotation(point - eye->transform().position()));
  }
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::PhysicsWorld* physics = nullptr;
  engine::GameObject* shooter = nullptr;
  engine::GameObject* eye = nullptr;
  WeaponHandler* gun = nullptr;

 private:
  engine::GameObject& zone(engine::GameObject& root, const char* name, HitZone::Kind kind) {
    engine::GameObject& object = engine.createObject(name, &root);
    object.setTag(kEnemyTag);
    object.addComponent<HitZone>(kind);
    return object;
  }

  int targets_ = 0;
};

}  // namespace kit::testing
