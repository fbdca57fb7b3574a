/*
 * Turns loaded model assets into GL buffers and textures, and each frame into posed pieces ready
 * to draw. A frame runs beginFrame, then gather for each object, which uploads its asset on first
 * sight, works out the joint matrices and hands every piece to the caller's callback, and then
 * endFrame. The caller draws a piece alone, after bind, or in instanced runs, after
 * uploadInstances. Pieces and joint sets live in deques that the next beginFrame clears, so
 * pointers to them last one frame. GL calls run throughout, destructors included, so a context
 * must be current.
 */
#include "engine/render/gl/mesh_models.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/lit_frame.h"
#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

// Layout of the vertex buffer. The GpuPrimitive constructor gives GL the offsets of these fields,
// so a field added or retyped here needs its attribute call changed as well.
struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f};
  Vec4 colour{1.0f};
  Vec2 texcoord{0.0f};
  std::uint16_t joints[4] = {0, 0, 0, 0};
  Vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};  // a rigid vertex follows joint 0, the identity
};

// Length of the longest of the three axis columns. With scales of 1, 2 and 3 it gives 3, so a
// sphere's radius times this still encloses an unevenly scaled mesh.
float largestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// A mesh with fewer triangles for the distance, by vertex clustering: the vertices are gathered
// into a grid of cells over the mesh's box, each cell's first vertex stands for all of it, and
// triangles that fold to a line or a point are dropped. A skinned mesh's vertices gather only
// with those that follow the same heaviest joint, so a leg never folds into the body it swings
// past. Indices into the same vertices; empty when the mesh is small or would barely shrink from
// `finer`, the index count of the detail before.
constexpr std::size_t kCoarseFromTriangles = 200;
// Grid cells along the box's longest side, for each coarser detail in turn. Animals keep finer
// cells: their markings tell a species apart through the scope.
constexpr std::array<float, GpuPrimitive::kDetails - 1> kCoarseCells{6.0f, 3.0f};
// On a box 2.4 long these cells are 0.2 and 0.3 wide, against 0.4 and 0.8 for a rigid mesh.
constexpr std::array<float, GpuPrimitive::kDetails - 1> kCoarseSkinnedCells{12.0f, 8.0f};

// Index, 0 to 3, of the largest weight. The comparison is strict, so a tie goes to the earlier
// slot and four zeros give 0.
int heaviest(Vec4 weights) {
  int best = 0;
  for (int k = 1; k < 4; ++k) best = weights[k] > weights[best] ? k : best;
  return best;
}

// The box has to be that of p.positions, since cells are counted from its low corner.
std::vector<std::uint32_t> coarseIndices(const ModelPrimitive& p, Vec3 low, Vec3 high, float cells,
                                         std::size_t finer) {
  if (p.indices.size() < 3 * kCoarseFromTriangles) return {};
  // Joints and weights must match the positions one for one; otherwise the vertices gather by
  // place alone, with 0 in the joint's part of the key.
  const bool skinned = p.joints.size() == p.positions.size() && p.weights.size() == p.joints.size();
  const Vec3 size = high - low;
  const float cell = std::max({size.x, size.y, size.z}) / cells;
  // A mesh whose vertices all share one point has no cell size to divide by.
  if (cell <= 0.0f) return {};
  std::unordered_map<std::uint64_t, std::uint32_t> standIn;
  std::vector<std::uint32_t> stands(p.positions.size());
  for (std::size_t i = 0; i < p.positions.size(); ++i) {
    // Rounding may put a vertex a hair below the low corner, and converting a negative float to
    // unsigned is undefined, hence the max. A vertex on the high face gets the cell count itself,
    // 6 for six cells.
    const glm::uvec3 c = glm::uvec3(glm::max((p.positions[i] - low) / cell, Vec3(0.0f)));
    const std::uint64_t joint =
        skinned ? p.joints[i][static_cast<std::size_t>(heaviest(p.weights[i]))] : 0u;
    // Sixteen bits each for x, y, z and the joint. The cell coordinates stay at 12 or below, so
    // they can't spill into each other.
    const std::uint64_t key = (std::uint64_t{c.x} << 48) | (std::uint64_t{c.y} << 32) |
                              (std::uint64_t{c.z} << 16) | joint;
    // try_emplace leaves an existing entry alone, so the first vertex of a cell keeps standing for
    // it: if vertices 4 and 9 share a cell, both map to 4.
    stands[i] = standIn.try_emplace(key, static_cast<std::uint32_t>(i)).first->second;
  }
  std::vector<std::uint32_t> out;
  for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
    const std::uint32_t a = stands[p.indices[t]], b = stands[p.indices[t + 1]],
                        c = stands[p.indices[t + 2]];
    if (a != b && b != c && a != c) out.insert(out.end(), {a, b, c});
  }
  // A detail must have at most two thirds of the finer one's indices: against 900, a list of 600
  // is kept and one of 603 is not.
  if (out.size() * 3 > finer * 2) return {};  // not worth another detail
  return out;
}

}  // namespace

