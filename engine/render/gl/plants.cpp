/*
 * Scatters grass tufts and flowering plants over the height fields round the camera and draws them
 * instanced. Where a plant stands and how it looks come from hashes of its grid cell, so the same
 * inputs give the same plants with nothing stored. The work has two steps: plantCandidates tests
 * ground, slope and water, and plantsInView thins the result by distance and drops what is out of
 * sight. PlantPainter::draw repeats the second step at each call, but the first only when its key
 * changes. Kind 0 is the tuft and kind 1 the flowering plant in every array indexed by kind.
 */
#include "engine/render/gl/plants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/render/gl/lit_frame.h"

namespace engine::gl {
namespace {

constexpr float kSpacing = 0.55f;      // metres between grid cells at full density
constexpr float kFullUntil = 0.25f;    // of the plant distance: all plants drawn up to here,
constexpr float kFarShare = 0.15f;     // thinning to this share of them at the plant distance
// The cosine of about 28 degrees of slope.
constexpr float kSteepest = 0.88f;     // least upward normal a plant grows on
constexpr float kFlowerShare = 0.10f;  // of the plants
// With cells of 0.55 m this holds the reach to 110 m.
constexpr int kMaxCells = 400;         // a side: bounds the work at odd settings

// Unsigned arithmetic wraps, so negative cells hash as well as positive ones. Each salt draws
// another number for the same cell; changing a salt or a constant rearranges the plants
// everywhere.
std::uint32_t hashCell(std::int32_t x, std::int32_t z, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(z) * 0xd8163841u ^ salt * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Uses the low 24 bits, which a float holds exactly, so the result runs from 0 up to but not
// including 1: 0x800000 gives 0.5.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }

// Tests one point against a clip volume widened by the margin, so a plant rooted just off screen
// still shows its leaves. At a clip w of 2 and a margin of 0.6, x may reach 2.6. In depth only the
// far side is tested, besides w having to be positive.
bool inView(const Mat4& viewProj, Vec3 at, float margin) {
  const Vec4 clip = viewProj * Vec4(at, 1.0f);
  const float w = clip.w + margin;
  return w > 0.0f && std::abs(clip.x) <= w && std::abs(clip.y) <= w && clip.z <= w;
}

// halfSize.y is the extent along z. Ground up to 0.15 above the surface counts as under water too,
// which keeps plants off the waterline.
bool underWater(const std::vector<const WaterSurface*>& water, Vec3 at) {
  return std::any_of(water.begin(), water.end(), [at](const WaterSurface* w) {
    const Vec3 c = w->transform().position();
    return std::abs(at.x - c.x) <= w->halfSize.x && std::abs(at.z - c.z) <= w->halfSize.y &&
           at.y < c.y + 0.15f;
  });
}

// The first field whose rectangle holds the point wins, so the list's order settles overlaps. The
// result points into `grounds` and lasts no longer than it.
const PlantGround* groundUnder(const std::vector<PlantGround>& grounds, float x, float z) {
  for (const PlantGround& g : grounds) {
    const float lx = x - g.offset.x, lz = z - g.offset.z;
    const HeightField& f = *g.field;
    if (lx >= f.origin.x && lz >= f.origin.z && lx <= f.origin.x + f.width() &&
        lz <= f.origin.z + f.depth())
      return &g;
  }
  return nullptr;
}

}  // namespace

// At most one plant comes from each cell. `centre` holds world x and z, and the view plays no
// part, so the result serves any camera direction.
PlantCandidates plantCandidates(Vec2 centre, float reach, float density, const TerrainLook& look,
                                const std::vector<PlantGround>& grounds,
                                const std::vector<const WaterSurface*>& water) {
  PlantCandidates candidates;
  // Snow takes its share off the cover: a plant cover of 0.8 under a snow cover of 0.25 leaves
  // 0.6.
  const float cover =
      std::clamp(look.plantCover, 0.0f, 1.0f) * (1.0f - std::clamp(look.snowCover, 0.0f, 1.0f));
  if (cover <= 0.0f || density <= 0.0f || reach <= 0.0f || grounds.empty()) return candidates;
  // Density counts plants by area, so the spacing shrinks with its root: density 4, the most
  // allowed, halves 0.55 to 0.275.
  const float spacing = kSpacing / std::sqrt(std::min(density, 4.0f));
  reach = std::min(reach, spacing * kMaxCells * 0.5f);
  // Floor, not truncation, so cells are equally wide on both sides of zero. They are counted from
  // the world's origin, not the centre, so plants stay put as the centre moves.
  const auto first = [&](float v) { return static_cast<std::int32_t>(std::floor(v / spacing)); };
  const std::int32_t x0 = first(centre.x - reach), x1 = first(centre.x + reach);
  const std::int32_t z0 = first(centre.y - reach), z1 = first(centre.y + reach);
  for (std::int32_t cz = z0; cz <= z1; ++cz) {
    for (std::int32_t cx = x0; cx <= x1; ++cx) {
      // This one number decides both whether the cell has a plant at all and, later, how far off
      // it is still drawn. It is tested first because the height lookups cost more.
      const float keep = unit(hashCell(cx, cz, 3u));
      if (keep >= cover) continue;
      // The plant may stand anywhere in its cell, which hides the grid.
      const float x = (static_cast<float>(cx) + unit(hashCell(cx, cz, 1u))) * spacing;
      const float z = (static_cast<float>(cz) + unit(hashCell(cx, cz, 2u))) * spacing;
      if (std::hypot(x - centre.x, z - centre.y) > reach) continue;
      const PlantGround* ground = groundUnder(grounds, x, z);
      if (!ground) continue;
      const HeightField& f = *ground->field;
      const float lx = x - ground->offset.x, lz = z - ground->offset.z;
      const float y = f.heightAt(lx, lz) + ground->offset.y;
      const Vec3 at{x, y, z};
      const float step = f.cellSize;
      // Height differences across two steps, one to either side of the plant.
      const float dx = f.heightAt(lx + step, lz) - f.heightAt(lx - step, lz);
      const float dz = f.heightAt(lx, lz + step) - f.heightAt(lx, lz - step);
      // The upward part of the ground's unit normal. With a step of 1, a rise of 1 over the two
      // steps gives 0.894 and passes; a rise of 2 gives 0.707 and fails.
      const float up = 2.0f * step / std::sqrt(dx * dx + dz * dz + 4.0f * step * step);
      // Heights are in world units, and the margins keep plants a little above the sand and below
      // the snow.
      if (up < kSteepest || y < look.sandLine + 0.3f || y > look.snowLine - 0.5f) continue;
      if (underWater(water, at)) continue;
      // One hash serves the yaw, the brightness and the sway phase, each taken from a different
      // shift of its bits.
      const std::uint32_t looks = hashCell(cx, cz, 4u);
      const float yaw = unit(looks) * 6.2831853f;
      const bool flower = unit(hashCell(cx, cz, 5u)) < kFlowerShare;
      const float size = 0.8f + 0.6f * unit(hashCell(cx, cz, 6u));
      // The instance holds position and size, then the yaw's cosine and sine, a brightness from
      // 0.8 to 1.2 and the sway phase. Dividing by the cover spreads the kept numbers over 0 to 1
      // again, so thinning works alike at any cover: 0.3 under a cover of 0.6 becomes 0.5.
      candidates.push_back(
          {{Vec4(at, size), Vec4(std::cos(yaw), std::sin(yaw), 0.8f + 0.4f * unit(looks >> 8),
                                 unit(looks >> 4) * 6.2831853f)},
           keep / cover,
           flower ? 1 : 0});
    }
  }
  return candidates;
}

std::array<std::vector<PlantInstance>, kPlantKinds> plantsInView(const PlantCandidates& candidates,
                                                                 const PlantScatter& scatter) {
  std::array<std::vector<PlantInstance>, kPlantKinds> plants;
  // The distance is a divisor below.
  if (scatter.distance <= 0.0f) return plants;
  for (const PlantCandidate& c : candidates) {
    const Vec3 at(c.instance.place);
    const float d = std::hypot(at.x - scatter.camera.x, at.z - scatter.camera.z);
    if (d > scatter.distance) continue;
    // Fewer plants far off, where each covers a pixel or two: the same ones go at the same
    // distance, so nothing flickers.
    const float thin = 1.0f - (1.0f - kFarShare) * std::clamp((d / scatter.distance - kFullUntil) /
                                                                  (1.0f - kFullUntil),
                                                              0.0f, 1.0f);
    // At 62.5% of the distance `thin` is 0.575, so a plant with a keep of 0.5 stays and one of 0.6
    // goes. At the full distance it is 0.15.
    if (c.keep >= thin || !inView(scatter.viewProj, at, 0.6f)) continue;
    plants[static_cast<std::size_t>(c.kind)].push_back(c.instance);
  }
  return plants;
}

// Runs both steps from scratch and keeps nothing between calls, unlike PlantPainter::draw.
std::array<std::vector<PlantInstance>, kPlantKinds> scatterPlants(
    const PlantScatter& scatter, const TerrainLook& look, const std::vector<PlantGround>& grounds,
    const std::vector<const WaterSurface*>& water) {
  return plantsInView(plantCandidates(Vec2(scatter.camera.x, scatter.camera.z), scatter.distance,
                                      scatter.density, look, grounds, water),
                      scatter);
}

namespace {

// The plant meshes: position, how far up the plant (0 root, 1 tip), and whether it is a
// flower head.
struct PlantVertex {
  Vec3 position;
  // In the vertex shader this also weighs the sway and the blend from root to tip colour, so roots
  // stay still.
  float tip;
  float flower;
};

// A tuft: four tapering blades round the root, leaning out.
std::vector<PlantVertex> grassTuft() {
  std::vector<PlantVertex> v;
  for (int i = 0; i < 4; ++i) {
    // A quarter turn between blades, with the odd ones turned a little further so the tuft isn't a
    // plain cross.
    const float a = 1.5707963f * static_cast<float>(i) + 0.4f * static_cast<float>(i % 2);
    const Vec2 out{std::cos(a), std::sin(a)};
    const Vec2 side{-out.y, out.x};
    // The remainders run 0, 3, 1, 4, giving heights of 0.32, 0.50, 0.38 and 0.56.
    const float height = 0.32f + 0.06f * static_cast<float>((i * 3) % 5);
    const float lean = 0.10f + 0.03f * static_cast<float>(i % 3);
    const Vec2 base = out * 0.03f;
    // Three vertices per blade, blade after blade; kFarParts counts on this order.
    v.push_back({Vec3(base.x - side.x * 0.045f, 0.0f, base.y - side.y * 0.045f), 0.0f, 0.0f});
    v.push_back({Vec3(base.x + side.x * 0.045f, 0.0f, base.y + side.y * 0.045f), 0.0f, 0.0f});
    v.push_back({Vec3(out.x * lean, height, out.y * lean), 1.0f, 0.0f});
  }
  return v;
}

// A small plant: four broad leaves low down and a stalk with a flower head.
std::vector<PlantVertex> floweringPlant() {
  // Twelve leaf vertices come first, then three for the stalk and twelve for the head. kFarParts
  // cuts the mesh after the leaves, so the order matters.
  std::vector<PlantVertex> v;
  for (int i = 0; i < 4; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) + 0.4f;
    const Vec2 out{std::cos(a), std::sin(a)};
    const Vec2 side{-out.y, out.x};
    v.push_back({Vec3(0.0f, 0.02f, 0.0f), 0.0f, 0.0f});
    v.push_back(
        {Vec3(out.x * 0.14f + side.x * 0.05f, 0.08f, out.y * 0.14f + side.y * 0.05f), 0.5f, 0.0f});
    v.push_back({Vec3(out.x * 0.2f, 0.12f, out.y * 0.2f), 0.6f, 0.0f});
  }
  v.push_back({Vec3(-0.012f, 0.0f, 0.0f), 0.0f, 0.0f});
  v.push_back({Vec3(0.012f, 0.0f, 0.0f), 0.0f, 0.0f});
  v.push_back({Vec3(0.0f, 0.34f, 0.0f), 1.0f, 0.0f});
  for (int i = 0; i < 2; ++i) {  // the head: two crossed diamonds
    // The diamonds lie along x and z and centre on 0.34, the height where the stalk ends.
    const Vec3 across = i == 0 ? Vec3(0.045f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 0.045f);
    const Vec3 top{0.0f, 0.38f, 0.0f}, bottom{0.0f, 0.30f, 0.0f}, middle{0.0f, 0.34f, 0.0f};
    v.push_back({bottom, 1.0f, 1.0f});
    v.push_back({middle + across, 1.0f, 1.0f});
    v.push_back({top, 1.0f, 1.0f});
    v.push_back({bottom, 1.0f, 1.0f});
    v.push_back({top, 1.0f, 1.0f});
    v.push_back({middle - across, 1.0f, 1.0f});
  }
  return v;
}

// Plants face every way, so they are lit as the ground they stand on; the tips sway with time.
// Their light and fog are worked out per vertex, in the sun and in shadow: a pixel only looks up
// the shadow map and picks between the two.
constexpr const char* kPlantVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aTip;
layout(location = 2) in float aFlower;
layout(location = 4) in vec4 aPlace;
layout(location = 5) in vec4 aTurn;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform float uFadeFrom;
uniform float uFadeTo;
uniform float uTime;
uniform vec3 uRootColour;
uniform vec3 uTipColour;
uniform vec3 uFlowerColour;
uniform vec3 uSunTravel;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
out vec3 vSunlit;
out vec3 vShaded;
out vec3 vShadow;
void main() {
  float d = distance(aPlace.xz, uCameraPosition.xz);
  float size = aPlace.w * (1.0 - smoothstep(uFadeFrom, uFadeTo, d));
  vec3 p = aPosition * size;
  p.xz = mat2(aTurn.x, aTurn.y, -aTurn.y, aTurn.x) * p.xz;
  p.xz += aTip * size * 0.06 * vec2(sin(uTime * 1.7 + aTurn.w), cos(uTime * 1.3 + aTurn.w));
  vec4 world = vec4(aPlace.xyz + p, 1.0);
  vec3 colour = mix(mix(uRootColour, uTipColour, aTip) * aTurn.z, uFlowerColour, aFlower);
  float fog = 1.0 - exp(-uFogDensity * distance(world.xyz, uCameraPosition));
  vec3 shaded = colour * uAmbient;
  vShaded = mix(shaded, uFogColour, fog);
  vSunlit = mix(shaded + colour * uSunColour * max(-uSunTravel.y, 0.0), uFogColour, fog);
  vShadow = shadowPlace(world);
  gl_Position = uViewProj * world;
}
)";

// sunlitAt gives the mix: 0 shows the shaded colour, 1 the sunlit one.
constexpr const char* kPlantFragment = R"(#version 330 core
in vec3 vSunlit;
in vec3 vShaded;
in vec3 vShadow;
out vec4 fragColour;
void main() { fragColour = vec4(mix(vShaded, vSunlit, sunlitAt(vShadow)), 1.0); }
)";

