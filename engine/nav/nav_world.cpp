/*
 * Answers movement, path and ray queries on a baked Detour mesh, translating between engine
 * vectors and Detour's polygon references. A bake builds a complete new Detour aside and swaps it
 * in only on success. Public queries first snap their start through locate, and the polygon and
 * point it returns seed the path search or ray. Paths and rays write into scratch buffers held by
 * the Detour, so those contents last only until the next such query.
 */
#include "engine/nav/nav_world.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/nav/nav_bake.h"

namespace engine {
namespace {

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t),
              "polygon references must fit the opaque id");

constexpr int kMaxSearchNodes = 4096;  // A* nodes; a search that runs out returns a partial path
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxVisitedPolys = 16;          // polygons one agent step may cross
constexpr float kStraightBelowSlack = 0.01f;  // horizontal slack for "straight above or below"

// Detour reads and writes points as three consecutive floats, arrays of them included, so Vec3
// must stay exactly x, y, z without padding.
const float* ptr(const Vec3& v) { return &v.x; }
float* ptr(Vec3& v) { return &v.x; }
dtPolyRef toRef(std::uint64_t poly) { return static_cast<dtPolyRef>(poly); }

// Shared by every NavWorld, so an agent never mistakes another world's surface for the one it
// was placed on.
std::uint32_t nextGeneration() {
  // The first value handed out is 1, which leaves 0 for a world that has never baked.
  static std::atomic<std::uint32_t> counter{0};
  return ++counter;
}

}  // namespace

// The mesh is declared before the query so that it is destroyed after it: the query keeps a plain
// pointer to the mesh.
struct NavWorld::Detour {
  nav_internal::NavMeshPtr mesh;
  dtNavMeshQuery query;
  dtQueryFilter filter;
  // Scratch for queries, kept to avoid allocating per call (queries are main-thread only).
  mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  // A corridor of n polygons has n - 1 shared edges to turn at, plus the two ends: 2048 polygons
  // give at most 2049 corners.
  mutable std::vector<Vec3> corners = std::vector<Vec3>(kMaxPathPolys + 1);

  Detour() {
    filter.setIncludeFlags(nav_internal::kWalkableFlag);
    filter.setExcludeFlags(0);
  }

  // The detail height at `p` inside `poly`; getPolyHeight misses points exactly on an edge,
  // so fall back to the closest point of the polygon.
  float heightAt(dtPolyRef poly, const Vec3& p) const {
    float height = p.y;
    if (dtStatusSucceed(query.getPolyHeight(poly, ptr(p), &height))) return height;
    Vec3 closest = p;
    if (dtStatusSucceed(query.closestPointOnPoly(poly, ptr(p), ptr(closest), nullptr)))
      return closest.y;
    return p.y;
  }
};

NavWorld::NavWorld(Log& log) : log_(log) {}
NavWorld::~NavWorld() = default;

bool NavWorld::bake(const TriangleMesh& geometry, const NavBakeSettings& settings) {
  std::string error;
  nav_internal::NavMeshPtr mesh = nav_internal::bakeNavMesh(geometry, settings, error);
  auto detour = std::make_unique<Detour>();
  if (mesh && dtStatusFailed(detour->query.init(mesh.get(), kMaxSearchNodes))) {
    mesh.reset();
    error = "Detour could not set up path queries";
  }
  if (!mesh) {
    log_.warning("navigation bake failed: " + error);
    return false;
  }
  // Moving the owning pointer leaves the mesh at the same address, so the query initialised with
  // it above stays valid.
  detour->mesh = std::move(mesh);
  detour_ = std::move(detour);
  settings_ = settings;
  generation_ = nextGeneration();
  return true;
}

void NavWorld::clear() {
  // Clearing an empty world keeps the generation, so agents are not made to re-place themselves
  // for nothing.
  if (!detour_) return;
  detour_.reset();
  generation_ = nextGeneration();
}

bool NavWorld::hasSurface() const { return detour_ != nullptr; }

int NavWorld::tileCount() const {
  if (!detour_) return 0;
  const dtNavMesh& mesh = *detour_->mesh;
  int count = 0;
  // getMaxTiles is the mesh's capacity, not its fill; a slot without a header holds no tile.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) ++count;
  }
  return count;
}

std::optional<NavWorld::Located> NavWorld::locate(Vec3 point, Vec3 halfExtent) const {
  if (!detour_) return std::nullopt;
  Located found;
  dtPolyRef ref = 0;
  // Detour reports success even when the box holds no polygon, so the zero reference has to be
  // tested as well.
  if (dtStatusFailed(detour_->query.findNearestPoly(ptr(point), ptr(halfExtent), &detour_->filter,
                                                    &ref, ptr(found.point))) ||
      ref == 0) {
    return std::nullopt;
  }
  found.poly = ref;
  return found;
}

