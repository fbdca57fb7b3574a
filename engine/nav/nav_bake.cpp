/*
 * Bakes triangles into a tiled Detour mesh. bakeNavMesh checks the input, then TiledBake sizes the
 * tile grid, marks which triangles are flat enough, sorts them into tiles, builds the tiles on
 * several threads with Recast, and adds the results to the mesh on the calling thread. The steps
 * of run depend on their order, since the grid size and polygon limit from makeNavMesh are used by
 * the later ones. Errors travel as text: each tile keeps its own, and the first in tile order
 * becomes the bake's.
 */
#include "engine/nav/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::nav_internal {

// The mesh comes from Detour's allocator, so it must go back through Detour's own free function,
// not delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// The address of the first vertex's x is passed to Recast as one long float array, which padding
// in Vec3 would break.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// Recast's usual choices, in world units where noted.
constexpr float kMaxEdgeLength = 12.0f;          // metres; longer polygon edges are split
constexpr float kMaxSimplificationError = 1.3f;  // cells a contour may stray from the voxels
// Metres; smaller isolated islands are dropped. Besides scraps, that removes the tops and the
// hollow insides of closed obstacles up to about 5 m across: Recast voxelises surfaces, not
// solids, so the ground inside a rock taller than an agent reads as a walled-in island.
constexpr float kMinRegionSide = 3.0f;
// Detour's own limit for a polygon, so this cannot simply be raised here.
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 4.0f;    // height samples every this many cells
constexpr float kDetailMaxErrorCells = 2.0f;  // allowed height error, in cell heights
constexpr float kMaxRadiusCells = 100.0f;
constexpr float kMaxHeightCells = 250.0f;
// 13 bits count to 8191, so this stays a little below the limit.
constexpr float kMaxSpanCells = 8000.0f;  // span heights have 13 bits
// At the full 14 bits there are 16384 tiles, and 8 of the 22 bits remain: 256 polygons a tile.
constexpr int kMaxTileBits = 14;          // Detour's 32-bit polygon references: tile +
constexpr int kPolyAndTileBits = 22;      // polygon bits share 22 bits, the rest is salt

// Recast's objects must be released by the matching rcFree function. Held in a unique_ptr with
// these deleters, they are released on each early return of buildTile and when an exception passes
// through it.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's last error message so a failed bake can say why.
class BuildContext : public rcContext {
 public:
  // Logging stays on, as doLog depends on it; the timers are not used.
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& lastError() const { return lastError_; }

 protected:
  // A later error replaces an earlier one. The message is copied by its given length.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
  }

 private:
  std::string lastError_;
};

// Returns the first problem found, or an empty string when the settings can be used. The finite
// check has to come first: comparisons with NaN are false, so NaN would slip through the range
// checks below.
std::string checkSettings(const NavBakeSettings& s) {
  const bool finite = std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) &&
                      std::isfinite(s.maxClimb) && std::isfinite(s.maxSlope) &&
                      std::isfinite(s.cellSize) && std::isfinite(s.cellHeight);
  if (!finite) return "settings are not finite numbers";
  if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f) return "cell size and height must be positive";
  if (s.agentRadius < 0.0f || s.maxClimb < 0.0f)
    return "agent radius and climb must not be negative";
  // Recast needs a walkable height of at least 3 cells; with cells 0.2 high the agent must be at
  // least 0.6 tall.
  if (s.agentHeight < 3.0f * s.cellHeight)
    return "agent height must span at least three cell heights";
  // At 90 degrees the cosine in walkableAreas would reach zero and vertical walls would count as
  // ground.
  if (s.maxSlope < 0.0f || s.maxSlope >= 90.0f) return "max slope must be in [0, 90) degrees";
  if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16..1024 cells";
  if (s.threads < 0) return "threads must not be negative";
  // Recast keeps erosion distances and headroom in bytes.
  if (s.agentRadius / s.cellSize > kMaxRadiusCells) return "agent radius spans too many cells";
  if (s.agentHeight / s.cellHeight > kMaxHeightCells)
    return "agent height spans too many cell heights";
  return {};
}