// The instance attributes of the bound vertex array, from the bound instance buffer's
// instance `first` on (GL 3.3 has no base instance for a draw).
void pointInstances(std::size_t first) {
  // Needs the kind's vertex array and instance buffer bound beforehand, since the calls below
  // record both.
  const auto stride = static_cast<GLsizei>(sizeof(PlantInstance));
  const std::size_t at = first * sizeof(PlantInstance);
  // Attribute 4 reads from the very start of an instance, so `place` has to remain the first field
  // of PlantInstance.
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(at));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(at + offsetof(PlantInstance, turn)));
}

// Beyond this share of the plant distance a plant covers a few pixels: a tuft keeps two of its
// four blades (crossed, so it reads the same from every side), a flowering plant its stalk and
// head without the low leaves. The vertex work halves where most of the plants are.
constexpr float kFarMeshFrom = 0.4f;
// A run of vertices within a plant's mesh, drawn in place of the whole.
struct FarPart {
  GLint first;
  GLsizei count;
};
// Six vertices are the tuft's first two blades. For the flowering plant, 12 skips the leaves and
// 15 takes the stalk's three and the head's twelve. A change to either mesh must be matched here.
constexpr std::array<FarPart, kPlantKinds> kFarParts{{{0, 6}, {12, 15}}};