// Both stages get the same defines, so a switch such as SKINNED holds on either side of the
// program.
Program makeProgram(const char* vertex, const char* fragment, const std::string& defines) {
  return Program(shaders::withPrelude(vertex, shaders::kVertexPrelude, defines).c_str(),
                 shaders::withPrelude(fragment, shaders::kFragmentPrelude, defines).c_str());
}

Program makeLitProgram(const std::string& defines) {
  return makeProgram(withLitCommon(shaders::kLitVertex).c_str(),
                     withLitCommon(shaders::kLitFragment).c_str(), defines);
}

// Normals and colours are read for every position, so they must be as long as the positions, and
// the weights as long as the joints. Missing texcoords or joints leave the Vertex defaults.
GpuPrimitive::GpuPrimitive(const ModelPrimitive& p) {
  std::vector<Vertex> vertices(p.positions.size());
  // The box starts inside out, so the first vertex sets both corners. With no vertices it stays
  // so, which is why the centre and radius are then left at zero.
  Vec3 low{1e30f}, high{-1e30f};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    v.position = p.positions[i];
    v.normal = p.normals[i];
    v.colour = p.colours[i];
    if (i < p.texcoords.size()) v.texcoord = p.texcoords[i];
    if (i < p.joints.size()) {
      std::copy(p.joints[i].begin(), p.joints[i].end(), v.joints);
      v.weights = p.weights[i];
    }
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // Half the diagonal reaches the box's corners, so the sphere holds every vertex: a box of 2 by 2
  // by 1 has a diagonal of 3 and a radius of 1.5.
  if (!vertices.empty()) {
    centre = (low + high) * 0.5f;
    radius = glm::length(high - low) * 0.5f;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  // Each detail's indices after the finer one's in the same buffer.
  std::vector<std::uint32_t> indices = p.indices;
  // Level 0 is added even for an empty mesh, as detail() needs at least one entry to clamp to.
  details_.push_back({0, static_cast<GLsizei>(indices.size())});
  for (const float cells : p.skinned() ? kCoarseSkinnedCells : kCoarseCells) {
    if (vertices.empty()) break;
    const std::vector<std::uint32_t> coarse =
        coarseIndices(p, low, high, cells, static_cast<std::size_t>(details_.back().count));
    // Skipped, not ended, because larger cells may still pass. From 900 indices, a first try of
    // 700 is dropped and a second of 500 becomes level 1.
    if (coarse.empty()) continue;
    details_.push_back({indices.size(), static_cast<GLsizei>(coarse.size())});
    indices.insert(indices.end(), coarse.begin(), coarse.end());
  }
  // The element buffer binding is part of the vertex array's state, so this must happen while vao_
  // is bound; drawing then needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // GL reads the pointer as an offset into the buffer bound to GL_ARRAY_BUFFER at this moment,
  // which is still the vertex buffer.
  auto attribute = [](GLuint at, GLint size, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, size, type, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
  attribute(2, 3, GL_FLOAT, offsetof(Vertex, normal));  // the outline grows along the normal
  attribute(3, 4, GL_FLOAT, offsetof(Vertex, colour));
  // These pass through the float form of the call without normalising, so joint 5 reaches the
  // shader as 5.0.
  attribute(4, 4, GL_UNSIGNED_SHORT, offsetof(Vertex, joints));
  attribute(5, 4, GL_FLOAT, offsetof(Vertex, weights));
  attribute(6, 2, GL_FLOAT, offsetof(Vertex, texcoord));
  // Unbound so that a later element buffer binding doesn't replace this one's.
  glBindVertexArray(0);
}

GpuPrimitive::~GpuPrimitive() {
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vao_);
}

// Out-of-range levels clamp: with two details, level 2 gives level 1 and level -1 gives level 0.
const GpuPrimitive::Detail& GpuPrimitive::detail(int level) const {
  return details_[static_cast<std::size_t>(std::clamp(level, 0, details() - 1))];
}

// Draws with whatever program is in use and leaves the vertex array bound.
void GpuPrimitive::draw(int level) const {
  const Detail& d = detail(level);
  if (d.count == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(d.first * sizeof(std::uint32_t)));
}

void GpuPrimitive::drawInstanced(GLuint instances, std::size_t first, std::size_t count,
                                 int level) const {
  const Detail& d = detail(level);
  if (d.count == 0 || count == 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The run's start is built into the attribute pointers, so they are set anew at each call.
  const std::size_t base = first * sizeof(ModelInstance);
  auto perInstance = [base](GLuint at, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, sizeof(ModelInstance),
                          reinterpret_cast<const void*>(base + offset));
    // A divisor of 1 moves the attribute on once per copy instead of once per vertex.
    glVertexAttribDivisor(at, 1);
  };
  // A matrix attribute takes one location per column: 7 to 10 for the model matrix, 11 to 13 for
  // the normals, and 14 is left for the colour.
  for (GLuint column = 0; column < 4; ++column)
    perInstance(7 + column, 4, offsetof(ModelInstance, model) + column * sizeof(Vec4));
  for (GLuint column = 0; column < 3; ++column)
    perInstance(11 + column, 3, offsetof(ModelInstance, normals) + column * sizeof(Vec3));
  perInstance(14, 4, offsetof(ModelInstance, colour));
  glDrawElementsInstanced(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(d.first * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(count));
  // Off again, so the primitive's other programs see a VAO without a buffer they do not feed.
  for (GLuint at = 7; at <= 14; ++at) glDisableVertexAttribArray(at);
}

// SKINNED programs take their joints from bind, INSTANCED ones their matrices and colour from the
// attributes drawInstanced sets.
MeshModels::MeshModels()
    : lit(makeLitProgram("SKINNED")),
      litTextured(makeLitProgram("SKINNED TEXTURED")),
      depth(makeProgram(shaders::kDepthVertex, shaders::kDepthFragment, "SKINNED")),
      outline(makeProgram(shaders::kOutlineVertex, shaders::kFlatFragment, "SKINNED")),
      encodedDepthNormals(
          makeProgram(shaders::kEncodedDepthVertex, shaders::kEncodedDepthFragment, "SKINNED")),
      encodedDepth(makeProgram(shaders::kEncodedDepthOnlyVertex, shaders::kEncodedDepthOnlyFragment,
                               "SKINNED")),
      litInstanced(makeLitProgram("INSTANCED")),
      litTexturedInstanced(makeLitProgram("INSTANCED TEXTURED")),
      depthInstanced(makeProgram(shaders::kDepthVertex, shaders::kDepthFragment, "INSTANCED")) {
  glGenBuffers(1, &instanceBuffer_);
}

MeshModels::~MeshModels() { glDeleteBuffers(1, &instanceBuffer_); }

// Replaces the whole buffer, so runs given to drawInstances afterwards count from the start of
// this list.
void MeshModels::uploadInstances(const std::vector<ModelInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A new store each pass: the software renderer need not wait for draws still reading the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ModelInstance)),
               instances.data(), GL_STREAM_DRAW);
}

