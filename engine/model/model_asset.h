// ModelAsset: a glTF model as read from its file, immutable and shared by every object that shows
// it. Node indices run parents before children (the file's scene, walked depth first), so a
// node's parent index is always smaller than its own.
//
//   std::shared_ptr<const engine::ModelAsset> deer = engine::loadModel("content/models/deer.glb");
//   engine::instantiateModel(object, deer);   // mesh_model.h
//
// A file that cannot be used throws ModelError "<file>: <problem>", e.g.
// "deer.glb: mesh 0 primitive 0: joint index 9 out of range (skin has 4 joints)".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ModelError : public std::runtime_error {
 public:
  ModelError(std::string_view file, std::string_view problem)
      : std::runtime_error(std::string(file) + ": " + std::string(problem)) {}
};

// The drawer's uniform array holds this many joint matrices; larger skins are refused on load.
inline constexpr std::size_t kMaxJoints = 64;

struct ModelNode {
  std::string name;
  int parent = -1;  // -1 for a root of the scene
  Vec3 translation{0.0f};
  Quat rotation = kIdentity;
  Vec3 scale{1.0f};
  int mesh = -1;  // into ModelAsset::meshes
  int skin = -1;  // into ModelAsset::skins; a skinned mesh ignores its node's transform

  Mat4 localMatrix() const;
};

struct ModelTexture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top down, 4 bytes a pixel
};

// One draw's worth of a mesh. Every per-vertex list is either empty or one entry a vertex.
struct ModelPrimitive {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // made flat from the triangles when the file has none
  std::vector<Vec4> colours;  // COLOR_0, white when the file has none
  std::vector<Vec2> texcoords;
  std::vector<std::uint32_t> indices;                // triangles
  std::vector<std::array<std::uint16_t, 4>> joints;  // JOINTS_0: into the node's skin
  std::vector<Vec4> weights;                         // WEIGHTS_0
  Vec4 baseColour{1.0f};
  int texture = -1;  // into ModelAsset::textures

  bool skinned() const { return !joints.empty(); }
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
  std::vector<int> joints;        // node indices, in the order JOINTS_0 counts them
  std::vector<Mat4> inverseBind;  // one a joint (identity when the file gives none)
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

struct ModelChannel {
  int node = 0;
  ChannelPath path = ChannelPath::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // rising
  std::vector<Vec4> values;  // xyz for translation and scale; a quaternion as xyzw
};

struct ModelClip {
  std::string name;
  double length = 0.0;  // the largest key time
  std::vector<ModelChannel> channels;
};

struct ModelAsset {
  std::string name;  // the file's stem
  std::vector<ModelNode> nodes;
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<ModelTexture> textures;
  std::vector<ModelClip> clips;
  std::vector<int> animatedNodes;  // nodes some clip moves, rising
  Vec3 boundsMin{0.0f};            // the rest pose, in the model's own space
  Vec3 boundsMax{0.0f};

  const ModelClip* findClip(std::string_view clipName) const;
  int findNode(std::string_view nodeName) const;  // -1 when there is none
  // Each node's rest matrix relative to the model's root.
  std::vector<Mat4> restMatrices() const;
};

// Reads a glTF 2.0 binary (.glb). Throws ModelError naming the file (its file name, not the whole
// path) on anything it cannot use; never reads outside the file's buffers.
std::shared_ptr<const ModelAsset> loadModel(const std::string& path);

}  // namespace engine
