#include "engine/render/gl/renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/model/mesh_model.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_images.h"
#include "engine/render/gl/lit_frame.h"
#include "engine/render/gl/mesh_models.h"
#include "engine/render/gl/plants.h"
#include "engine/render/gl/screen_passes.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/sky.h"
#include "engine/render/gl/terrain_look.h"
#include "engine/render/gl/water.h"
#include "engine/render/gl/weather.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/lighting.h"
#include "engine/render/outline_source.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "engine/render/scope_overlay.h"
#include "engine/render/terrain_look.h"

namespace engine {
namespace {

constexpr float kShadowReach = 60.0f;  // metres around the camera's view that cast shadows
// The last frame's shadow map serves while its centre has moved at most this share of the reach.
constexpr float kShadowReuseShift = 0.05f;
constexpr float kOutlineWidth = 3.0f;  // pixels
// Things whose bounding sphere spans less than this many pixels across are not drawn: they would
// cover a pixel or two at most, and each still costs a draw.
constexpr float kSmallestPixels = 2.0f;
constexpr Vec4 kShapeColour{0.58f, 0.55f, 0.50f, 1.0f};
// Terrain patches: cells a side, and up to which distance (in cells, at a 60-degree view) each
// detail is drawn; beyond the last, every fourth sample.
constexpr int kPatchCells = 16;
constexpr std::array<int, 3> kPatchSteps{1, 2, 4};
constexpr std::array<float, 2> kPatchDetailReach{20.0f, 50.0f};
constexpr float kSkirtCells =
    1.0f;  // how far patch skirts hang below the patch's lowest dip, in cells

// One shape to draw this frame. A terrain patch has coarser meshes for the distance and casts no
// sun shadow (the hills' shading comes from the sun's angle; casting them costs a frame's worth
// of triangles again).
struct DrawItem {
  const gl::GpuMesh* mesh = nullptr;
  std::array<const gl::GpuMesh*, 2> coarser{nullptr, nullptr};
  Mat4 model{1.0f};
  Vec4 colour{1.0f};
  const GameObject* owner = nullptr;
  Vec3 centre{0.0f};  // world bounding sphere
  float radius = 0.0f;
  const void* terrain = nullptr;  // the terrain collider a patch belongs to
  float cellSize = 0.0f;          // a patch's, in world metres
  bool castsShadow = true;
  const gl::ModelPiece* piece = nullptr;  // a glTF model's primitive, drawn by its skinned programs

  // How far `eye` is from the bounding sphere (negative inside it).
  float distanceFrom(Vec3 eye) const { return glm::distance(eye, centre) - radius; }
};

// Shapes and model pieces take different programs; each pass draws one kind, then the other.
enum class Kind { Shape, Piece, TexturedPiece };

Kind kindOf(const DrawItem& item) {
  if (!item.piece) return Kind::Shape;
  return item.piece->texture ? Kind::TexturedPiece : Kind::Piece;
}

bool isPiece(const DrawItem& item) { return item.piece != nullptr; }

struct View {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProj{1.0f};
  Vec3 position{0.0f};
  float detailScale = 1.0f;      // distances look this much nearer through a narrow view
  float pixelsPerRadian = 0.0f;  // of the surface's shown height; 0 keeps every small thing
  float drawDistance = 1e30f;    // nothing farther is drawn
};

using Planes = std::array<Vec4, 6>;

// The six planes of a view-projection's clip volume, facing inwards.
Planes clipPlanes(const Mat4& m) {
  const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
      row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Planes planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  return planes;
}

bool sphereInside(const Planes& planes, Vec3 centre, float radius) {
  return std::all_of(planes.begin(), planes.end(),
                     [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w >= -radius; });
}

View cameraView(const Camera& camera, float aspect, int shownHeight, float drawDistance) {
  const Transform& t = camera.transform();
  const Mat4 rigid = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our cameras look along +Z with +X right; GL's eye space looks along -Z.
  View v;
  v.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
  v.projection =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
  v.viewProj = v.projection * v.view;
  v.position = t.position();
  v.detailScale = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f) /
                  std::tan(glm::radians(30.0f));
  v.pixelsPerRadian = 0.5f * static_cast<float>(shownHeight) /
                      std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  v.drawDistance = drawDistance;
  return v;
}

// How far round the camera's view the sun's shadows reach.
float shadowReach(const Camera& camera) { return std::min(kShadowReach, camera.farClip); }

// The point the sun's shadow map is centred on: half its reach ahead of the camera.
Vec3 shadowFocus(const Camera& camera) {
  return camera.transform().position() +
         camera.transform().forward() * (shadowReach(camera) * 0.5f);
}

// A light-space box around what the camera sees, snapped to whole shadow texels so the
// shadows do not shimmer as the camera moves.
Mat4 sunViewProj(Vec3 travel, const Camera& camera, int mapSize) {
  const float reach = shadowReach(camera);
  const Vec3 focus = shadowFocus(camera);
  const Vec3 up = std::abs(travel.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(Vec3(0.0f), travel, up);
  Vec3 f = Vec3(view * Vec4(focus, 1.0f));
  const float texel = 2.0f * reach / static_cast<float>(mapSize);
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  const Mat4 projection = glm::ortho(f.x - reach, f.x + reach, f.y - reach, f.y + reach,
                                     -f.z - 4.0f * reach, -f.z + 4.0f * reach);
  return projection * view;
}

const Light* findSun(const Engine& engine) {
  for (const Light* light : engine.findObjectsOfType<Light>()) {
    if (light->enabled() && light->type == LightType::Directional) return light;
  }
  return nullptr;
}

bool underModel(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o->getComponent<ProceduralModel>() || o->getComponent<MeshModel>()) return true;
  }
  return false;
}

bool isOrUnder(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.isChildOf(ancestor);
}

// The clip being played on the model, blended with the one it fades from.
struct PoseBlend {
  Motion current = Motion::None;
  float phase = 0.0f;
  Motion fading = Motion::None;
  float fadingPhase = 0.0f;
  float weight = 1.0f;
};

PoseBlend poseOf(const GameObject& object) {
  AnimationPose pose;
  if (const auto* player = object.getComponentInChildren<ClipPlayer>()) {
    pose = player->pose();
  } else if (const auto* animator = object.getComponentInChildren<StateAnimator>()) {
    pose = animator->pose();
  } else {
    return {};
  }
  return PoseBlend{motionForClip(pose.clip), pose.phase,
                   pose.fadingClip.empty() ? Motion::None : motionForClip(pose.fadingClip),
                   pose.fadingPhase, pose.fadingClip.empty() ? 1.0f : pose.weight};
}

float blendedSwing(const ModelPart& part, const PoseBlend& pose) {
  return pose.weight * swingDegrees(part, pose.current, pose.phase) +
         (1.0f - pose.weight) * swingDegrees(part, pose.fading, pose.fadingPhase);
}

float blendedRoll(const PoseBlend& pose) {
  return pose.weight * rollDegrees(pose.current, pose.phase) +
         (1.0f - pose.weight) * rollDegrees(pose.fading, pose.fadingPhase);
}

// Half the model's width: how far a model rolled onto its side must rise to rest on the ground.
float halfWidth(const ProceduralModel& model) {
  float half = 0.0f;
  for (const ModelPart& part : model.parts)
    half = std::max(half, std::abs(part.position.x) + part.size.x * 0.5f);
  return half;
}