// The GL names for one kind of plant. The vertices are filled once, the instances at each draw
// that shows the kind.
struct KindBuffers {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint instances = 0;
  GLsizei vertexCount = 0;
};

}  // namespace

struct PlantPainter::Impl {
  Impl() : program(withLitCommon(kPlantVertex).c_str(), withLitCommon(kPlantFragment).c_str()) {
    // The order sets the kinds' numbers: plantCandidates writes 0 for a tuft and 1 for a flowering
    // plant.
    const std::array<std::vector<PlantVertex>, kPlantKinds> meshes{grassTuft(), floweringPlant()};
    for (int k = 0; k < kPlantKinds; ++k) {
      KindBuffers& b = kinds[static_cast<std::size_t>(k)];
      const auto& mesh = meshes[static_cast<std::size_t>(k)];
      b.vertexCount = static_cast<GLsizei>(mesh.size());
      glGenVertexArrays(1, &b.vao);
      glGenBuffers(1, &b.vertices);
      glGenBuffers(1, &b.instances);
      glBindVertexArray(b.vao);
      glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(PlantVertex)),
                   mesh.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(PlantVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(PlantVertex, tip)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(PlantVertex, flower)));
      // Attributes 0 to 2 have already recorded the vertex buffer, so binding another one here
      // affects only 4 and 5.
      glBindBuffer(GL_ARRAY_BUFFER, b.instances);
      glEnableVertexAttribArray(4);
      // Moves on once per plant, not per vertex; the same goes for attribute 5.
      glVertexAttribDivisor(4, 1);
      glEnableVertexAttribArray(5);
      glVertexAttribDivisor(5, 1);
      pointInstances(0);
      glBindVertexArray(0);
    }
  }
  ~Impl() {
    for (KindBuffers& b : kinds) {
      glDeleteBuffers(1, &b.vertices);
      glDeleteBuffers(1, &b.instances);
      glDeleteVertexArrays(1, &b.vao);
    }
  }

  Program program;
  std::array<KindBuffers, kPlantKinds> kinds;
  // The candidates round the last centre, kept until the camera leaves its cell or anything
  // they were scattered from changes.
  PlantCandidates candidates;
  // What the candidates above were made from. The fields are only compared by address, not
  // followed. Both lists start empty, so the first draw fills the candidates.
  std::vector<const HeightField*> keyFields;
  std::vector<float> keyFigures;
};

