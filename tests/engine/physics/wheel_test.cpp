#include "engine/physics/wheel.h"

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Two tagged tiles side by side (tops at y 0) and a kinematic cart whose wheel hangs 0.55 m
// up. The cart's skirt reaches below the wheel's ray start: the wheel must see through it.
class Cart : public PhysicsTest {
 protected:
  Cart() {
    box("Mud", Vec3(-5, -0.5f, 0), Vec3(10, 1, 10)).gameObject().setTag("Mud");
    box("Road", Vec3(5, -0.5f, 0), Vec3(10, 1, 10)).gameObject().setTag("Road");
    cart = &object("Cart", Vec3(-5, 0.55f, 0));
    cart->addComponent<BoxCollider>(Vec3(1, 0.4f, 2));
    cart->addComponent<RigidBody>().setKinematic(true);
    GameObject& skirt = engine.createObject("Skirt", cart);
    skirt.transform().localPosition = Vec3(0, -0.3f, 0);
    skirt.addComponent<BoxCollider>(Vec3(2, 0.1f, 2));
    wheel = &engine.createObject("Wheel", cart).addComponent<Wheel>(0.35f, 0.3f);
  }
  GameObject* cart = nullptr;
  Wheel* wheel = nullptr;
};

TEST_F(Cart, WheelReportsTheTaggedColliderItStandsOn) {
  struct Case {
    Vec3 cartAt;
    const char* tag;  // nullptr: airborne
    float compression;
  };
  const Case cases[] = {
      {{-5, 0.55f, 0}, "Mud", 1.0f - 0.2f / 0.3f},
      {{5, 0.55f, 0}, "Road", 1.0f - 0.2f / 0.3f},
      {{5, 0.40f, 0}, "Road", 1.0f - 0.05f / 0.3f},
      {{5, 3.0f, 0}, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag ? c.tag : "airborne");
    cart->transform().setPosition(c.cartAt);
    stepFrames(3);
    EXPECT_EQ(wheel->isGrounded(), c.tag != nullptr);
    EXPECT_NEAR(wheel->compression(), c.compression, 1e-3f);
    if (!c.tag) {
      EXPECT_EQ(wheel->touchedCollider(), nullptr);
      continue;
    }
    ASSERT_NE(wheel->touchedCollider(), nullptr);
    EXPECT_EQ(wheel->touchedCollider(),
              engine.require(c.tag).getComponent<BoxCollider>());  // named as tagged
    EXPECT_TRUE(wheel->touchedObject()->compareTag(c.tag));
    EXPECT_NEAR(wheel->contactPoint().y, 0.0f, 1e-3f);
    EXPECT_NEAR(wheel->contactNormal().y, 1.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace engine::test