// Highest minus lowest sample of a patch of the field.
float heightRange(const HeightField& field, int x0, int z0, int cells) {
  float low = 1e30f, high = -1e30f;
  for (int z = z0; z <= std::min(z0 + cells, field.rows - 1); ++z) {
    for (int x = x0; x <= std::min(x0 + cells, field.columns - 1); ++x) {
      low = std::min(low, field.sample(x, z));
      high = std::max(high, field.sample(x, z));
    }
  }
  return high >= low ? high - low : 0.0f;
}

// The largest stretch a matrix gives a unit length, for bounding spheres.
float largestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

enum class Replacement { None, DepthNormals, Depth, Unknown };

Replacement replacementFor(const std::string& shader) {
  if (shader.empty()) return Replacement::None;
  if (shader == kDepthNormalsShader) return Replacement::DepthNormals;
  if (shader == kDepthShader) return Replacement::Depth;
  return Replacement::Unknown;
}

// A pixel rectangle, x0 and y0 inside, x1 and y1 just outside.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void add(const PixelRect& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
  }
};

// The pixels a bounding sphere may cover on a w x h surface: the projected corners of its
// bounding box, a little widened; all of them when it reaches behind the camera.
PixelRect screenRect(const Mat4& viewProj, Vec3 centre, float radius, int w, int h) {
  Vec2 low{1e30f}, high{-1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 offset{corner & 1 ? radius : -radius, corner & 2 ? radius : -radius,
                      corner & 4 ? radius : -radius};
    const Vec4 clip = viewProj * Vec4(centre + offset, 1.0f);
    if (clip.w <= 1e-4f) return PixelRect{0, 0, w, h};
    const Vec2 ndc = Vec2(clip) / clip.w;
    low = glm::min(low, ndc);
    high = glm::max(high, ndc);
  }
  auto pixel = [](float ndc, int size, float widen) {
    return std::clamp(
        static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(size) + widen)), 0,
        size);
  };
  return PixelRect{pixel(low.x, w, -2.0f), pixel(low.y, h, -2.0f), pixel(high.x, w, 3.0f),
                   pixel(high.y, h, 3.0f)};
}

// Where a camera draws: the screen (framebuffer 0) or its target image's framebuffer.
struct Surface {
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
  GLuint colour = 0;  // the image's texture; 0 for the screen
  bool stencil = true;
  // Its height as the player sees it: the window's for a scaled screen. Models pick their detail
  // by it, so a lower render scale softens the picture without coarsening their shapes.
  int shownHeight = 0;
};

// A model spanning fewer pixels than these is drawn with its coarse, then its coarsest, mesh.
// Animals' coarse meshes keep finer cells (their markings), so they can take them sooner.
constexpr std::array<float, gl::GpuPrimitive::kDetails - 1> kCoarseBelowPixels{96.0f, 40.0f};
constexpr std::array<float, gl::GpuPrimitive::kDetails - 1> kSkinnedCoarseBelowPixels{160.0f,
                                                                                      64.0f};
// Shadow casters farther from the camera than these cast their coarse, then coarsest, mesh's
// shadow: a few texels of the map cannot tell them apart.
constexpr std::array<float, gl::GpuPrimitive::kDetails - 1> kCoarseShadowBeyond{15.0f, 35.0f};

int modelDetail(const View& view, const DrawItem& item) {
  const float distance = item.distanceFrom(view.position);
  if (view.pixelsPerRadian <= 0.0f || distance <= 0.0f) return 0;
  const float pixels = 2.0f * item.radius * view.pixelsPerRadian / distance;
  int detail = 0;
  const bool skinned = item.piece && item.piece->skinned;
  for (const float below : skinned ? kSkinnedCoarseBelowPixels : kCoarseBelowPixels)
    detail += pixels < below ? 1 : 0;
  return detail;
}

int shadowDetail(Vec3 eye, const DrawItem& item) {
  const float distance = item.distanceFrom(eye);
  // An animal's shadow is a blob on the grass: its fine mesh shows nowhere in it.
  int detail = item.piece && item.piece->skinned ? 1 : 0;
  for (const float beyond : kCoarseShadowBeyond) detail += distance > beyond ? 1 : 0;
  return std::min(detail, gl::GpuPrimitive::kDetails - 1);
}

// A mirrored model's triangles wind the other way round on screen.
bool mirrored(const DrawItem& item) { return glm::determinant(glm::mat3(item.model)) < 0.0f; }

// Rigid model pieces: their copies share instanced draws (a mirrored one is drawn alone).
bool instanced(const DrawItem& item) {
  return item.piece && !item.piece->skinned && !mirrored(item);
}