std::string checkGeometry(const TriangleMesh& mesh) {
  if (mesh.indices.empty()) return "the geometry has no triangles";
  if (mesh.indices.size() % 3 != 0) return "the index count is not a multiple of three";
  // Recast takes the vertex count as an int.
  if (mesh.vertices.size() > static_cast<std::size_t>(INT32_MAX)) return "too many vertices";
  for (std::uint32_t i : mesh.indices) {
    // Together with the check for empty indices, this also proves that there is at least one
    // vertex, which TiledBake relies on when it takes the address of vertices[0].
    if (i >= mesh.vertices.size()) return "an index points past the vertices";
  }
  // One NaN or infinite coordinate would spoil the bounds, and with them the tile grid.
  for (const Vec3& v : mesh.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "a vertex is not finite";
  }
  return {};
}

// The voxel parameters shared by every tile.
rcConfig makeConfig(const NavBakeSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so that the voxel agent is not smaller or
  // more able than the one asked for. With cell height 0.25, a height of 1.8 gives 7.2, so 8
  // cells, and a climb of 0.4 gives 1.6, so 1 cell.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = kMaxSimplificationError;
  // Turns a side in metres into an area in cells: with 0.5 m cells the side is 6 and the area 36.
  // Cells larger than the side would give 0, hence the minimum of 1.
  const int minRegionCells = std::max(1, static_cast<int>(kMinRegionSide / s.cellSize));
  cfg.minRegionArea = minRegionCells * minRegionCells;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;  // room for erosion and region edges at tile seams
  // The border is added on both sides: 64 cells a tile with a walkable radius of 2 gives a border
  // of 5 and a grid 74 cells wide.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // The two detail values are world lengths, unlike the cell counts above.
  cfg.detailSampleDist = s.cellSize * kDetailSampleCells;
  cfg.detailSampleMaxError = s.cellHeight * kDetailMaxErrorCells;
  return cfg;
}

