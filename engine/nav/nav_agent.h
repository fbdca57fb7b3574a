// NavAgent: a behaviour that walks its object across the NavWorld surface.
//
//   auto& agent = deer.addComponent<engine::NavAgent>();
//   agent.speed = 4.0f;
//   agent.setDestination(waterhole);            // false when there is no surface near it
//   ... later: if (agent.hasArrived()) graze();
//
// Each frame (game time; nothing moves at time scale 0) a pending path is found, then the
// agent accelerates along its path's corners up to `speed`, brakes toward the end when
// `autoBraking`, turns its object about the world up axis toward the direction of travel at
// `angularSpeed` (facing only: the path is followed whatever the facing), and sets its
// object's position on the surface height. It arrives when the
// distance left along the path is at most `stoppingDistance` (steps never overshoot the end).
// An object moved from outside, a re-baked surface or re-enabling re-places the agent and, if
// it has a destination, plans again. Agents do not avoid each other: the surface keeps them
// the bake's agentRadius from obstacles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class NavWorld;

class NavAgent : public Behaviour {
 public:
  float speed = 3.5f;           // top speed, metres per second
  float acceleration = 8.0f;    // metres per second squared, speeding up and braking
  float angularSpeed = 120.0f;  // turn rate, degrees per second
  float stoppingDistance = 0.0f;
  bool autoBraking = true;  // slow down so as to stop at the end instead of halting at speed
  float radius = 0.5f;      // how far sideways it is pulled onto the surface when placed
  bool isStopped = false;   // keeps the path but stands still

  // Snaps `target` onto the surface and plans a path there at the next update. False (and the
  // current path kept) when no surface lies near `target` or the agent is not on the surface.
  bool setDestination(Vec3 target);
  // The snapped destination; the agent's own position when it has none.
  Vec3 destination() const;
  // Distance left along the path's corners. Infinity while a path is pending, so that a check
  // like `remainingDistance() < 1` never passes before a path exists; 0 without a path (for
  // instance when none could be found), so arrival is best read from hasArrived().
  float remainingDistance() const;
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return corners_.size() >= 2; }
  // True when the path stops short of the destination, which cannot be reached.
  bool pathPartial() const { return pathPartial_; }
  // True once the agent has come to rest at the end of its path.
  bool hasArrived() const { return arrived_; }
  // The path's corners, from where it was planned to its end.
  const std::vector<Vec3>& pathCorners() const { return corners_; }
  // False when the agent's position is not on the surface; such an agent stands still.
  bool isOnNavMesh() const { return onSurface_; }
  Vec3 velocity() const { return velocity_; }

  // Places the agent at `position` (snapped onto the surface when near it) and drops its path.
  // True when it is on the surface.
  bool warp(Vec3 position);
  void stop() { isStopped = true; }
  void resume() { isStopped = false; }
  void resetPath();

  void whenEnabled() override;
  void whenDisabled() override;
  void everyFrame() override;

 private:
  NavWorld* world() const;
  // Re-places the agent after a bake or an outside move; false without a surface.
  bool syncWithSurface(NavWorld& world);
  void place(NavWorld& world, Vec3 position);
  void leaveSurface();
  void planPath(NavWorld& world);
  void move(NavWorld& world, float dt);
  Vec3 walkAlongCorners(float distance, Vec3& direction);
  void turnToward(Vec3 direction, float dt);
  void setPosition(Vec3 position);
  void halt();

  std::vector<Vec3> corners_;
  std::size_t nextCorner_ = 0;
  Vec3 destination_{0.0f};
  Vec3 velocity_{0.0f};
  Vec3 lastPosition_{0.0f};  // where this agent last put its object
  std::uint64_t poly_ = 0;   // the surface polygon under the agent
  std::uint32_t generation_ = 0;
  float currentSpeed_ = 0.0f;
  bool hasDestination_ = false;
  bool pathPending_ = false;
  bool pathPartial_ = false;
  bool arrived_ = false;
  bool onSurface_ = false;
  bool placed_ = false;  // lastPosition_ and generation_ mean something
};

}  // namespace engine