// Shapes and models are closed, their triangles wound counter-clockwise seen from outside: the
// faces turned away are hidden behind the near ones, and culling them spares a software renderer
// setting up and rasterising half the triangles. The ground, plants, water and sky draw both sides.
void cullBackFaces(bool on) {
  if (on) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// Starts the GPU on what has been drawn so far. A software renderer works through a flushed part
// of the frame on its own threads while this one goes on preparing the next part's triangles;
// flushed only at the end of the frame, the two would take turns. Called between its large parts.
void startDrawing() { glFlush(); }

// Draws with the front faces taken as the item's winding on screen.
template <typename Draw>
void withWinding(const DrawItem& item, Draw draw) {
  const bool flip = mirrored(item);
  if (flip) glFrontFace(GL_CW);
  draw();
  if (flip) glFrontFace(GL_CCW);
}

// Copies of one rigid primitive with one texture and detail: one instanced draw.
struct InstanceRun {
  const gl::ModelPiece* piece = nullptr;
  int detail = 0;
  std::size_t first = 0;  // in the pass's instances
  std::size_t count = 0;
};

// The rigid pieces as runs, their instances written to `instances` run after run, nearest
// first (runs by their nearest copy to `eye`, copies within a run by distance), so the depth
// test spares a software renderer the pixels hidden behind them. `detailOf` picks each copy's
// mesh.
std::vector<InstanceRun> instanceRuns(std::vector<const DrawItem*> rigid, Vec3 eye,
                                      const std::function<int(const DrawItem&)>& detailOf,
                                      std::vector<gl::ModelInstance>& instances) {
  std::stable_sort(rigid.begin(), rigid.end(), [eye](const DrawItem* a, const DrawItem* b) {
    return a->distanceFrom(eye) < b->distanceFrom(eye);
  });
  std::map<std::tuple<const void*, GLuint, int>, std::size_t> runOf;
  std::vector<InstanceRun> runs;
  std::vector<std::vector<const DrawItem*>> members;
  for (const DrawItem* item : rigid) {
    const int detail = std::min(detailOf(*item), item->piece->primitive->details() - 1);
    const auto [at, added] =
        runOf.try_emplace({item->piece->primitive, item->piece->texture, detail}, runs.size());
    if (added) {
      runs.push_back({item->piece, detail});
      members.emplace_back();
    }
    members[at->second].push_back(item);
  }
  instances.clear();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    runs[r].first = instances.size();
    runs[r].count = members[r].size();
    for (const DrawItem* item : members[r]) {
      instances.push_back(
          {item->model, glm::transpose(glm::inverse(glm::mat3(item->model))), item->colour});
    }
  }
  return runs;
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(Engine& e)
      : engine(e),
        lit(gl::makeLitProgram()),
        depth(gl::makeProgram(gl::shaders::kDepthVertex, gl::shaders::kDepthFragment)),
        encodedDepthNormals(
            gl::makeProgram(gl::shaders::kEncodedDepthVertex, gl::shaders::kEncodedDepthFragment)),
        encodedDepth(gl::makeProgram(gl::shaders::kEncodedDepthOnlyVertex,
                                     gl::shaders::kEncodedDepthOnlyFragment)),
        outline(gl::makeProgram(gl::shaders::kOutlineVertex, gl::shaders::kFlatFragment)),
        scope(gl::shaders::kFullScreenVertex, gl::shaders::kScopeFragment),
        box(gl::boxMesh()),
        sphere(gl::sphereMesh()),
        images(e.log()),
        passes(e.log(), images) {
    glGenVertexArrays(1, &emptyVao);
  }
  ~Impl() {
    ensureScaledScreen(0, 0);
    for (ShadowMap& map : shadowMaps) map.release();
    glDeleteVertexArrays(1, &emptyVao);
  }

  // Meshes made for one collider; dropped once the collider is not seen in a frame.
  struct ColliderMesh {
    std::unique_ptr<gl::GpuMesh> mesh;
    const void* data = nullptr;
    std::size_t size = 0;
    bool seen = false;
  };
  struct TerrainPatch {
    std::array<std::unique_ptr<gl::GpuMesh>, 3> details;  // finest first
    Vec3 centre{0.0f};                                    // in the collider's frame
    float radius = 0.0f;
  };
  struct TerrainMeshes {
    std::vector<TerrainPatch> patches;
    const void* data = nullptr;
    std::size_t size = 0;
    bool seen = false;
  };

  void ensureShadowMap(int size);
  void ensureScaledScreen(int width, int height);
  void showScaledScreen(int width, int height);
  QualityPreset quality() const;
  void gather();
  void add(const gl::GpuMesh& mesh, const Mat4& model, Vec4 colour, const GameObject& owner,
           float meshRadius);
  void addModel(const GameObject& object, const ProceduralModel& model);
  void addPiece(const gl::ModelPiece& piece, const Mat4& model, Vec4 colour,
                const GameObject& owner, Vec3 centre, float radius);
  void drawItem(const DrawItem& item, const View* view) const;
  void addCollider(const GameObject& object, const Collider& collider);
  void addTerrain(const GameObject& object, const TerrainCollider& collider, const Mat4& frame);
  const gl::GpuMesh& capsule(float radius, float height);
  const gl::GpuMesh& colliderMesh(const Collider& collider, const void* data, std::size_t size,
                                  const std::function<gl::MeshData()>& build);
  const gl::GpuMesh& detailFor(const DrawItem& item, const View& view) const;
  std::vector<const DrawItem*> visible(const Camera& camera, const View& view,
                                       const std::string& tag) const;

  void runQueue(int width, int height);
  void onWindow(const std::function<void()>& hook);
  void onBackBuffer();
  void onWorldStarted();
  Surface surfaceOf(const RenderImage* image);
  struct ShadowMap;
  void drawShadows(const Camera* camera);
  void shadowPass(const Camera& camera, ShadowMap& map);
  void drawCamera(const Camera& camera, const std::string& replacement, const std::string& tag);
  void noteDrawnArea(const Camera& camera, const View& view,
                     const std::vector<const DrawItem*>& shown, const Surface& surface,
                     bool skyDrawn);
  PixelRect passArea(const FullScreenPass& pass, const Surface& destination) const;
  void clear(const Camera& camera, bool offscreen, bool skyDrawn);
  gl::SkyLook skyLookNow() const;
  bool drawsSky(const Camera& camera) const;
  void drawSky(const Camera& camera, const View& view);
  void drawWeather(const Camera& camera, const View& view);
  gl::LitFrame litFrame(const Camera& camera, const View& view) const;
  void drawOutdoors(const Camera& camera, const View& view, const gl::LitFrame& frame,
                    const std::vector<gl::TerrainDraw>& terrain);
  void drawWater(const Camera& camera, const View& view);
  void drawShapes(const Camera& camera, const View& view, const std::vector<const DrawItem*>& shown,
                  bool windowWorld);
  void drawInstanced(const std::vector<const DrawItem*>& rigid, const View& view,
                     const gl::LitFrame& frame, bool windowWorld);
  void drawReplacement(const Camera& camera, const View& view,
                       const std::vector<const DrawItem*>& shown, bool normals);
  void drawOutlines(const Camera& camera, const View& view, const Surface& surface);
  void runPasses(const Camera& camera);
  void runPass(const Camera& camera, const FullScreenPass& pass);
  void drawScope(int width, int height);
  void warnOnce(const std::string& text);

  Engine& engine;
  gl::Program lit, depth, encodedDepthNormals, encodedDepth, outline, scope;
  gl::SkyPainter skyPainter;
  gl::WeatherPainter weatherPainter;
  gl::SkyLook look;  // this frame's sky and light
  gl::GpuMesh box, sphere;
  gl::MeshModels models;
  gl::GpuImages images;
  gl::ScreenPasses passes;
  gl::TerrainPainter terrainPainter;
  gl::PlantPainter plantPainter;
  gl::WaterPainter waterPainter;
  std::map<std::pair<float, float>, std::unique_ptr<gl::GpuMesh>> capsules;
  std::unordered_map<const Collider*, ColliderMesh> colliderMeshes;
  std::unordered_map<const Collider*, TerrainMeshes> terrainMeshes;
  GLuint emptyVao = 0;
  // The sun's shadow maps, drawn in turn. A presented frame's lit draws may read the one drawn
  // for the last frame (Hooks::lastFrameShadows): binding a map that queued work still draws
  // into makes the software renderer wait for all of that work, and its raster threads would
  // idle until the world's first part is binned.
  struct ShadowMap {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    Mat4 viewProj{1.0f};
    Ref<const Camera> camera;  // the map was fitted to; empty when it holds nothing usable
    Vec3 focus{0.0f};
    void release() {
      glDeleteFramebuffers(1, &framebuffer);
      glDeleteTextures(1, &texture);
      *this = {};
    }
  };
  std::array<ShadowMap, 2> shadowMaps;
  int shadowDrawn = 0;                    // the map drawn last
  const ShadowMap* shadowRead = nullptr;  // this frame's lit draws read it; none without shadows
  // The caller's hooks during render(), and how far the frame has got.
  const Renderer::Hooks* hooks = nullptr;
  bool backBufferReached = false;
  bool worldStarted = false;
  int shadowSize = -1;      // texels a side of the shadow maps; 0 while sun shadows are off
  bool sunShadows = false;  // this frame

  std::vector<DrawItem> items;
  std::vector<gl::ModelInstance> instances;  // a pass's, kept to spare the allocations
  const Light* sun = nullptr;
  // What the cameras see as the screen: the window, or at a render scale under 1 the scaled
  // target, stretched onto the window after the cameras.
  GLuint screenFramebuffer = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  struct ScaledScreen {
    GLuint framebuffer = 0, colour = 0, depthStencil = 0;
    int width = 0, height = 0;
  } scaled;
  std::unordered_set<const Camera*> passesDone;   // this frame
  std::unordered_map<int, PixelRect> drawnAreas;  // this frame, by RenderImage id
  std::set<std::string> warned;
  RenderStats* stats = nullptr;
  int lastWidth = 0;  // of the last render, for screenshots
  int lastHeight = 0;
};