namespace {

constexpr float kCacheCell = 4.0f;  // metres: candidates are gathered this much further out

// Everything the candidates depend on.
struct CandidateKey {
  std::vector<const HeightField*> fields;
  std::vector<float> figures;
};

// Builds the key afresh at each draw; comparing a few numbers costs far less than scattering
// again.
CandidateKey candidateKey(Vec2 cell, const PlantScatter& scatter, const TerrainLook& look,
                          const std::vector<PlantGround>& grounds,
                          const std::vector<const WaterSurface*>& water) {
  // The camera enters by its cell alone: going from x = 5 to x = 7 stays in cell 1 and keeps the
  // candidates.
  CandidateKey key{{},
                   {cell.x, cell.y, scatter.distance, scatter.density, look.plantCover,
                    look.snowCover, look.sandLine, look.snowLine}};
  for (const PlantGround& g : grounds) {
    key.fields.push_back(g.field);
    // Each field adds four figures and each water surface five, so moving, adding or removing one
    // changes the key.
    key.figures.insert(key.figures.end(), {static_cast<float>(g.field->heights.size()), g.offset.x,
                                           g.offset.y, g.offset.z});
  }
  for (const WaterSurface* w : water) {
    const Vec3 at = w->transform().position();
    key.figures.insert(key.figures.end(), {at.x, at.y, at.z, w->halfSize.x, w->halfSize.y});
  }
  return key;
}

}  // namespace