void MeshModels::drawInstances(const GpuPrimitive& primitive, std::size_t first, std::size_t count,
                               int detail) const {
  primitive.drawInstanced(instanceBuffer_, first, count, detail);
}

// Textures are bare GL names and need deleting here; the primitives free their own buffers.
MeshModels::Uploaded::~Uploaded() {
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

// Meshes, primitives and textures are stored in the asset's order, so the asset's own indices work
// on the uploaded lists too.
MeshModels::Uploaded& MeshModels::upload(const std::shared_ptr<const ModelAsset>& asset) {
  // Looking up an unknown asset inserts an empty pointer, which marks it as still to be uploaded.
  auto& slot = uploaded_[asset.get()];
  if (slot) return *slot;
  slot = std::make_unique<Uploaded>();
  slot->asset = asset;
  for (const ModelMesh& mesh : asset->meshes) {
    auto& primitives = slot->meshes.emplace_back();
    for (const ModelPrimitive& p : mesh.primitives)
      primitives.push_back(std::make_unique<GpuPrimitive>(p));
  }
  // How far skinned vertices lie from their heaviest joint: the joints' box grown by this bounds
  // the posed mesh whatever the clip does.
  const std::vector<Mat4> rest = asset->restMatrices();
  for (const ModelNode& node : asset->nodes) {
    // Reach only concerns meshes hung on a skin. Where several nodes share a mesh, the max below
    // keeps the largest.
    if (node.mesh < 0 || node.skin < 0) continue;
    const ModelSkin& skin = asset->skins[static_cast<std::size_t>(node.skin)];
    const auto& mesh = asset->meshes[static_cast<std::size_t>(node.mesh)];
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      const ModelPrimitive& source = mesh.primitives[p];
      GpuPrimitive& gpu = *slot->meshes[static_cast<std::size_t>(node.mesh)][p];
      for (std::size_t v = 0; v < source.joints.size(); ++v) {
        // Sums the four joints' rest matrices by weight, which puts the vertex where the rest pose
        // has it, relative to the model's root.
        Mat4 frame(0.0f);
        for (int k = 0; k < 4; ++k) {
          const auto j = source.joints[v][static_cast<std::size_t>(k)];
          frame += source.weights[v][k] * rest[static_cast<std::size_t>(skin.joints[j])] *
                   skin.inverseBind[j];
        }
        const auto main = source.joints[v][static_cast<std::size_t>(heaviest(source.weights[v]))];
        const Vec3 at = Vec3(frame * Vec4(source.positions[v], 1.0f));
        gpu.reach =
            std::max(gpu.reach,
                     glm::distance(at, Vec3(rest[static_cast<std::size_t>(skin.joints[main])][3])));
      }
    }
  }
  for (const ModelTexture& t : asset->textures) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding. The setting is not put back, so later uploads find it at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the mipmaps generated above; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    slot->textures.push_back(id);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return *slot;
}

