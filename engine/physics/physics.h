// Physics for the game: colliders, rays, contacts, triggers, rigid bodies, wheels and the
// character mover, simulated on Bullet behind the engine's own types. Include this one header.
//
//   engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
//   auto& ground = engine.createObject("Ground");
//   ground.addComponent<engine::BoxCollider>(engine::Vec3(100, 1, 100));
//   auto& crate = engine.createObject("Crate");
//   crate.addComponent<engine::BoxCollider>();
//   crate.addComponent<engine::RigidBody>(10.0f);
//
// Events reach every enabled behaviour on both objects, after the step that found them:
// contactBegin(const Contact&) once each time two solid colliders start touching (at least
// one of them dynamic), triggerEnter(otherCollider) once each time a collider enters a trigger
// (at least one of them moving: dynamic, kinematic or a character mover), and
// triggerExit(otherCollider) when it leaves. Contact::normal points from the other
// collider towards the receiver; Contact::relativeVelocity is the receiver's velocity minus the
// other's, as they met. Colliders on the same object never meet each other, and a collider
// that is disabled or destroyed while touching sends no exit.
#pragma once

#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_geometry.h"
#include "engine/physics/vehicle.h"
#include "engine/physics/wheel.h"