PlantPainter::PlantPainter() : impl_(new Impl) {}
// impl_ is owned here, and Impl is a complete type at this point, so its destructor runs and frees
// the GL objects.
PlantPainter::~PlantPainter() { delete impl_; }

// Returns how many plants were drawn after thinning and culling. When that is 0 it leaves before
// touching any GL state.
int PlantPainter::draw(const LitFrame& frame, const PlantScatter& scatter, const TerrainLook& look,
                       const std::vector<PlantGround>& grounds,
                       const std::vector<const WaterSurface*>& water) {
  const Vec2 cell = glm::floor(Vec2(scatter.camera.x, scatter.camera.z) / kCacheCell);
  CandidateKey key = candidateKey(cell, scatter, look, grounds, water);
  if (key.fields != impl_->keyFields || key.figures != impl_->keyFigures) {
    // Gathered round the cell's middle, not the camera. The camera is at most 2.83 m from there,
    // half the cell's diagonal, so the extra 4 m cover the plant distance from anywhere in the
    // cell, short of the kMaxCells cap.
    impl_->candidates = plantCandidates((cell + 0.5f) * kCacheCell, scatter.distance + kCacheCell,
                                        scatter.density, look, grounds, water);
    impl_->keyFields = std::move(key.fields);
    impl_->keyFigures = std::move(key.figures);
  }
  auto plants = plantsInView(impl_->candidates, scatter);
  int drawn = 0;
  for (const auto& kind : plants) drawn += static_cast<int>(kind.size());
  if (drawn == 0) return 0;
  const Program& program = impl_->program;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  program.use();
  applyLitFrame(program, frame);
  // Plants shrink from 60% of the distance to nothing at its end, so none vanishes at full size
  // when plantsInView cuts it off. At 50 m the shrinking starts at 30.
  glUniform1f(program.uniform("uFadeFrom"), scatter.distance * 0.6f);
  glUniform1f(program.uniform("uFadeTo"), scatter.distance);
  // Dry scenes' grass is straw-coloured towards the tips.
  const float dry = std::clamp(look.dryness, 0.0f, 1.0f);
  // At full dryness the tip is 70% sand colour; at none it is the grass colour brightened by 1.3.
  const Vec3 tip = glm::mix(look.grass * 1.3f, look.sand, dry * 0.7f);
  setVec3(program.uniform("uRootColour"),
          glm::mix(look.grass * 0.6f, look.dirt * 0.8f, dry * 0.5f));
  setVec3(program.uniform("uTipColour"), tip);
  setVec3(program.uniform("uFlowerColour"), look.flowers);
  const float farFrom = scatter.distance * kFarMeshFrom;
  for (std::size_t k = 0; k < plants.size(); ++k) {
    auto& instances = plants[k];
    if (instances.empty()) continue;
    // Near plants first, then the far ones, which need only part of their mesh.
    const auto far =
        std::partition(instances.begin(), instances.end(), [&](const PlantInstance& i) {
          return std::hypot(i.place.x - scatter.camera.x, i.place.z - scatter.camera.z) < farFrom;
        });
    // The partition reorders the list in place, so the near plants fill the buffer up to nearCount
    // and the far ones follow. This has to come before the upload.
    const auto nearCount = static_cast<GLsizei>(far - instances.begin());
    const auto farCount = static_cast<GLsizei>(instances.end() - far);
    const KindBuffers& b = impl_->kinds[k];
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(PlantInstance)),
                 instances.data(), GL_STREAM_DRAW);
    // The last draw may have left the pointers at its far plants, so they go back to the first
    // instance.
    pointInstances(0);
    if (nearCount > 0) glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertexCount, nearCount);
    if (farCount > 0) {
      // Shifts the pointers past the near plants: with 30 of them, the far draw's first copy reads
      // instance 30.
      pointInstances(static_cast<std::size_t>(nearCount));
      const FarPart part = kFarParts[k];
      glDrawArraysInstanced(GL_TRIANGLES, part.first, part.count, farCount);
    }
  }
  glBindVertexArray(0);
  return drawn;
}

}  // namespace engine::gl