// The shadow maps at the quality's size, made again when the size changes; without sun shadows
// a single texel keeps a texture bound to the lit programs' shadow sampler.
void Renderer::Impl::ensureShadowMap(int size) {
  size = std::max(size, 0);
  if (size == shadowSize) return;
  shadowSize = size;
  const int texels = std::max(size, 1);
  for (ShadowMap& map : shadowMaps) {
    map.release();
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    // 16 bits: half the clearing and reading of 24; a step is millimetres over the sun's depth
    // range, far finer than the lookup's bias.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels, texels, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The scaled screen's buffers at the size given, made again when it changes; 0 by 0 lets them go.
void Renderer::Impl::ensureScaledScreen(int width, int height) {
  if (width == scaled.width && height == scaled.height) return;
  glDeleteFramebuffers(1, &scaled.framebuffer);
  glDeleteRenderbuffers(1, &scaled.colour);
  glDeleteRenderbuffers(1, &scaled.depthStencil);
  scaled = {};
  if (width <= 0 || height <= 0) return;
  scaled.width = width;
  scaled.height = height;
  glGenRenderbuffers(1, &scaled.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, scaled.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &scaled.depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, scaled.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &scaled.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, scaled.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaled.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            scaled.depthStencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    warnOnce("renderer: no scaled screen target; the world is drawn at the window's size");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ensureScaledScreen(0, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The scaled screen stretched onto the window, smoothly.
void Renderer::Impl::showScaledScreen(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, scaled.width, scaled.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

QualityPreset Renderer::Impl::quality() const {
  const auto* q = engine.findService<GraphicsQuality>();
  return q ? q->preset() : presetFor(QualityLevel::Medium);
}

void Renderer::Impl::warnOnce(const std::string& text) {
  if (warned.insert(text).second) engine.log().warning(text);
}

// ---- What there is to draw ----

void Renderer::Impl::gather() {
  items.clear();
  for (auto& [collider, cached] : colliderMeshes) cached.seen = false;
  for (auto& [collider, cached] : terrainMeshes) cached.seen = false;
  models.beginFrame();
  // From the type registries, in scene order: walking every object of the scene cost more.
  for (const ProceduralModel* model : engine.findObjectsOfType<ProceduralModel>())
    addModel(model->gameObject(), *model);
  for (const MeshModel* model : engine.findObjectsOfType<MeshModel>()) {
    const GameObject& object = model->gameObject();
    models.gather(object, *model,
                  [&](const gl::ModelPiece& piece, const Mat4& frame, Vec4 colour, Vec3 centre,
                      float radius) { addPiece(piece, frame, colour, object, centre, radius); });
  }
  for (const Collider* collider : engine.findObjectsOfType<Collider>()) {
    const GameObject& object = collider->gameObject();
    if (collider->enabled() && !collider->isTrigger() && !underModel(object))
      addCollider(object, *collider);
  }
  std::erase_if(colliderMeshes, [](const auto& entry) { return !entry.second.seen; });
  std::erase_if(terrainMeshes, [](const auto& entry) { return !entry.second.seen; });
  models.endFrame();
}

void Renderer::Impl::addPiece(const gl::ModelPiece& piece, const Mat4& model, Vec4 colour,
                              const GameObject& owner, Vec3 centre, float radius) {
  DrawItem item;
  item.piece = &piece;
  item.model = model;
  item.colour = colour;
  item.owner = &owner;
  item.centre = centre;
  item.radius = radius;
  items.push_back(item);
}

// A terrain patch at the detail its distance asks for when a view is given.
void Renderer::Impl::drawItem(const DrawItem& item, const View* view) const {
  if (item.piece) {
    item.piece->primitive->draw(view ? modelDetail(*view, item) : 0);
  } else {
    (view ? detailFor(item, *view) : *item.mesh).draw();
  }
}

// Unit boxes reach sqrt(3)/2 from their centre; the sphere and capsule meshes are sized by the
// caller.
void Renderer::Impl::add(const gl::GpuMesh& mesh, const Mat4& model, Vec4 colour,
                         const GameObject& owner, float meshRadius) {
  DrawItem item;
  item.mesh = &mesh;
  item.model = model;
  item.colour = colour;
  item.owner = &owner;
  item.centre = Vec3(model[3]);
  item.radius = meshRadius * largestScale(model);
  items.push_back(item);
}

void Renderer::Impl::addModel(const GameObject& object, const ProceduralModel& model) {
  const PoseBlend pose = poseOf(object);
  const float roll = blendedRoll(pose);
  Mat4 root = object.transform().localToWorld();
  if (roll != 0.0f) {
    root = glm::translate(root, Vec3(0.0f, halfWidth(model) * std::sin(glm::radians(roll)), 0.0f));
    root = glm::rotate(root, glm::radians(roll), kForward);
  }
  for (const ModelPart& part : model.parts) {
    const Mat4 frame = root * partMatrix(part, blendedSwing(part, pose) * model.swingScale);
    switch (part.shape) {
      case PartShape::Box:
        add(box, glm::scale(frame, part.size), part.colour, object, 0.87f);
        break;
      case PartShape::Sphere:
        add(sphere, glm::scale(frame, Vec3(part.size.x)), part.colour, object, 0.5f);
        break;
      case PartShape::Capsule:
        add(capsule(part.size.x * 0.5f, part.size.y), frame, part.colour, object,
            std::max(part.size.x * 0.5f, part.size.y * 0.5f));
        break;
    }
  }
}

void Renderer::Impl::addCollider(const GameObject& object, const Collider& collider) {
  const Mat4 frame = glm::translate(object.transform().localToWorld(), collider.center());
  if (const auto* b = dynamic_cast<const BoxCollider*>(&collider)) {
    add(box, glm::scale(frame, b->size()), kShapeColour, object, 0.87f);
  } else if (const auto* s = dynamic_cast<const SphereCollider*>(&collider)) {
    add(sphere, glm::scale(frame, Vec3(2.0f * s->radius())), kShapeColour, object, 0.5f);
  } else if (const auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) {
    add(capsule(c->radius(), c->height()), frame, kShapeColour, object,
        std::max(c->radius(), c->height() * 0.5f));
  } else if (const auto* t = dynamic_cast<const TerrainCollider*>(&collider)) {
    addTerrain(object, *t, frame);
  } else if (const auto* m = dynamic_cast<const MeshCollider*>(&collider)) {
    const TriangleMesh& source = m->mesh();
    const auto& mesh = colliderMesh(collider, source.vertices.data(),
                                    source.vertices.size() * 31u + source.indices.size(),
                                    [&source] { return gl::triangleMesh(source); });
    float reach = 0.0f;
    for (Vec3 v : source.vertices) reach = std::max(reach, glm::length(v));
    add(mesh, frame, kShapeColour, object, reach);
  }
}

// The terrain as square patches, each with three details; made again when the field changes.
void Renderer::Impl::addTerrain(const GameObject& object, const TerrainCollider& collider,
                                const Mat4& frame) {
  const HeightField& field = collider.heightField();
  TerrainMeshes& cached = terrainMeshes[&collider];
  const std::size_t size = field.heights.size() * 31u + static_cast<std::size_t>(field.columns);
  if (cached.data != field.heights.data() || cached.size != size) {
    cached.patches.clear();
    cached.data = field.heights.data();
    cached.size = size;
    const bool wellFormed = field.columns >= 2 && field.rows >= 2 && field.cellSize > 0.0f &&
                            field.heights.size() == static_cast<std::size_t>(field.columns) *
                                                        static_cast<std::size_t>(field.rows);
    for (int z0 = 0; wellFormed && z0 < field.rows - 1; z0 += kPatchCells) {
      for (int x0 = 0; x0 < field.columns - 1; x0 += kPatchCells) {
        TerrainPatch patch;
        // A coarse edge is off the fine one by less than the patch's height range: a skirt that
        // long closes any gap between neighbours of different detail.
        const float skirt = kSkirtCells * field.cellSize + heightRange(field, x0, z0, kPatchCells);
        Vec3 low{1e30f}, high{-1e30f};
        for (std::size_t d = 0; d < kPatchSteps.size(); ++d) {
          const gl::MeshData data =
              gl::terrainPatchMesh(field, x0, z0, kPatchCells, kPatchSteps[d], skirt);
          for (const gl::MeshVertex& v : data.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
          }
          patch.details[d] = std::make_unique<gl::GpuMesh>(data);
        }
        if (patch.details[0]->empty()) continue;
        patch.centre = (low + high) * 0.5f;
        patch.radius = glm::length(high - low) * 0.5f;
        cached.patches.push_back(std::move(patch));
      }
    }
  }
  cached.seen = true;
  const float scale = largestScale(frame);
  for (const TerrainPatch& patch : cached.patches) {
    DrawItem item;
    item.mesh = patch.details[0].get();
    item.coarser = {patch.details[1].get(), patch.details[2].get()};
    item.model = frame;
    item.colour = Vec4(1.0f);
    item.owner = &object;
    item.centre = Vec3(frame * Vec4(patch.centre, 1.0f));
    item.radius = patch.radius * scale;
    item.terrain = &collider;
    item.cellSize = field.cellSize * scale;
    item.castsShadow = false;
    items.push_back(item);
  }
}

const gl::GpuMesh& Renderer::Impl::capsule(float radius, float height) {
  auto& slot = capsules[{radius, height}];
  if (!slot) slot = std::make_unique<gl::GpuMesh>(gl::capsuleMesh(radius, height));
  return *slot;
}

const gl::GpuMesh& Renderer::Impl::colliderMesh(const Collider& collider, const void* data,
                                                std::size_t size,
                                                const std::function<gl::MeshData()>& build) {
  ColliderMesh& cached = colliderMeshes[&collider];
  if (!cached.mesh || cached.data != data || cached.size != size) {
    cached.mesh = std::make_unique<gl::GpuMesh>(build());
    cached.data = data;
    cached.size = size;
  }
  cached.seen = true;
  return *cached.mesh;
}

const gl::GpuMesh& Renderer::Impl::detailFor(const DrawItem& item, const View& view) const {
  if (!item.coarser[0]) return *item.mesh;
  const float distance = std::max(0.0f, item.distanceFrom(view.position));
  const float cells = distance * view.detailScale / std::max(item.cellSize, 1e-6f);
  if (cells < kPatchDetailReach[0]) return *item.mesh;
  if (cells < kPatchDetailReach[1] || !item.coarser[1]) return *item.coarser[0];
  return *item.coarser[1];
}

namespace {

// Beyond the draw distance, or so far that it would span less than a couple of pixels.
bool tooFarOrSmall(const View& view, const DrawItem& item) {
  const float distance = item.distanceFrom(view.position);
  if (distance > view.drawDistance) return true;
  return distance > 0.0f && 2.0f * item.radius * view.pixelsPerRadian < kSmallestPixels * distance;
}

}  // namespace

// The items the camera draws: on its layers, with the tag when one is given, inside its view.
std::vector<const DrawItem*> Renderer::Impl::visible(const Camera& camera, const View& view,
                                                     const std::string& tag) const {
  const Planes planes = clipPlanes(view.viewProj);
  std::vector<const DrawItem*> shown;
  for (const DrawItem& item : items) {
    if (!camera.drawsLayer(item.owner->layer())) continue;
    if (!tag.empty() && !item.owner->compareTag(tag)) continue;
    if (!sphereInside(planes, item.centre, item.radius) || tooFarOrSmall(view, item)) continue;
    shown.push_back(&item);
  }
  return shown;
}

// ---- The frame ----

void Renderer::Impl::runQueue(int width, int height) {
  const QualityPreset preset = quality();
  const float scale = std::clamp(preset.renderScale, 0.25f, 1.0f);
  if (scale < 1.0f && width > 0 && height > 0) {
    ensureScaledScreen(
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))));
  } else {
    ensureScaledScreen(0, 0);
  }
  screenFramebuffer = scaled.framebuffer;
  screenWidth = scaled.framebuffer ? scaled.width : width;
  screenHeight = scaled.framebuffer ? scaled.height : height;
  passesDone.clear();
  drawnAreas.clear();
  const auto* queue = engine.findService<RenderQueue>();
  std::vector<Camera*> cameras = Camera::drawOrder(engine);
  // The sun's shadows are fitted to the first camera that draws on the screen.
  auto onScreen =
      std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetImage; });
  const Camera* shadowCamera =
      onScreen != cameras.end() ? *onScreen : (cameras.empty() ? nullptr : cameras.front());
  sun = findSun(engine);
  look = skyLookNow();
  ensureShadowMap(preset.shadowMapSize);
  sunShadows = sun && shadowCamera && look.sunShadows && shadowSize > 0;
  drawShadows(sunShadows ? shadowCamera : nullptr);

  // The screen is cleared when it is first drawn on, after the off-screen work: each switch of
  // framebuffer costs a software renderer a flush.
  bool screenCleared = false;
  auto clearScreen = [&] {
    if (screenCleared) return;
    screenCleared = true;
    if (!screenFramebuffer) onBackBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, screenWidth, screenHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  const std::unordered_set<const Camera*> drawnLater(cameras.begin(), cameras.end());
  if (queue) {
    for (const CameraRender& oneOff : queue->cameraRenders()) {
      const Camera* camera = oneOff.camera.get();
      if (!camera) continue;
      if (!camera->targetImage) clearScreen();
      drawCamera(*camera, oneOff.replacementShader, oneOff.replacementTag);
      ++stats->cameraRenders;
      if (!drawnLater.contains(camera)) runPasses(*camera);
    }
  }
  clearScreen();
  for (const Camera* camera : cameras) {
    drawCamera(*camera, {}, {});
    ++stats->cameras;
    runPasses(*camera);
  }
  if (screenFramebuffer) {
    onBackBuffer();
    showScaledScreen(width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  drawScope(width, height);
  images.endFrame();
}

// A caller's hook, run with the back buffer bound at the window's size.
void Renderer::Impl::onWindow(const std::function<void()>& hook) {
  if (!hook) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, lastWidth, lastHeight);
  hook();
}

void Renderer::Impl::onBackBuffer() {
  if (backBufferReached) return;
  backBufferReached = true;
  if (hooks) onWindow(hooks->beforeBackBuffer);
}

// The first lit draw of the window's world (drawn off-screen) has waited for the shadow map;
// until the world's first part is queued, the raster threads would have nothing to do but what
// the hook adds.
void Renderer::Impl::onWorldStarted() {
  if (worldStarted) return;
  worldStarted = true;
  if (!hooks || !hooks->whileWorldDraws) return;
  onWindow(hooks->whileWorldDraws);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  glViewport(0, 0, screenWidth, screenHeight);
}

Surface Renderer::Impl::surfaceOf(const RenderImage* image) {
  if (!image) return Surface{screenFramebuffer, screenWidth, screenHeight, 0, true, lastHeight};
  const gl::ImageTarget& target = images.target(*image);
  return Surface{target.framebuffer, target.width,   target.height,
                 target.colour,      target.stencil, target.height};
}

// This frame's shadow map, and which map the lit draws read: the last frame's when the caller
// allows it and it was fitted to the same camera at nearly the same place, else this one.
void Renderer::Impl::drawShadows(const Camera* camera) {
  shadowRead = nullptr;
  if (!camera) {
    for (ShadowMap& map : shadowMaps) map.camera.reset();
    return;
  }
  const ShadowMap& last = shadowMaps[shadowDrawn];
  shadowDrawn ^= 1;
  ShadowMap& map = shadowMaps[shadowDrawn];
  shadowPass(*camera, map);
  const bool reuse =
      hooks->lastFrameShadows && last.camera.get() == camera &&
      glm::distance(last.focus, map.focus) <= kShadowReuseShift * shadowReach(*camera);
  shadowRead = reuse ? &last : &map;
  stats->lastFrameShadows = reuse;
  if (reuse) startDrawing();  // rasterised while the world is binned
}

void Renderer::Impl::shadowPass(const Camera& camera, ShadowMap& map) {
  map.viewProj = sunViewProj(glm::normalize(sun->direction()), camera, shadowSize);
  map.camera = &camera;
  map.focus = shadowFocus(camera);
  const Mat4& lightViewProj = map.viewProj;
  const Planes planes = clipPlanes(lightViewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glViewport(0, 0, shadowSize, shadowSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  cullBackFaces(true);
  glPolygonOffset(2.0f, 4.0f);
  // A caster narrower than a shadow texel leaves no shadow worth a draw.
  const float texel = 2.0f * shadowReach(camera) / static_cast<float>(shadowSize);
  const Vec3 eye = camera.transform().position();
  std::vector<const DrawItem*> rigid;
  for (const bool pieces : {false, true}) {
    const gl::Program& program = pieces ? models.depth : depth;
    program.use();
    const GLint mvp = program.uniform("uModelViewProj");
    for (const DrawItem& item : items) {
      if (isPiece(item) != pieces || !item.castsShadow || 2.0f * item.radius < texel ||
          !sphereInside(planes, item.centre, item.radius))
        continue;
      if (instanced(item)) {
        rigid.push_back(&item);
        continue;
      }
      gl::setMat4(mvp, lightViewProj * item.model);
      if (pieces) models.bind(program, *item.piece);
      withWinding(item, [&] {
        if (pieces) {
          item.piece->primitive->draw(shadowDetail(eye, item));
        } else {
          drawItem(item, nullptr);
        }
      });
    }
  }
  const std::vector<InstanceRun> runs = instanceRuns(
      rigid, eye, [eye](const DrawItem& item) { return shadowDetail(eye, item); }, instances);
  if (!runs.empty()) {
    models.uploadInstances(instances);
    models.depthInstanced.use();
    gl::setMat4(models.depthInstanced.uniform("uModelViewProj"), lightViewProj);
    for (const InstanceRun& run : runs)
      models.drawInstances(*run.piece->primitive, run.first, run.count, run.detail);
  }
  cullBackFaces(false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::drawCamera(const Camera& camera, const std::string& replacement,
                                const std::string& tag) {
  const Surface surface = surfaceOf(camera.targetImage);
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(0, 0, surface.width, surface.height);
  const float aspect = surface.height > 0
                           ? static_cast<float>(surface.width) / static_cast<float>(surface.height)
                           : 1.0f;
  const View view = cameraView(camera, aspect, surface.shownHeight, quality().drawDistance);
  Replacement kind = replacementFor(replacement);
  if (kind == Replacement::Unknown) {
    warnOnce("renderer: unknown replacement shader \"" + replacement +
             "\"; drawn with the objects' own materials");
    kind = Replacement::None;
  }
  const bool skyDrawn = kind == Replacement::None && camera.clearMode == ClearMode::Sky;
  clear(camera, camera.targetImage != nullptr, skyDrawn && drawsSky(camera));
  const std::vector<const DrawItem*> shown = visible(camera, view, tag);
  noteDrawnArea(camera, view, shown, surface, skyDrawn);
  if (kind != Replacement::None) {
    drawReplacement(camera, view, shown, kind == Replacement::DepthNormals);
    return;
  }
  drawShapes(camera, view, shown, screenFramebuffer && surface.framebuffer == screenFramebuffer);
  drawSky(camera, view);
  drawWater(camera, view);
  drawWeather(camera, view);
  drawOutlines(camera, view, surface);
}

// What of a target image this frame's renders may have coloured: all of it unless it was cleared
// to transparent black, else the shapes drawn into it. A pass that changes only what is drawn in
// such an image runs inside that area.
void Renderer::Impl::noteDrawnArea(const Camera& camera, const View& view,
                                   const std::vector<const DrawItem*>& shown,
                                   const Surface& surface, bool skyDrawn) {
  if (!camera.targetImage) return;
  PixelRect& area = drawnAreas[camera.targetImage->id()];
  const bool clearedTransparent =
      (camera.clearMode == ClearMode::SolidColour || camera.clearMode == ClearMode::Sky) &&
      camera.backgroundColour == Vec4(0.0f);
  if (!clearedTransparent || skyDrawn) {
    area = PixelRect{0, 0, surface.width, surface.height};
    return;
  }
  area = {};
  for (const DrawItem* item : shown)
    area.add(screenRect(view.viewProj, item->centre, item->radius, surface.width, surface.height));
}

PixelRect Renderer::Impl::passArea(const FullScreenPass& pass, const Surface& destination) const {
  const PixelRect whole{0, 0, destination.width, destination.height};
  const char* bound = passes.boundingTexture(pass.material->shader());
  const auto* image =
      bound ? dynamic_cast<const RenderImage*>(pass.material->getTexture(bound)) : nullptr;
  if (!image || image->width() != destination.width || image->height() != destination.height)
    return whole;
  auto it = drawnAreas.find(image->id());
  return it == drawnAreas.end() ? whole : it->second;  // drawn in an earlier frame: anywhere
}

void Renderer::Impl::clear(const Camera& camera, bool offscreen, bool skyDrawn) {
  glDepthMask(GL_TRUE);
  switch (camera.clearMode) {
    case ClearMode::Nothing:
      return;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case ClearMode::SolidColour:
    case ClearMode::Sky:
      break;
  }
  // Images keep the colour's alpha: passes read "nothing drawn here" from a transparent clear.
  // Under a sky, the sky's own colour below the horizon, where it leaves rows out.
  const Vec4 c = skyDrawn ? Vec4(look.ground, 1.0f) : camera.backgroundColour;
  glClearColor(c.r, c.g, c.b, offscreen ? c.a : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The sun, the sky and the weather as they stand this frame; the sky's look and the fog only
// count where a camera draws the sky.
gl::SkyLook Renderer::Impl::skyLookNow() const {
  const auto* settings = engine.findService<RenderSettings>();
  const auto* quality = engine.findService<GraphicsQuality>();
  const QualityPreset preset = quality ? quality->preset() : presetFor(QualityLevel::Medium);
  gl::SkyInputs in;
  in.hasSun = sun != nullptr;
  if (sun) {
    in.sunTravel = glm::normalize(sun->direction());
    in.sunLight = Vec3(sun->colour) * sun->intensity;
  }
  const AmbientLight ambient = settings ? settings->ambient : AmbientLight{};
  in.ambient = Vec3(ambient.colour) * ambient.intensity;
  if (settings && settings->skyMaterial) {
    in.tint = Vec3(settings->skyMaterial->getColour("_Tint")) *
              settings->skyMaterial->getFloat("_Exposure");
  }
  in.weather = settings ? settings->weather : Weather::Clear;
  in.clouds = preset.clouds;
  in.fog = preset.fog;
  return gl::skyLookFor(in);
}

bool Renderer::Impl::drawsSky(const Camera& camera) const {
  const auto* settings = engine.findService<RenderSettings>();
  return camera.clearMode == ClearMode::Sky && settings && settings->skyMaterial;
}

void Renderer::Impl::drawSky(const Camera& camera, const View& view) {
  if (!drawsSky(camera)) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  skyPainter.draw(look, glm::inverse(view.viewProj), static_cast<float>(engine.time().time));
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::Impl::drawWeather(const Camera& camera, const View& view) {
  const auto* quality = engine.findService<GraphicsQuality>();
  const bool particles = quality ? quality->preset().weatherParticles : true;
  if (!particles || !drawsSky(camera)) return;
  weatherPainter.draw(engine.service<RenderSettings>().weather, view.viewProj, view.position,
                      static_cast<float>(engine.time().time), look.particleColour);
}

// The sun, ambient light, fog and snow every lit drawing of this camera shares, from this
// frame's sky look.
gl::LitFrame Renderer::Impl::litFrame(const Camera& camera, const View& view) const {
  const bool fogged = drawsSky(camera);
  gl::LitFrame frame;
  frame.viewProj = view.viewProj;
  frame.lightViewProj = shadowRead ? shadowRead->viewProj : Mat4(1.0f);
  frame.cameraPosition = view.position;
  frame.sunTravel = look.lightTravel;
  frame.sunColour = look.light;
  frame.sunShadows = sunShadows;
  frame.ambient = look.ambient;
  frame.fogColour = fogged ? look.fogColour : Vec3(camera.backgroundColour);
  frame.fogDensity = fogged ? look.fogDensity : 0.0f;
  frame.skyZenith = fogged ? look.zenith : Vec3(camera.backgroundColour);
  frame.skyHorizon = fogged ? look.horizon : Vec3(camera.backgroundColour);
  frame.shadowMap = shadowRead ? shadowRead->texture : shadowMaps[shadowDrawn].texture;
  const TerrainLook& ground = sceneTerrainLook(engine);
  frame.snowCover = std::clamp(ground.snowCover, 0.0f, 1.0f);
  frame.snowColour = ground.snow;
  frame.time = static_cast<float>(std::fmod(engine.time().time, 3600.0));
  return frame;
}

void Renderer::Impl::drawShapes(const Camera& camera, const View& view,
                                const std::vector<const DrawItem*>& shown, bool windowWorld) {
  const gl::LitFrame frame = litFrame(camera, view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const bool counted = camera.enabled();
  const void* lastTerrain = nullptr;
  std::vector<std::pair<float, gl::TerrainDraw>> terrain;
  std::vector<const DrawItem*> rigid, others;
  for (const DrawItem* item : shown) {
    if (counted) {
      // A terrain counts as one shape however many of its patches show.
      if (!item->terrain || item->terrain != lastTerrain) ++stats->shapes;
      if (item->terrain) ++stats->terrainPatches;
      lastTerrain = item->terrain;
    }
    if (item->terrain) {  // drawn in the scene's ground look below
      terrain.push_back(
          {item->distanceFrom(view.position), {&detailFor(*item, view), item->model}});
    } else {
      (instanced(*item) ? rigid : others).push_back(item);
    }
  }
  cullBackFaces(true);
  drawInstanced(rigid, view, frame, windowWorld);
  if (windowWorld) onWorldStarted();
  startDrawing();
  // The same asset's pieces one after another: the software renderer then keeps its vertex
  // state and texture between draws, and a run of pieces sharing joints binds them once.
  std::stable_sort(others.begin(), others.end(), [](const DrawItem* a, const DrawItem* b) {
    const auto key = [](const DrawItem* i) {
      return i->piece ? std::pair(i->piece->texture, static_cast<const void*>(i->piece->primitive))
                      : std::pair(0u, static_cast<const void*>(nullptr));
    };
    return key(a) < key(b);
  });
  for (const Kind kind : {Kind::Shape, Kind::Piece, Kind::TexturedPiece}) {
    const gl::Program& program = kind == Kind::Shape   ? lit
                                 : kind == Kind::Piece ? models.lit
                                                       : models.litTextured;
    program.use();
    gl::applyLitFrame(program, frame);
    const GLint model = program.uniform("uModel");
    const GLint normalMatrix = program.uniform("uNormalMatrix");
    const GLint colour = program.uniform("uColour");
    const gl::ModelPiece* bound = nullptr;
    for (const DrawItem* item : others) {
      if (kindOf(*item) != kind) continue;
      if (item->piece && !(bound && bound->joints == item->piece->joints &&
                           bound->texture == item->piece->texture)) {
        models.bind(program, *item->piece);
        bound = item->piece;
      }
      gl::setMat4(model, item->model);
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item->model)));
      glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &normals[0][0]);
      gl::setVec4(colour, item->colour);
      withWinding(*item, [&] { drawItem(*item, &view); });
    }
  }
  cullBackFaces(false);
  startDrawing();
  // The ground last and nearest patch first: what stands on it has already hidden its pixels.
  std::stable_sort(terrain.begin(), terrain.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<gl::TerrainDraw> patches;
  for (const auto& [distance, patch] : terrain) patches.push_back(patch);
  drawOutdoors(camera, view, frame, patches);
}

// Each run of rigid copies in one draw, nearest run first.
void Renderer::Impl::drawInstanced(const std::vector<const DrawItem*>& rigid, const View& view,
                                   const gl::LitFrame& frame, bool windowWorld) {
  const std::vector<InstanceRun> runs = instanceRuns(
      rigid, view.position, [&view](const DrawItem& item) { return modelDetail(view, item); },
      instances);
  if (runs.empty()) return;
  models.uploadInstances(instances);
  for (const bool textured : {false, true}) {
    const gl::Program& program = textured ? models.litTexturedInstanced : models.litInstanced;
    bool ready = false;
    for (const InstanceRun& run : runs) {
      if ((run.piece->texture != 0) != textured) continue;
      if (!ready) {
        program.use();
        gl::applyLitFrame(program, frame);
        ready = true;
      }
      if (textured) models.bind(program, *run.piece);
      models.drawInstances(*run.piece->primitive, run.first, run.count, run.detail);
      if (windowWorld) onWorldStarted();
    }
  }
}

// The ground in the scene's look, and the plants on it round the camera.
void Renderer::Impl::drawOutdoors(const Camera& camera, const View& view, const gl::LitFrame& frame,
                                  const std::vector<gl::TerrainDraw>& terrain) {
  if (terrain.empty()) return;
  const TerrainLook& ground = sceneTerrainLook(engine);
  terrainPainter.draw(frame, ground, terrain);
  startDrawing();
  const auto* quality = engine.findService<GraphicsQuality>();
  const QualityPreset preset = quality ? quality->preset() : presetFor(QualityLevel::Medium);
  std::vector<gl::PlantGround> grounds;
  for (const auto& [collider, meshes] : terrainMeshes) {
    const auto* t = static_cast<const TerrainCollider*>(collider);
    if (!camera.drawsLayer(t->gameObject().layer())) continue;
    grounds.push_back({&t->heightField(), t->transform().position() + t->center()});
  }
  std::vector<const WaterSurface*> water;
  for (const WaterSurface* w : engine.findObjectsOfType<WaterSurface>())
    if (w->enabled()) water.push_back(w);
  const gl::PlantScatter scatter{view.position, view.viewProj,
                                 std::min(preset.plantDistance, camera.farClip),
                                 preset.plantDensity};
  plantPainter.draw(frame, scatter, ground, grounds, water);
}

void Renderer::Impl::drawWater(const Camera& camera, const View& view) {
  std::vector<const WaterSurface*> water;
  for (const WaterSurface* w : engine.findObjectsOfType<WaterSurface>()) {
    if (w->enabled() && camera.drawsLayer(w->gameObject().layer())) water.push_back(w);
  }
  if (!water.empty()) waterPainter.draw(litFrame(camera, view), water);
}

void Renderer::Impl::drawReplacement(const Camera& camera, const View& view,
                                     const std::vector<const DrawItem*>& shown, bool normals) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  for (const bool pieces : {false, true}) {
    const gl::Program& program = pieces
                                     ? (normals ? models.encodedDepthNormals : models.encodedDepth)
                                     : (normals ? encodedDepthNormals : encodedDepth);
    program.use();
    gl::setMat4(program.uniform("uView"), view.view);
    gl::setMat4(program.uniform("uViewProj"), view.viewProj);
    glUniform1f(program.uniform("uFar"), std::max(camera.farClip, 1e-3f));
    const GLint model = program.uniform("uModel");
    const GLint normalMatrix = normals ? program.uniform("uNormalMatrix") : -1;
    for (const DrawItem* item : shown) {
      if (isPiece(*item) != pieces) continue;
      if (pieces) models.bind(program, *item->piece);
      gl::setMat4(model, item->model);
      if (normals) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &n[0][0]);
      }
      drawItem(*item, &view);
    }
  }
}

// Each outlined object: its silhouette marks the stencil, then a shell a few pixels wider is
// drawn where the stencil is not marked. Depth is ignored, so the edge shows through cover.
void Renderer::Impl::drawOutlines(const Camera& camera, const View& view, const Surface& surface) {
  std::vector<OutlinedObject> outlines;
  for (const auto* source : camera.gameObject().getComponents<OutlineSource>()) {
    if (source->enabled())
      outlines.insert(outlines.end(), source->outlines().begin(), source->outlines().end());
  }
  if (outlines.empty()) return;
  if (!surface.stencil) {
    warnOnce("renderer: no outlines on an image with a 16-bit depth buffer (it has no stencil)");
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  int mark = 0;
  for (const OutlinedObject& o : outlines) {
    const GameObject* target = o.object.get();
    if (!target || !camera.drawsLayer(target->layer())) continue;
    mark = mark % 255 + 1;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const bool pieces : {false, true}) {
      const gl::Program& program = pieces ? models.depth : depth;
      program.use();
      for (const DrawItem& item : items) {
        if (isPiece(item) != pieces || !isOrUnder(*item.owner, *target)) continue;
        if (pieces) models.bind(program, *item.piece);
        gl::setMat4(program.uniform("uModelViewProj"), view.viewProj * item.model);
        drawItem(item, nullptr);
      }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const bool pieces : {false, true}) {
      const gl::Program& shell = pieces ? models.outline : outline;
      shell.use();
      gl::setMat4(shell.uniform("uViewProj"), view.viewProj);
      glUniform2f(shell.uniform("uViewport"), static_cast<float>(surface.width),
                  static_cast<float>(surface.height));
      glUniform1f(shell.uniform("uWidth"), kOutlineWidth);
      gl::setVec4(shell.uniform("uColour"), o.colour);
      for (const DrawItem& item : items) {
        if (isPiece(item) != pieces || !isOrUnder(*item.owner, *target)) continue;
        if (pieces) models.bind(shell, *item.piece);
        gl::setMat4(shell.uniform("uModel"), item.model);
        drawItem(item, nullptr);
      }
    }
    ++stats->outlines;
  }
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::runPasses(const Camera& camera) {
  const auto* queue = engine.findService<RenderQueue>();
  if (!queue || !passesDone.insert(&camera).second) return;
  for (const FullScreenPass& pass : queue->passes()) {
    if (pass.camera.get() == &camera) runPass(camera, pass);
  }
}

// Source and destination may be the same image (or both the screen): the pass then reads a
// copy, since GL cannot sample what it draws into.
void Renderer::Impl::runPass(const Camera& camera, const FullScreenPass& pass) {
  if (!pass.material) {
    warnOnce("renderer: a full-screen pass without a material was skipped");
    return;
  }
  const Surface destination = surfaceOf(pass.destination ? pass.destination : camera.targetImage);
  ++stats->passes;
  const bool inPlace = !pass.source && pass.destination == camera.targetImage;
  // In place, pixels the pass would leave as they are need not be drawn at all.
  const PixelRect area = inPlace ? passArea(pass, destination)
                                 : PixelRect{0, 0, destination.width, destination.height};
  if (area.empty()) return;
  GLuint source = 0;
  if (inPlace) {
    source = images.copyOf(destination.framebuffer, area.x0, area.y0, area.x1 - area.x0,
                           area.y1 - area.y0, destination.width, destination.height);
  } else if (pass.source) {
    source = images.texture(pass.source, gl::Fallback::Black);
  } else {
    source = surfaceOf(camera.targetImage).colour;
  }
  if (destination.colour != 0 && source == destination.colour) {
    source = images.copyOf(destination.framebuffer, 0, 0, destination.width, destination.height,
                           destination.width, destination.height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
  glViewport(0, 0, destination.width, destination.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
  passes.run(*pass.material, source);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::drawScope(int w, int h) {
  const ScopeOverlay* overlay = nullptr;
  for (const ScopeOverlay* candidate : engine.findObjectsOfType<ScopeOverlay>()) {
    if (candidate->enabled()) overlay = candidate;
  }
  if (!overlay) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  scope.use();
  glUniform2f(scope.uniform("uCentre"), static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  glUniform1f(scope.uniform("uRadius"), overlay->radius * static_cast<float>(h));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
}

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Renderer::~Renderer() = default;

void Renderer::render(int width, int height) { render(width, height, Hooks{}); }

void Renderer::render(int width, int height, const Hooks& hooks) {
  Impl& r = *impl_;
  r.hooks = &hooks;
  r.backBufferReached = false;
  r.worldStarted = false;
  stats_ = {};
  r.stats = &stats_;
  r.lastWidth = width;
  r.lastHeight = height;
  r.gather();
  r.runQueue(width, height);
  r.onBackBuffer();  // whichever way the frame went
  r.hooks = nullptr;
  glBindVertexArray(0);
  glUseProgram(0);
}

std::size_t Renderer::imageTargetCount() const { return impl_->images.targetCount(); }

unsigned int Renderer::imageTexture(const RenderImage& image) {
  return impl_->images.target(image).colour;
}

std::vector<std::uint8_t> Renderer::readImage(const RenderImage& image) {
  const gl::ImageTarget& target = impl_->images.target(image);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(target.width) *
                                   static_cast<std::size_t>(target.height) * 4u);
  GLint bound = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
  return pixels;
}

bool Renderer::screenshot(const std::string& path, std::string* error) const {
  const Impl& r = *impl_;
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (r.lastWidth <= 0 || r.lastHeight <= 0) return fail("nothing rendered yet");
  const auto w = static_cast<std::size_t>(r.lastWidth), h = static_cast<std::size_t>(r.lastHeight);
  std::vector<std::uint8_t> pixels(w * h * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, r.lastWidth, r.lastHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom up, PNG's top down.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (std::size_t y = 0; y < h; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 3), w * 3,
                flipped.begin() + static_cast<std::ptrdiff_t>(y * w * 3));
  }
  if (!stbi_write_png(path.c_str(), r.lastWidth, r.lastHeight, 3, flipped.data(),
                      r.lastWidth * 3)) {
    return fail("cannot write " + path);
  }
  return true;
}

}  // namespace engine
