#include "engine/render/gl/renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/lighting.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render_settings.h"
#include "engine/render/scope_overlay.h"
#include "kits/outline/outline.h"

namespace engine {
namespace {

constexpr int kShadowMapSize = 1024;  // 2048 costs Mesa's software renderer about a third more a frame
constexpr float kShadowReach = 60.0f;  // metres around the camera's view that cast shadows
constexpr float kOutlineWidth = 3.0f;  // pixels
constexpr float kFogDensity = 0.0015f;
constexpr Vec3 kHorizon{0.72f, 0.82f, 0.92f};  // the sky shader's horizon, for the fog
constexpr Vec4 kShapeColour{0.58f, 0.55f, 0.50f, 1.0f};

// One shape to draw this frame.
struct DrawItem {
  const gl::GpuMesh* mesh = nullptr;
  Mat4 model{1.0f};
  Vec4 colour{1.0f};
  const GameObject* owner = nullptr;
};

struct View {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProj{1.0f};
  Vec3 position{0.0f};
};

View cameraView(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  const Mat4 rigid = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our cameras look along +Z with +X right; GL's eye space looks along -Z.
  View v;
  v.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
  v.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
  v.viewProj = v.projection * v.view;
  v.position = t.position();
  return v;
}

// A light-space box around what the camera sees, snapped to whole shadow texels so the
// shadows do not shimmer as the camera moves.
Mat4 sunViewProj(Vec3 travel, const Camera& camera) {
  const float reach = std::min(kShadowReach, camera.farClip);
  const Vec3 focus = camera.transform().position() + camera.transform().forward() * (reach * 0.5f);
  const Vec3 up = std::abs(travel.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(Vec3(0.0f), travel, up);
  Vec3 f = Vec3(view * Vec4(focus, 1.0f));
  const float texel = 2.0f * reach / kShadowMapSize;
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  const Mat4 projection =
      glm::ortho(f.x - reach, f.x + reach, f.y - reach, f.y + reach, -f.z - 4.0f * reach, -f.z + 4.0f * reach);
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
    if (o->getComponent<ProceduralModel>()) return true;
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
  for (const ModelPart& part : model.parts) half = std::max(half, std::abs(part.position.x) + part.size.x * 0.5f);
  return half;
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(Engine& e)
      : engine(e),
        lit(gl::shaders::kLitVertex, gl::shaders::kLitFragment),
        depth(gl::shaders::kDepthVertex, gl::shaders::kDepthFragment),
        outline(gl::shaders::kOutlineVertex, gl::shaders::kFlatFragment),
        sky(gl::shaders::kFullScreenVertex, gl::shaders::kSkyFragment),
        scope(gl::shaders::kFullScreenVertex, gl::shaders::kScopeFragment),
        box(gl::boxMesh()),
        sphere(gl::sphereMesh()) {
    glGenVertexArrays(1, &emptyVao);
    makeShadowMap();
  }
  ~Impl() {
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteVertexArrays(1, &emptyVao);
  }

  // Meshes made for one collider; dropped once the collider is not seen in a frame.
  struct ColliderMesh {
    std::unique_ptr<gl::GpuMesh> mesh;
    const void* data = nullptr;
    std::size_t size = 0;
    bool seen = false;
  };

  void makeShadowMap();
  void gather();
  void addModel(const GameObject& object, const ProceduralModel& model);
  void addCollider(const GameObject& object, const Collider& collider);
  const gl::GpuMesh& capsule(float radius, float height);
  const gl::GpuMesh& colliderMesh(const Collider& collider, const void* data, std::size_t size,
                                  const std::function<gl::MeshData()>& build);
  void shadowPass(const Camera& camera);
  void drawCamera(const Camera& camera, int width, int height, RenderStats& stats);
  void clear(const Camera& camera, const View& view);
  void drawShapes(const Camera& camera, const View& view, RenderStats& stats);
  void drawOutlines(const Camera& camera, const View& view, int width, int height, RenderStats& stats);
  void drawScope(int width, int height);

  Engine& engine;
  gl::Program lit, depth, outline, sky, scope;
  gl::GpuMesh box, sphere;
  std::map<std::pair<float, float>, std::unique_ptr<gl::GpuMesh>> capsules;
  std::unordered_map<const Collider*, ColliderMesh> colliderMeshes;
  GLuint emptyVao = 0;
  GLuint shadowFbo = 0;
  GLuint shadowTexture = 0;

  std::vector<DrawItem> items;
  const Light* sun = nullptr;
  Mat4 lightViewProj{1.0f};
  int lastWidth = 0;  // of the last render, for screenshots
  int lastHeight = 0;
};

void Renderer::Impl::makeShadowMap() {
  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::gather() {
  items.clear();
  for (auto& [collider, cached] : colliderMeshes) cached.seen = false;
  engine.forEachObject([this](GameObject& object) {
    if (const auto* model = object.getComponent<ProceduralModel>()) addModel(object, *model);
    if (underModel(object)) return;
    for (const Collider* collider : object.getComponents<Collider>()) {
      if (collider->enabled() && !collider->isTrigger()) addCollider(object, *collider);
    }
  });
  std::erase_if(colliderMeshes, [](const auto& entry) { return !entry.second.seen; });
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
        items.push_back({&box, glm::scale(frame, part.size), part.colour, &object});
        break;
      case PartShape::Sphere:
        items.push_back({&sphere, glm::scale(frame, Vec3(part.size.x)), part.colour, &object});
        break;
      case PartShape::Capsule:
        items.push_back({&capsule(part.size.x * 0.5f, part.size.y), frame, part.colour, &object});
        break;
    }
  }
}

void Renderer::Impl::addCollider(const GameObject& object, const Collider& collider) {
  const Mat4 frame = glm::translate(object.transform().localToWorld(), collider.center());
  if (const auto* b = dynamic_cast<const BoxCollider*>(&collider)) {
    items.push_back({&box, glm::scale(frame, b->size()), kShapeColour, &object});
  } else if (const auto* s = dynamic_cast<const SphereCollider*>(&collider)) {
    items.push_back({&sphere, glm::scale(frame, Vec3(2.0f * s->radius())), kShapeColour, &object});
  } else if (const auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) {
    items.push_back({&capsule(c->radius(), c->height()), frame, kShapeColour, &object});
  } else if (const auto* t = dynamic_cast<const TerrainCollider*>(&collider)) {
    const HeightField& field = t->heightField();
    const auto& mesh = colliderMesh(collider, field.heights.data(),
                                    field.heights.size() * 31u + static_cast<std::size_t>(field.columns),
                                    [&field] { return gl::terrainMesh(field); });
    items.push_back({&mesh, frame, Vec4(1.0f), &object});
  } else if (const auto* m = dynamic_cast<const MeshCollider*>(&collider)) {
    const TriangleMesh& source = m->mesh();
    const auto& mesh = colliderMesh(collider, source.vertices.data(),
                                    source.vertices.size() * 31u + source.indices.size(),
                                    [&source] { return gl::triangleMesh(source); });
    items.push_back({&mesh, frame, kShapeColour, &object});
  }
}

const gl::GpuMesh& Renderer::Impl::capsule(float radius, float height) {
  auto& slot = capsules[{radius, height}];
  if (!slot) slot = std::make_unique<gl::GpuMesh>(gl::capsuleMesh(radius, height));
  return *slot;
}

const gl::GpuMesh& Renderer::Impl::colliderMesh(const Collider& collider, const void* data, std::size_t size,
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

void Renderer::Impl::shadowPass(const Camera& camera) {
  lightViewProj = sunViewProj(glm::normalize(sun->direction()), camera);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth.use();
  const GLint mvp = depth.uniform("uModelViewProj");
  for (const DrawItem& item : items) {
    gl::setMat4(mvp, lightViewProj * item.model);
    item.mesh->draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::clear(const Camera& camera, const View& view) {
  const auto* settings = engine.findService<RenderSettings>();
  const bool hasSky = settings && settings->skyMaterial;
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
  const Vec4 c = camera.backgroundColour;
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera.clearMode != ClearMode::Sky || !hasSky) return;
  const Material& material = *settings->skyMaterial;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky.use();
  gl::setMat4(sky.uniform("uInverseViewProj"), glm::inverse(view.viewProj));
  gl::setVec3(sky.uniform("uTint"), Vec3(material.getColour("_Tint")));
  glUniform1f(sky.uniform("uExposure"), material.getFloat("_Exposure"));
  gl::setVec3(sky.uniform("uSunTravel"), sun ? glm::normalize(sun->direction()) : -kUp);
  gl::setVec3(sky.uniform("uSunColour"), sun ? Vec3(sun->colour) * sun->intensity : Vec3(0.0f));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::drawShapes(const Camera& camera, const View& view, RenderStats& stats) {
  const auto* settings = engine.findService<RenderSettings>();
  const AmbientLight ambient = settings ? settings->ambient : AmbientLight{};
  const bool fogged = camera.clearMode == ClearMode::Sky && settings && settings->skyMaterial;
  Vec3 fogColour = Vec3(camera.backgroundColour);
  if (fogged) fogColour = kHorizon * Vec3(settings->skyMaterial->getColour("_Tint")) *
                          settings->skyMaterial->getFloat("_Exposure");

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  lit.use();
  gl::setMat4(lit.uniform("uViewProj"), view.viewProj);
  gl::setMat4(lit.uniform("uLightViewProj"), lightViewProj);
  gl::setVec3(lit.uniform("uSunTravel"), sun ? glm::normalize(sun->direction()) : -kUp);
  gl::setVec3(lit.uniform("uSunColour"), sun ? Vec3(sun->colour) * sun->intensity : Vec3(0.0f));
  gl::setVec3(lit.uniform("uAmbient"), Vec3(ambient.colour) * ambient.intensity);
  gl::setVec3(lit.uniform("uCameraPosition"), view.position);
  gl::setVec3(lit.uniform("uFogColour"), fogColour);
  glUniform1f(lit.uniform("uFogDensity"), fogged ? kFogDensity : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glUniform1i(lit.uniform("uShadowMap"), 0);
  const GLint model = lit.uniform("uModel");
  const GLint normalMatrix = lit.uniform("uNormalMatrix");
  const GLint colour = lit.uniform("uColour");
  for (const DrawItem& item : items) {
    if (!camera.drawsLayer(item.owner->layer())) continue;
    gl::setMat4(model, item.model);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &normals[0][0]);
    gl::setVec4(colour, item.colour);
    item.mesh->draw();
    ++stats.shapes;
  }
}

// Each outlined object: its silhouette marks the stencil, then a shell a few pixels wider is
// drawn where the stencil is not marked. Depth is ignored, so the edge shows through cover.
void Renderer::Impl::drawOutlines(const Camera& camera, const View& view, int w, int h, RenderStats& stats) {
  std::vector<kit::Outline> outlines;
  for (const auto* renderer : camera.gameObject().getComponents<kit::OutlineRenderer>()) {
    if (renderer->enabled()) outlines.insert(outlines.end(), renderer->outlines().begin(), renderer->outlines().end());
  }
  if (outlines.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  int mark = 0;
  for (const kit::Outline& o : outlines) {
    const GameObject* target = o.object.get();
    if (!target || !camera.drawsLayer(target->layer())) continue;
    mark = mark % 255 + 1;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    depth.use();
    for (const DrawItem& item : items) {
      if (!isOrUnder(*item.owner, *target)) continue;
      gl::setMat4(depth.uniform("uModelViewProj"), view.viewProj * item.model);
      item.mesh->draw();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    outline.use();
    gl::setMat4(outline.uniform("uViewProj"), view.viewProj);
    glUniform2f(outline.uniform("uViewport"), static_cast<float>(w), static_cast<float>(h));
    glUniform1f(outline.uniform("uWidth"), kOutlineWidth);
    gl::setVec4(outline.uniform("uColour"), o.colour);
    for (const DrawItem& item : items) {
      if (!isOrUnder(*item.owner, *target)) continue;
      gl::setMat4(outline.uniform("uModel"), item.model);
      item.mesh->draw();
    }
    ++stats.outlines;
  }
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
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

void Renderer::Impl::drawCamera(const Camera& camera, int w, int h, RenderStats& stats) {
  const View view = cameraView(camera, h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f);
  clear(camera, view);
  drawShapes(camera, view, stats);
  drawOutlines(camera, view, w, h, stats);
  ++stats.cameras;
}

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Renderer::~Renderer() = default;

void Renderer::render(int width, int height) {
  Impl& r = *impl_;
  stats_ = {};
  r.lastWidth = width;
  r.lastHeight = height;
  r.gather();
  std::vector<Camera*> cameras = Camera::drawOrder(r.engine);
  std::erase_if(cameras, [](const Camera* c) { return c->targetImage != nullptr; });
  r.sun = findSun(r.engine);
  if (r.sun && !cameras.empty()) r.shadowPass(*cameras.front());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* camera : cameras) r.drawCamera(*camera, width, height, stats_);
  r.drawScope(width, height);
  glBindVertexArray(0);
  glUseProgram(0);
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
  if (!stbi_write_png(path.c_str(), r.lastWidth, r.lastHeight, 3, flipped.data(), r.lastWidth * 3)) {
    return fail("cannot write " + path);
  }
  return true;
}

}  // namespace engine