// Ground or not, judged by slope alone so that either winding works.
std::vector<unsigned char> walkableAreas(const TriangleMesh& mesh, float maxSlopeDegrees) {
  // A triangle's normal leans from vertical by the slope angle, so its upward share is compared
  // with the cosine: 45 degrees asks for at least about 0.707.
  const float minUp = std::cos(maxSlopeDegrees * 3.14159265358979f / 180.0f);
  std::vector<unsigned char> areas(mesh.triangleCount(), RC_NULL_AREA);
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const Vec3& a = mesh.vertices[mesh.indices[3 * t]];
    const Vec3 n = glm::cross(mesh.vertices[mesh.indices[3 * t + 1]] - a,
                              mesh.vertices[mesh.indices[3 * t + 2]] - a);
    const float length = glm::length(n);
    // Triangles with almost no area have no usable normal; they keep RC_NULL_AREA and the division
    // by zero is avoided.
    if (length > 1e-12f && std::abs(n.y) / length >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// One tile's result: Detour tile data (null when nothing is walkable there) or why it failed.
struct TileOutcome {
  // A raw pointer from Detour's allocator. The outcome does not free it: addTiles must hand it to
  // the mesh or free it.
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
};

// Reused by one tile builder between tiles.
struct TileScratch {
  // Both lists are cleared for each tile but keep their capacity, which saves allocations.
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
};

// Holds one bake's inputs and the tables shared by its tiles. The mesh and settings are kept by
// reference, so they must outlive the object. Everything that buildTile reads is complete before
// the threads start.
class TiledBake {
 public:
  TiledBake(const TriangleMesh& mesh, const NavBakeSettings& settings)
      : mesh_(mesh), settings_(settings), cfg_(makeConfig(settings)) {
    // Needs at least one vertex, which checkGeometry has made sure of.
    rcCalcBounds(&mesh.vertices[0].x, static_cast<int>(mesh.vertices.size()), bmin_, bmax_);
    tileWidth_ = static_cast<float>(cfg_.tileSize) * cfg_.cs;
  }

  NavMeshPtr run(std::string& error) {
    NavMeshPtr navMesh = makeNavMesh(error);
    if (!navMesh) return nullptr;
    areas_ = walkableAreas(mesh_, settings_.maxSlope);
    bucketTriangles();
    // One slot for each tile, sized up front, so that workers can write to their slots without the
    // vector ever moving.
    std::vector<TileOutcome> tiles(static_cast<std::size_t>(tilesX_ * tilesZ_));
    buildAllTiles(tiles);
    if (!addTiles(*navMesh, tiles, error)) return nullptr;
    return navMesh;
  }

 private:
  NavMeshPtr makeNavMesh(std::string& error) {
    // With a cell height of 0.2 the limit is 1600 m from the lowest to the highest vertex.
    if ((bmax_[1] - bmin_[1]) / cfg_.ch > kMaxSpanCells) {
      error = "the geometry is too tall for the cell height; raise cellHeight";
      return nullptr;
    }
    // Counted in doubles: huge bounds must fail cleanly, not overflow.
    const double tilesX = std::max(1.0, std::ceil((bmax_[0] - bmin_[0]) / double(tileWidth_)));
    // At least one tile each way, since geometry without any extent along an axis would otherwise
    // give none.
    const double tilesZ = std::max(1.0, std::ceil((bmax_[2] - bmin_[2]) / double(tileWidth_)));
    if (tilesX * tilesZ > double(1 << kMaxTileBits)) {
      error = "the geometry spans too many tiles; raise cellSize or tileSize";
      return nullptr;
    }
    // Converted only after the limit check, so both counts and their product fit an int.
    tilesX_ = static_cast<int>(tilesX);
    tilesZ_ = static_cast<int>(tilesZ);
    const auto tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tilesX_ * tilesZ_))));
    // Tile bits are rounded up to a whole power of two and polygons get the rest. For 100 tiles
    // that is 128, so 7 bits, which leaves 15 bits or 32768 polygons a tile.
    maxPolysPerTile_ = 1 << (kPolyAndTileBits - tileBits);

    NavMeshPtr navMesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, bmin_);
    params.tileWidth = tileWidth_;
    // Detour's tile height is the extent along z, not up, so square tiles give the same value
    // twice.
    params.tileHeight = tileWidth_;
    params.maxTiles = tilesX_ * tilesZ_;
    params.maxPolys = maxPolysPerTile_;
    if (!navMesh || dtStatusFailed(navMesh->init(&params))) {
      error = "Detour could not set up the tiled mesh";
      return nullptr;
    }
    return navMesh;
  }

  // Each tile's triangles, found once by their XZ bounds (tiles overlap by their border).
  void bucketTriangles() {
    buckets_.assign(static_cast<std::size_t>(tilesX_ * tilesZ_), {});
    const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
    const auto tileOf = [this](float offset, int count) {
      // The border can push an offset outside the grid, and the far edge itself falls one tile
      // past the last; both are brought back to the nearest tile.
      return std::clamp(static_cast<int>(std::floor(offset / tileWidth_)), 0, count - 1);
    };
    for (std::size_t t = 0; t < areas_.size(); ++t) {
      const Vec3& a = mesh_.vertices[mesh_.indices[3 * t]];
      const Vec3& b = mesh_.vertices[mesh_.indices[3 * t + 1]];
      const Vec3& c = mesh_.vertices[mesh_.indices[3 * t + 2]];
      // Widened by the border because a tile also voxelises a strip of its neighbours. With 32 m
      // tiles and a 2.5 m border, a triangle from 30 to 31 reaches 33.5 and so lands in tiles 0
      // and 1.
      const float minX = std::min({a.x, b.x, c.x}) - border - bmin_[0];
      const float maxX = std::max({a.x, b.x, c.x}) + border - bmin_[0];
      const float minZ = std::min({a.z, b.z, c.z}) - border - bmin_[2];
      const float maxZ = std::max({a.z, b.z, c.z}) + border - bmin_[2];
      for (int tz = tileOf(minZ, tilesZ_); tz <= tileOf(maxZ, tilesZ_); ++tz) {
        for (int tx = tileOf(minX, tilesX_); tx <= tileOf(maxX, tilesX_); ++tx) {
          // Row by row along x; buildAllTiles and addTiles split the index back into tx and tz the
          // same way, so the three must agree.
          buckets_[static_cast<std::size_t>(tz * tilesX_ + tx)].push_back(static_cast<int>(t));
        }
      }
    }
  }

  int workerCount() const {
    int wanted = settings_.threads;
    // Zero means automatic. hardware_concurrency may return 0 when it cannot tell, which the clamp
    // turns into 1.
    if (wanted == 0)
      wanted = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    // More workers than tiles would find nothing to do.
    return std::min(wanted, tilesX_ * tilesZ_);
  }

  // Tiles are independent: each worker reads the shared, unchanging inputs and writes only its
  // own tiles' outcomes. Detour's mesh is touched afterwards, on the calling thread.
  void buildAllTiles(std::vector<TileOutcome>& tiles) const {
    // Hands out tile numbers. The atomic increment gives each number to one worker, and a worker
    // with quick tiles simply takes more of them.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      TileScratch scratch;
      for (std::size_t i = next++; i < tiles.size(); i = next++) {
        const int tx = static_cast<int>(i) % tilesX_;
        const int tz = static_cast<int>(i) / tilesX_;
        // An exception that left a helper thread would end the whole process, so it is kept as the
        // tile's error.
        try {
          buildTile(tx, tz, scratch, tiles[i]);
        } catch (const std::exception& e) {  // out of memory, most likely
          tiles[i].error = e.what();
        }
      }
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is a worker too, which also gets the work done when
    // no helper can be started.
    for (int w = 1; w < workerCount(); ++w) {
      try {
        helpers.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the ones running share the rest
      }
    }
    work();
    // The helpers use `next`, `tiles` and this object by reference, so they must finish before the
    // function returns.
    for (std::thread& helper : helpers) helper.join();
  }

  bool addTiles(dtNavMesh& navMesh, std::vector<TileOutcome>& tiles, std::string& error) const {
    int added = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      TileOutcome& tile = tiles[i];
      const std::string name = "tile " + std::to_string(static_cast<int>(i) % tilesX_) + "," +
                               std::to_string(static_cast<int>(i) / tilesX_) + ": ";
      // Only the first error is kept. The loop still goes on after it, because the data of the
      // remaining tiles has to be freed.
      if (error.empty() && !tile.error.empty()) error = name + tile.error;
      if (!tile.data) continue;
      if (error.empty() &&
          dtStatusSucceed(navMesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds, so it must not be
        // freed here.
        ++added;
        continue;
      }
      if (error.empty()) error = name + "Detour refused it";
      dtFree(tile.data);  // not handed over: ours to free
    }
    // Single empty tiles are normal; it is an error only if none at all was added.
    if (error.empty() && added == 0)
      error = "nothing in the geometry is walkable with these settings";
    return error.empty();
  }

  // Voxelises one tile and turns it into Detour tile data.
  void buildTile(int tx, int tz, TileScratch& scratch, TileOutcome& out) const {
    const std::vector<int>& triangles = buckets_[static_cast<std::size_t>(tz * tilesX_ + tx)];
    // An outcome with neither data nor error means an empty tile, which addTiles passes over.
    if (triangles.empty()) return;
    // A copy, since the bounds differ for each tile while cfg_ is shared between the threads.
    rcConfig cfg = cfg_;
    tileBounds(tx, tz, cfg);

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
      return fail(ctx, "out of memory for the voxel grid", out);
    }
    rasterize(ctx, triangles, cfg, scratch, *solid);
    // This filter can make spans walkable again, so it runs before the ledge and headroom filters,
    // which then judge those spans as well.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
      return fail(ctx, "could not compact the voxels", out);
    }
    // The compact form replaces the voxel grid from here on. Freeing it early lowers the peak
    // memory, which counts once for each worker.
    solid.reset();
    // Layer partitioning: nearly as tidy as watershed on open ground, and much quicker.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildLayerRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea)) {
      return fail(ctx, "could not build regions", out);
    }

    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
      return fail(ctx, "could not trace contours", out);
    }
    // Nothing walkable survived the filters and erosion: an empty tile, not a failure.
    if (contours->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
      return fail(ctx, "could not build polygons", out);
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
      return fail(ctx, "could not build the height detail", out);
    }
    if (polys->npolys == 0) return;
    // Detour's vertex indices have 16 bits, and the polygon number must fit the bits that
    // makeNavMesh left for it in a reference.
    if (polys->nverts >= 0xffff || polys->npolys > maxPolysPerTile_) {
      out.error = "too many polygons in one tile; lower tileSize";
      return;
    }
    packTile(tx, tz, cfg, *polys, *detail, out);
  }

  // Sets the tile's box, with the border added in x and z and the full height of the geometry.
  // With 0.5 m cells, 32 m tiles and a 2.5 m border, tile 1 runs from 29.5 to 66.5 past the
  // minimum: 37 m, the 74 cells of the grid width.
  void tileBounds(int tx, int tz, rcConfig& cfg) const {
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = bmin_[0] + static_cast<float>(tx) * tileWidth_ - border;
    cfg.bmin[1] = bmin_[1];
    cfg.bmin[2] = bmin_[2] + static_cast<float>(tz) * tileWidth_ - border;
    cfg.bmax[0] = bmin_[0] + static_cast<float>(tx + 1) * tileWidth_ + border;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = bmin_[2] + static_cast<float>(tz + 1) * tileWidth_ + border;
  }

  void rasterize(BuildContext& ctx, const std::vector<int>& triangles, const rcConfig& cfg,
                 TileScratch& scratch, rcHeightfield& solid) const {
    scratch.triangles.clear();
    scratch.areas.clear();
    for (int t : triangles) {
      const auto first = static_cast<std::size_t>(t) * 3;
      // The indices still count into the whole mesh, so the full vertex array is passed below.
      for (std::size_t k = 0; k < 3; ++k)
        scratch.triangles.push_back(static_cast<int>(mesh_.indices[first + k]));
      // One area for each triangle, in the same order as the index triples.
      scratch.areas.push_back(areas_[static_cast<std::size_t>(t)]);
    }
    rcRasterizeTriangles(&ctx, &mesh_.vertices[0].x, static_cast<int>(mesh_.vertices.size()),
                         scratch.triangles.data(), scratch.areas.data(),
                         static_cast<int>(scratch.areas.size()), solid, cfg.walkableClimb);
  }

  void packTile(int tx, int tz, const rcConfig& cfg, rcPolyMesh& polys,
                const rcPolyMeshDetail& detail, TileOutcome& out) const {
    // Recast leaves the flags for the caller to fill. Detour's standard query filter rejects a
    // polygon whose flags are 0, so without this step paths would find no ground.
    for (int i = 0; i < polys.npolys; ++i) {
      polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are world lengths taken from the settings, not the rounded cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.maxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The polygon mesh's bounds no longer include the border, while cfg.bmin and cfg.bmax do, so
    // the latter would misplace the tile.
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up finding the polygons near a point.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size))
      out.error = "Detour could not pack the tile";
  }

  // Names the failed step and adds Recast's own message in brackets when there is one.
  static void fail(const BuildContext& ctx, const char* what, TileOutcome& out) {
    out.error = ctx.lastError().empty() ? what : std::string(what) + " (" + ctx.lastError() + ")";
  }

  const TriangleMesh& mesh_;
  const NavBakeSettings& settings_;
  const rcConfig cfg_;
  float bmin_[3] = {};
  float bmax_[3] = {};
  int tilesX_ = 1;
  int tilesZ_ = 1;
  float tileWidth_ = 1.0f;
  int maxPolysPerTile_ = 0;
  // One entry for each triangle of the mesh, from walkableAreas.
  std::vector<unsigned char> areas_;
  // Triangle numbers for each tile; a triangle near a seam appears in several lists.
  std::vector<std::vector<int>> buckets_;
};

}  // namespace

// The checks must pass before TiledBake is constructed, as its constructor already divides by the
// cell size and reads the first vertex. On success `error` is left empty; on failure the result is
// null and `error` says why.
NavMeshPtr bakeNavMesh(const TriangleMesh& geometry, const NavBakeSettings& settings,
                       std::string& error) {
  error = checkSettings(settings);
  if (error.empty()) error = checkGeometry(geometry);
  if (!error.empty()) return nullptr;
  return TiledBake(geometry, settings).run(error);
}

}  // namespace engine::nav_internal
