// NavWorld: the baked walkable surface of the running scene and the queries on it.
//
//   auto& nav = engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
//   nav.bake(mesh, engine::NavBakeSettings{});          // or let a NavSurface do it
//   std::vector<engine::Vec3> corners = nav.findPath(from, to);
//
// The surface is built in square tiles, so a large terrain bakes in pieces. Either triangle
// winding counts as walkable ground (collision meshes are double-sided); a triangle is ground
// when its slope is at most maxSlope. Heights on the surface approximate the ground: voxel tops
// sit up to one cellHeight above it and the height detail strays up to about 0.2 m on rolling
// terrain. The inside of a closed obstacle taller than an agent and wider than about 5 m reads
// as a walled-in island (Recast voxelises surfaces, not solids). The surface is dropped when the
// scene unloads: the next scene bakes its own. Queries and bakes are for the main thread; a bake
// may build its tiles on helper threads (NavBakeSettings::threads) but returns only when the
// surface is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/module.h"

namespace engine {

// How the surface is cut out of the geometry. The defaults suit animals of about 0.5 m radius.
struct NavBakeSettings {
  float agentRadius = 0.5f;  // metres kept clear of walls and obstacles
  float agentHeight = 2.0f;  // headroom an agent needs
  float maxClimb = 0.4f;     // tallest step an agent walks up
  float maxSlope = 45.0f;    // degrees; steeper ground is not walkable
  float cellSize = 0.5f;     // horizontal voxel size, at most the radius; smaller: finer, slower
  float cellHeight = 0.05f;  // vertical voxel size
  int tileSize = 128;        // cells along a tile side
  // Threads that build tiles (each reads the shared geometry, writes only its own tiles; the
  // surface is assembled on the calling thread). 0: one per core, at most 8; 1: calling thread.
  int threads = 0;
};

// Where a walk along the surface was stopped by the surface's edge.
struct NavRaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // of the blocking edge, in the XZ plane
  float distance = 0.0f;
};

class NavAgent;

class NavWorld : public Module {
 public:
  explicit NavWorld(Log& log);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Replaces the surface with one baked from `geometry`. On failure (bad geometry or settings,
  // nothing walkable) a warning says why and the previous surface stays as it was.
  bool bake(const TriangleMesh& geometry, const NavBakeSettings& settings = {});
  void clear();
  bool hasSurface() const;
  const NavBakeSettings& settings() const { return settings_; }
  int tileCount() const;
  // Changes with every successful bake or clear, never repeating across worlds; agents
  // re-place themselves when it changes.
  std::uint32_t generation() const { return generation_; }

  // Half-size of the box searched when a point is snapped onto the surface (path ends,
  // agent destinations).
  Vec3 snapExtent() const { return snapExtent_; }
  void setSnapExtent(Vec3 halfExtent) { snapExtent_ = halfExtent; }

  // Corner points from `from` to `to`, both first snapped onto the surface; empty when either
  // does not snap or no surface is baked. When `to` cannot be reached, the path ends at the
  // reachable point nearest to it.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  // The surface point nearest to `point` within the box of half-size `halfExtent`.
  std::optional<Vec3> nearestPoint(Vec3 point, Vec3 halfExtent) const;
  std::optional<Vec3> nearestPoint(Vec3 point) const { return nearestPoint(point, snapExtent_); }
  // True when the surface lies straight above or below `point`, at most `maxHeightOffset` away.
  bool isOnSurface(Vec3 point, float maxHeightOffset = 0.5f) const;
  // Walks the surface in a straight line from `from` (snapped) toward `to`. Empty when `to` is
  // reached; otherwise where an edge blocks the way. A `from` off the surface is blocked at once.
  std::optional<NavRaycastHit> raycast(Vec3 from, Vec3 to) const;

  void sceneUnloading() override { clear(); }

 private:
  friend class NavAgent;
  struct Detour;
  // A point on the surface and the polygon it lies in (an opaque Detour reference).
  struct Located {
    std::uint64_t poly = 0;
    Vec3 point{0.0f};
  };
  std::optional<Located> locate(Vec3 point, Vec3 halfExtent) const;
  // Slides along the surface from `from` toward `to`; the result lies on the surface.
  Located moveAlong(const Located& from, Vec3 to) const;
  std::vector<Vec3> pathBetween(const Located& from, const Located& to, bool* partial) const;

  Log& log_;
  NavBakeSettings settings_;
  Vec3 snapExtent_{4.0f, 4.0f, 4.0f};
  std::uint32_t generation_ = 0;
  std::unique_ptr<Detour> detour_;
};

}  // namespace engine