void MeshModels::beginFrame() {
  pieces_.clear();
  jointSets_.clear();
  for (auto& [asset, uploaded] : uploaded_) uploaded->seen = false;
}

// Has to follow the frame's last gather, as anything not yet marked seen is freed here, GL objects
// included. An asset that returns later is uploaded again.
void MeshModels::endFrame() {
  std::erase_if(uploaded_, [](const auto& entry) { return !entry.second->seen; });
}

// model.nodes must run parallel to the asset's nodes, one object for each; a model with no asset
// or another count adds nothing.
void MeshModels::gather(const GameObject& root, const MeshModel& model, const AddPiece& add) {
  if (!model.asset || model.nodes.size() != model.asset->nodes.size()) return;
  const ModelAsset& asset = *model.asset;
  Uploaded& gpu = upload(model.asset);
  // Marked before any node is tested, so a model whose nodes are all inactive still keeps its
  // upload.
  gpu.seen = true;
  const Mat4 rootWorld = root.transform().localToWorld();
  const Mat4 toRoot = glm::inverse(rootWorld);
  // One slot per skin, filled when the first visible primitive needs it, so primitives sharing a
  // skin share one joint set.
  std::vector<const std::vector<glm::mat4x3>*> skinSets(asset.skins.size(), nullptr);
  std::vector<std::pair<Vec3, float>> skinSpheres(asset.skins.size());
  std::vector<Mat4> rest;
  auto skinned = [&](std::size_t s) {
    if (skinSets[s]) return;
    const ModelSkin& skin = asset.skins[s];
    // Growing a deque at its end doesn't move its elements, so sets that earlier pieces point to
    // stay where they are.
    auto& set = jointSets_.emplace_back(skin.joints.size());
    Vec3 low{1e30f}, high{-1e30f};
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      const auto node = static_cast<std::size_t>(skin.joints[j]);
      Mat4 world;
      if (const GameObject* joint = model.nodes[node].get()) {
        world = joint->transform().localToWorld();
      } else {  // a joint object destroyed by the game: its rest place
        if (rest.empty()) rest = asset.restMatrices();
        world = rootWorld * rest[node];
      }
      // Read from the right: from bind pose to the joint's space, out to the world in the present
      // pose, then back to the root's space. The piece is drawn with rootWorld, which undoes that
      // last step.
      set[j] = glm::mat4x3(toRoot * world * skin.inverseBind[j]);
      low = glm::min(low, Vec3(world[3]));
      high = glm::max(high, Vec3(world[3]));
    }
    // With no joints the box would stay inside out, so it shrinks to the root's position.
    if (skin.joints.empty()) low = high = Vec3(rootWorld[3]);
    skinSets[s] = &set;
    skinSpheres[s] = {(low + high) * 0.5f, glm::length(high - low) * 0.5f};
  };
  const float rootScale = largestScale(rootWorld);
  for (std::size_t i = 0; i < asset.nodes.size(); ++i) {
    const ModelNode& node = asset.nodes[i];
    const GameObject* object = model.nodes[i].get();
    // A node whose object was destroyed or switched off draws nothing, though its skin's joints
    // may be fine.
    if (node.mesh < 0 || !object || !object->activeInHierarchy()) continue;
    const auto& sources = asset.meshes[static_cast<std::size_t>(node.mesh)].primitives;
    for (std::size_t p = 0; p < sources.size(); ++p) {
      const ModelPrimitive& source = sources[p];
      const GpuPrimitive& primitive = *gpu.meshes[static_cast<std::size_t>(node.mesh)][p];
      ModelPiece piece{
          &primitive, &rigid_,
          source.texture >= 0 ? gpu.textures[static_cast<std::size_t>(source.texture)] : 0};
      // A primitive without joint data is drawn rigid even on a node that has a skin.
      if (node.skin >= 0 && source.skinned()) {
        const auto s = static_cast<std::size_t>(node.skin);
        skinned(s);
        piece.joints = skinSets[s];
        piece.skinned = true;
        // Stored before the callback runs, so the callback may keep the piece's address until the
        // next beginFrame.
        pieces_.push_back(piece);
        // The joints' sphere is already in world units, while reach is in the model's own: a
        // sphere of 1, a reach of 0.2 and a root scaled by 2 give a radius of 1.4.
        add(pieces_.back(), rootWorld, source.baseColour, skinSpheres[s].first,
            skinSpheres[s].second + primitive.reach * rootScale);
      } else {
        const Mat4 frame = object->transform().localToWorld();
        pieces_.push_back(piece);
        add(pieces_.back(), frame, source.baseColour, Vec3(frame * Vec4(primitive.centre, 1.0f)),
            primitive.radius * largestScale(frame));
      }
    }
  }
}

void MeshModels::bind(const Program& program, const ModelPiece& piece) const {
  // Sends the whole joint list, four columns of three for each joint; a rigid piece sends its one
  // identity.
  glUniformMatrix4x3fv(program.uniform("uJoints"), static_cast<GLsizei>(piece.joints->size()),
                       GL_FALSE, &(*piece.joints)[0][0][0]);
  if (piece.texture == 0) return;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, piece.texture);
  glUniform1i(program.uniform("uBaseTexture"), 1);
  // Unit 0 is made active again, so a later bind that names no unit doesn't replace the base
  // texture.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