NavWorld::Located NavWorld::moveAlong(const Located& from, Vec3 to) const {
  if (!detour_) return from;
  std::array<dtPolyRef, kMaxVisitedPolys> visited{};
  int visitedCount = 0;
  Located moved;
  if (dtStatusFailed(detour_->query.moveAlongSurface(
          toRef(from.poly), ptr(from.point), ptr(to), &detour_->filter, ptr(moved.point),
          visited.data(), &visitedCount, kMaxVisitedPolys))) {
    return from;
  }
  moved.poly = visitedCount > 0 ? visited[static_cast<std::size_t>(visitedCount - 1)] : from.poly;
  // moveAlongSurface settles only the horizontal position; without this the point would not follow
  // the ground's height.
  moved.point.y = detour_->heightAt(toRef(moved.poly), moved.point);
  return moved;
}

std::vector<Vec3> NavWorld::pathBetween(const Located& from, const Located& to,
                                        bool* partial) const {
  // Also stays false when an empty path is returned, so callers must test for emptiness
  // separately.
  if (partial) *partial = false;
  if (!detour_) return {};
  Detour& d = *detour_;
  int polyCount = 0;
  const dtStatus found =
      d.query.findPath(toRef(from.poly), toRef(to.poly), ptr(from.point), ptr(to.point), &d.filter,
                       d.polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return {};
  // An unreachable end: head for the point of the last polygon nearest to it.
  Vec3 end = to.point;
  const dtPolyRef last = d.polys[static_cast<std::size_t>(polyCount - 1)];
  // findPath succeeds even if the goal is out of reach, ending its corridor at the polygon it
  // found closest; only the last reference tells the cases apart.
  const bool reached = last == toRef(to.poly);
  if (!reached) d.query.closestPointOnPoly(last, ptr(to.point), ptr(end), nullptr);
  if (partial) *partial = !reached;
  int cornerCount = 0;
  if (dtStatusFailed(d.query.findStraightPath(ptr(from.point), ptr(end), d.polys.data(), polyCount,
                                              ptr(d.corners[0]), nullptr, nullptr, &cornerCount,
                                              static_cast<int>(d.corners.size())))) {
    return {};
  }
  return {d.corners.begin(), d.corners.begin() + cornerCount};
}

std::vector<Vec3> NavWorld::findPath(Vec3 from, Vec3 to) const {
  const std::optional<Located> start = locate(from, snapExtent_);
  const std::optional<Located> end = start ? locate(to, snapExtent_) : std::nullopt;
  if (!end) return {};
  return pathBetween(*start, *end, nullptr);
}

std::optional<Vec3> NavWorld::nearestPoint(Vec3 point, Vec3 halfExtent) const {
  const std::optional<Located> found = locate(point, halfExtent);
  if (!found) return std::nullopt;
  return found->point;
}

bool NavWorld::isOnSurface(Vec3 point, float maxHeightOffset) const {
  // A negative offset is clamped for the box alone; the final test still compares against it, so
  // the answer is false.
  const Vec3 box(kStraightBelowSlack, std::max(maxHeightOffset, 0.0f), kStraightBelowSlack);
  const std::optional<Located> found = locate(point, box);
  if (!found) return false;
  // The search matches polygon bounds against the box, so the nearest point can lie outside it and
  // is measured again. Offsets of 0.008 in both x and z fail: 0.000128 exceeds 0.0001.
  const Vec3 offset = found->point - point;
  return offset.x * offset.x + offset.z * offset.z <= kStraightBelowSlack * kStraightBelowSlack &&
         std::abs(offset.y) <= maxHeightOffset;
}

std::optional<NavRaycastHit> NavWorld::raycast(Vec3 from, Vec3 to) const {
  const std::optional<Located> start = locate(from, snapExtent_);
  if (!start) return NavRaycastHit{from, Vec3(0.0f), 0.0f};
  Detour& d = *detour_;
  float t = 0.0f;
  Vec3 normal(0.0f);
  int polyCount = 0;
  if (dtStatusFailed(d.query.raycast(toRef(start->poly), ptr(start->point), ptr(to), &d.filter, &t,
                                     ptr(normal), d.polys.data(), &polyCount, kMaxPathPolys))) {
    return NavRaycastHit{start->point, Vec3(0.0f), 0.0f};
  }
  if (t > 1.0f) return std::nullopt;  // FLT_MAX: nothing in the way
  NavRaycastHit hit;
  // The fraction t runs along the line from the snapped start: 0.4 of a 10 m walk stops at 4 m.
  // The interpolated height ignores the ground, hence the correction from the last polygon
  // crossed.
  hit.point = start->point + (to - start->point) * t;
  if (polyCount > 0)
    hit.point.y = d.heightAt(d.polys[static_cast<std::size_t>(polyCount - 1)], hit.point);
  hit.normal = normal;
  // Measured after the height correction, so climbing counts: 4 m across and 3 m up gives 5.
  hit.distance = glm::length(hit.point - start->point);
  return hit;
}

}  // namespace engine
