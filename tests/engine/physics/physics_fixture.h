// A headless engine with a physics world, and a behaviour that records what physics tells it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine::test {

// Contacts are stored by value, but entered and exited hold bare pointers, valid only while those
// components live.
struct Recorder : Behaviour {
  std::vector<Contact> contacts;
  std::vector<Component*> entered;
  std::vector<Component*> exited;
  void contactBegin(const Contact& contact) override { contacts.push_back(contact); }
  void triggerEnter(Component& other) override { entered.push_back(&other); }
  void triggerExit(Component& other) override { exited.push_back(&other); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.log().setEcho(false);
    // The engine owns the world; this pointer only borrows it.
    physics = &engine.provide(std::make_unique<PhysicsWorld>(engine));
  }

  GameObject& object(const std::string& name, Vec3 position, int layer = 0) {
    GameObject& o = engine.createObject(name);
    // Position and layer are set before the caller adds a collider, so it starts in the right
    // place. A later move reaches the physics world only at a step or a syncTransforms call.
    o.transform().setPosition(position);
    o.setLayer(layer);
    return o;
  }
  BoxCollider& box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
    return object(name, position, layer).addComponent<BoxCollider>(size);
  }
  // A 40 x 40 m slab whose top is at y = 0.
  BoxCollider& ground() { return box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f)); }

  // Steps frames, not physics steps: the two do not match one to one, so tests allow a few frames
  // for a change to show.
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  Engine engine;
  PhysicsWorld* physics = nullptr;
};

}  // namespace engine::test
