// Reads .glb files through tinygltf and turns them into ModelAssets. Every index the file gives
// (accessor, buffer view, buffer, node, joint, vertex) is checked before use: a bad file is a
// ModelError, never a read outside the data.
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <limits>
#include <map>

#include "engine/model/model_asset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tinygltf::Model;

// A problem with the file's contents; loadModel adds the file's name.
struct Problem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws the file-local Problem. mesh() catches it to put the mesh and primitive in front, and
// loadModel() finally turns it into a ModelError that carries the file name.
[[noreturn]] void fail(const std::string& text) { throw Problem(text); }

std::string accessorName(int index) { return "accessor " + std::to_string(index); }

// Reads one stored number and widens it to double. The normalized flag only matters for the 8 and
// 16 bit types; floats and 32-bit integers come back as stored.
double componentValue(const unsigned char* p, int type, bool normalized) {
  auto read = [p]<class T>(T) {
    T v;
    // Copied byte by byte because offset and stride come from the file, so p need not be aligned
    // for T.
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return read(float{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? read(std::uint8_t{}) / 255.0 : read(std::uint8_t{});
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      // The signed range has one more negative step than positive: -128 / 127 is about -1.008, so
      // the result is held at -1. The 16-bit case below does the same with -32768.
      return normalized ? std::max(read(std::int8_t{}) / 127.0, -1.0) : read(std::int8_t{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return normalized ? read(std::uint16_t{}) / 65535.0 : read(std::uint16_t{});
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return normalized ? std::max(read(std::int16_t{}) / 32767.0, -1.0) : read(std::int16_t{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return read(std::uint32_t{});
    default:
      return 0.0;
  }
}

// Bytes per component. Zero marks a type this loader does not know, which readElements() turns
// into a failure before it computes any stride or address.
std::size_t componentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return 4;
    default:
      return 0;
  }
}

// `count` elements of `components` values each, from a buffer view, bounds-checked.
void readElements(const Model& m, int viewIndex, std::size_t offset, std::size_t count,
                  int components, int componentType, bool normalized, const std::string& what,
                  double* out) {
  if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= m.bufferViews.size())
    fail(what + ": buffer view " + std::to_string(viewIndex) + " does not exist");
  const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(viewIndex)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size())
    fail(what + ": buffer " + std::to_string(view.buffer) + " does not exist");
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
  const std::size_t size = componentSize(componentType);
  if (size == 0) fail(what + ": unknown component type " + std::to_string(componentType));
  const std::size_t element = size * static_cast<std::size_t>(components);
  // A view without a stride is tightly packed, so the next element starts right after this one.
  // Interleaved data gives its own, larger step.
  const std::size_t stride = view.byteStride > 0 ? view.byteStride : element;
  // The offset is tested first so that the subtraction after it cannot wrap around below zero.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
    fail(what + ": buffer view " + std::to_string(viewIndex) + " runs past its buffer");
  // Has to come before the fit test, where count - 1 would wrap to a huge number. The view and
  // buffer must exist even for an empty read.
  if (count == 0) return;
  const std::size_t limit = view.byteLength;
  // Written with subtraction and division so that a huge count or offset cannot overflow. The last
  // element needs only its own size, not a full stride: with 60 bytes, offset 12, element 12 and
  // stride 24, (60 - 12 - 12) / 24 = 1, so two elements fit, at 12 and 36.
  const bool fits = offset <= limit && element <= limit - offset &&
                    (count - 1) <= (limit - offset - element) / stride;
  if (!fits) fail(what + ": reads past the end of buffer view " + std::to_string(viewIndex));
  const unsigned char* base = data.data() + view.byteOffset + offset;
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < components; ++c) {
      *out++ = componentValue(base + i * stride + static_cast<std::size_t>(c) * size, componentType,
                              normalized);
    }
  }
}

// Elements laid end to end in one flat array. A default-constructed one has count 0, which is how
// readAttribute() reports an attribute that is absent.
struct Values {
  std::vector<double> data;
  int components = 1;
  std::size_t count = 0;
  // Does no bounds check, so callers stay below count and components. With 3 components, at(2, 1)
  // is data[7].
  double at(std::size_t i, int c) const {
    return data[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)];
  }
};

// An accessor's values as doubles (exact for every integer type glTF allows), sparse entries
// applied. `types` are the element types the caller accepts.
Values readAccessor(const Model& m, int index, std::initializer_list<int> types) {
  const std::string what = accessorName(index);
  if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size())
    fail(what + " does not exist");
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  if (std::find(types.begin(), types.end(), a.type) == types.end())
    fail(what + ": unexpected element type " + std::to_string(a.type));
  Values v;
  v.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  v.count = a.count;
  if (v.components <= 0) fail(what + ": unknown element type");
  // No accessor of ours needs more than this; a larger count is a broken file, not a big model.
  if (a.count > (std::size_t{1} << 26)) fail(what + ": too many elements");
  // The zeros are the result themselves where an accessor has no buffer view; sparse entries are
  // then written over them. The count limit above must come first, since this line allocates by a
  // number from the file.
  v.data.assign(a.count * static_cast<std::size_t>(v.components), 0.0);
  if (a.bufferView >= 0) {
    readElements(m, a.bufferView, a.byteOffset, a.count, v.components, a.componentType,
                 a.normalized, what, v.data.data());
  }
  // Sparse data replaces single elements of what was read above, so it has to be applied after the
  // dense values.
  if (a.sparse.isSparse) {
    const auto count = static_cast<std::size_t>(std::max(a.sparse.count, 0));
    // Indices and values sit in two separate views and are read in full first, then paired by
    // position.
    std::vector<double> at(count), values(count * static_cast<std::size_t>(v.components));
    readElements(m, a.sparse.indices.bufferView,
                 static_cast<std::size_t>(std::max(a.sparse.indices.byteOffset, 0)), count, 1,
                 a.sparse.indices.componentType, false, what + " sparse indices", at.data());
    readElements(m, a.sparse.values.bufferView,
                 static_cast<std::size_t>(std::max(a.sparse.values.byteOffset, 0)), count,
                 v.components, a.componentType, a.normalized, what + " sparse values",
                 values.data());
    for (std::size_t i = 0; i < count; ++i) {
      // The index picks an element of this accessor, so it is compared with the accessor's own
      // count before it becomes a write position.
      if (at[i] < 0 || at[i] >= static_cast<double>(a.count))
        fail(what + ": sparse index out of range");
      // Whole elements are replaced: for a VEC3, index 2 overwrites doubles 6 to 8. If an index is
      // repeated, the later entry wins.
      std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(i) * v.components, v.components,
                  v.data.begin() + static_cast<std::ptrdiff_t>(at[i]) * v.components);
    }
  }
  return v;
}

// Optional vertex data. A missing attribute gives an empty Values and is not an error, but one
// that is present must have exactly one entry per vertex, so callers can index it with the same i
// as the positions.
Values readAttribute(const Model& m, const tinygltf::Primitive& p, const std::string& name,
                     std::initializer_list<int> types, std::size_t vertices) {
  auto it = p.attributes.find(name);
  if (it == p.attributes.end()) return {};
  Values v = readAccessor(m, it->second, types);
  if (v.count != vertices)
    fail(name + " has " + std::to_string(v.count) + " entries for " + std::to_string(vertices) +
         " vertices");
  return v;
}

// Triangles from the primitive's indices (or its vertex order), strips and fans unrolled.
std::vector<std::uint32_t> triangles(const Model& m, const tinygltf::Primitive& p,
                                     std::size_t vertices) {
  std::vector<std::uint32_t> order;
  if (p.indices >= 0) {
    const Values v = readAccessor(m, p.indices, {TINYGLTF_TYPE_SCALAR});
    order.reserve(v.count);
    for (double i : v.data) {
      // Checked here once, so that smoothNormals() can use the indices on the positions directly.
      if (i < 0 || i >= static_cast<double>(vertices))
        fail("index " + std::to_string(static_cast<long long>(i)) + " out of range (" +
             std::to_string(vertices) + " vertices)");
      order.push_back(static_cast<std::uint32_t>(i));
    }
  } else {
    for (std::size_t i = 0; i < vertices; ++i) order.push_back(static_cast<std::uint32_t>(i));
  }
  // A negative mode means the file did not set one, and glTF's default is a triangle list.
  const int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    // Drops an unfinished triangle at the end: 8 indices become 6.
    order.resize(order.size() / 3 * 3);
    return order;
  }
  std::vector<std::uint32_t> out;
  // Each index from the third on closes one triangle, so n indices give n - 2, and fewer than
  // three give none.
  for (std::size_t i = 2; i < order.size(); ++i) {
    if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
      // Every second strip triangle runs the other way round, so its last two corners are swapped
      // to keep all faces wound alike. Indices 0 1 2 3 give (0, 1, 2) and then (1, 3, 2).
      const bool odd = i % 2 == 1;
      out.insert(out.end(), {order[i - 2], order[odd ? i : i - 1], order[odd ? i - 1 : i]});
    } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
      // All fan triangles share the first index: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
      out.insert(out.end(), {order[0], order[i - 1], order[i]});
    }
  }
  return out;  // points and lines draw nothing
}

// Makes normals for a primitive that brings none, by summing the face normals at each vertex.
// Positions and indices must already be filled in.
void smoothNormals(ModelPrimitive& p) {
  p.normals.assign(p.positions.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
    const std::uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
    // Left at its natural length, which is twice the triangle's area, so large faces pull a shared
    // vertex's normal more than small ones.
    const Vec3 n = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
    p.normals[a] += n, p.normals[b] += n, p.normals[c] += n;
  }
  // A vertex used by no triangle, or only by ones without area, has a sum near zero that cannot be
  // normalized; it gets kUp instead.
  for (Vec3& n : p.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : kUp;
}

// Builds one ModelAsset from one parsed file. Nodes are numbered first, then the meshes, skins and
// images they use are pulled in on demand and cached by file index, then clips are read and the
// box is measured. It holds the Model by reference, so the Model must outlive it.
class Reader {
 public:
  explicit Reader(const Model& model) : m_(model) {}

  // May be called once per Reader, since the result is moved out at the end. The order matters:
  // skins and clips translate node numbers through remap_, and bounds() needs nodes, meshes and
  // skins complete.
  ModelAsset read(std::string name) {
    asset_.name = std::move(name);
    readNodes();
    // The node list no longer grows at this point, so readNodeParts() can hold a reference into it
    // while meshes and skins are added.
    for (std::size_t i = 0; i < asset_.nodes.size(); ++i) readNodeParts(i);
    // Only meshes hung on a node of the chosen scene are loaded, so a file whose meshes are all
    // outside it ends here too.
    if (asset_.meshes.empty()) fail("no mesh");
    for (std::size_t i = 0; i < m_.animations.size(); ++i) readClip(i);
    bounds();
    return std::move(asset_);
  }

 private:
  // The scene's nodes, depth first, parents before children.
  void readNodes() {
    std::vector<int> roots;
    if (!m_.scenes.empty()) {
      // A missing or out-of-range default scene falls back to the first one.
      const std::size_t scene =
          m_.defaultScene >= 0 && static_cast<std::size_t>(m_.defaultScene) < m_.scenes.size()
              ? static_cast<std::size_t>(m_.defaultScene)
              : 0;
      roots = m_.scenes[scene].nodes;
    } else {
      // Without any scene, the roots are the nodes that no other node names as a child.
      std::vector<bool> child(m_.nodes.size(), false);
      for (const auto& n : m_.nodes) {
        for (int c : n.children) {
          if (c >= 0 && static_cast<std::size_t>(c) < child.size())
            child[static_cast<std::size_t>(c)] = true;
        }
      }
      for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
        if (!child[i]) roots.push_back(static_cast<int>(i));
      }
    }
    // -1 means "not reached". Nodes the walk below never visits keep it, and skin() and readClip()
    // test for it.
    remap_.assign(m_.nodes.size(), -1);
    std::vector<std::pair<int, int>> stack;  // file node, parent in the asset
    // Pushed in reverse because the stack hands back the last entry first; this way the roots are
    // visited in file order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.emplace_back(*it, -1);
    while (!stack.empty()) {
      const auto [index, parent] = stack.back();
      stack.pop_back();
      if (index < 0 || static_cast<std::size_t>(index) >= m_.nodes.size())
        fail("node " + std::to_string(index) + " does not exist");
      int& slot = remap_[static_cast<std::size_t>(index)];
      // Catches both a node with two parents and a cycle. Without it a cycle would keep the walk
      // going forever.
      if (slot >= 0) fail("node " + std::to_string(index) + " appears twice in the scene tree");
      // The node's number is the list's size before it is added. Parents are taken off the stack
      // before their children are pushed, so a parent's number is always the smaller one.
      slot = static_cast<int>(asset_.nodes.size());
      asset_.nodes.push_back(node(m_.nodes[static_cast<std::size_t>(index)], parent));
      const auto& children = m_.nodes[static_cast<std::size_t>(index)].children;
      // Reversed for the same reason as the roots. slot now holds this node's new number, which
      // becomes the children's parent.
      for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(*c, slot);
    }
    for (std::size_t i = 0; i < remap_.size(); ++i) {
      // The inverse of remap_, so that readNodeParts() can get from an asset node back to the
      // file's node.
      if (remap_[i] >= 0) fileNode_.emplace(remap_[i], static_cast<int>(i));
    }
  }

  // Brings both ways of writing a transform into separate translation, rotation and scale, which
  // is the form the animation channels address.
  static ModelNode node(const tinygltf::Node& n, int parent) {
    ModelNode out;
    out.name = n.name;
    out.parent = parent;
    if (n.matrix.size() == 16) {
      Mat4 matrix;
      // glTF and glm both store matrices column by column, so the sixteen numbers are copied
      // straight across.
      for (int i = 0; i < 16; ++i) glm::value_ptr(matrix)[i] = static_cast<float>(n.matrix[i]);
      Vec3 skew;
      Vec4 perspective;
      // Skew and perspective are required by the call but not kept.
      glm::decompose(matrix, out.scale, out.rotation, out.translation, skew, perspective);
    }
    // Separate parts are applied after the matrix, so any that are given replace what was taken
    // from it.
    if (n.translation.size() == 3)
      out.translation = Vec3(n.translation[0], n.translation[1], n.translation[2]);
    // The file orders a quaternion x, y, z, w while the constructor takes w first, so the identity
    // 0, 0, 0, 1 is passed as 1, 0, 0, 0.
    if (n.rotation.size() == 4)
      out.rotation = glm::normalize(
          Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) out.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    return out;
  }

  // The skin is read before the mesh so that the mesh's joint indices can be checked against it
  // straight away.
  void readNodeParts(std::size_t i) {
    const tinygltf::Node& n = m_.nodes[static_cast<std::size_t>(fileNode_.at(static_cast<int>(i)))];
    ModelNode& out = asset_.nodes[i];
    if (n.skin >= 0) out.skin = skin(n.skin);
    if (n.mesh >= 0) {
      out.mesh = mesh(n.mesh);
      if (out.skin >= 0)
        checkJoints(asset_.meshes[static_cast<std::size_t>(out.mesh)],
                    asset_.skins[static_cast<std::size_t>(out.skin)], n.mesh);
    }
  }

  // Returns the asset's number for a skin in the file, reading it on first use only. Callers pass
  // no negative index.
  int skin(int index) {
    if (auto it = skins_.find(index); it != skins_.end()) return it->second;
    const std::string what = "skin " + std::to_string(index);
    if (static_cast<std::size_t>(index) >= m_.skins.size()) fail(what + " does not exist");
    const tinygltf::Skin& s = m_.skins[static_cast<std::size_t>(index)];
    if (s.joints.size() > kMaxJoints)
      fail(what + " has " + std::to_string(s.joints.size()) + " joints (at most " +
           std::to_string(kMaxJoints) + ")");
    ModelSkin out;
    // Joints are stored as asset node numbers. A joint may come later in the tree than the node
    // that uses the skin, which is why the whole tree is numbered before any skin is read.
    for (int j : s.joints) {
      if (j < 0 || static_cast<std::size_t>(j) >= remap_.size() ||
          remap_[static_cast<std::size_t>(j)] < 0)
        fail(what + ": joint node " + std::to_string(j) + " is not in the scene");
      out.joints.push_back(remap_[static_cast<std::size_t>(j)]);
    }
    // Identity is what glTF prescribes when a skin has no inverse bind matrices.
    out.inverseBind.assign(out.joints.size(), Mat4(1.0f));
    if (s.inverseBindMatrices >= 0) {
      const Values v = readAccessor(m_, s.inverseBindMatrices, {TINYGLTF_TYPE_MAT4});
      // Extra matrices are tolerated and ignored; too few would make the loop below read past the
      // values.
      if (v.count < out.joints.size()) fail(what + ": fewer inverse bind matrices than joints");
      for (std::size_t j = 0; j < out.joints.size(); ++j) {
        for (int k = 0; k < 16; ++k)
          glm::value_ptr(out.inverseBind[j])[k] = static_cast<float>(v.at(j, k));
      }
    }
    asset_.skins.push_back(std::move(out));
    return skins_[index] = static_cast<int>(asset_.skins.size() - 1);
  }

  // Run for every node with both a mesh and a skin, not once per mesh: a cached mesh may be shared
  // by nodes whose skins have different numbers of joints. bounds() relies on it when it looks up
  // joint matrices.
  static void checkJoints(const ModelMesh& mesh, const ModelSkin& skin, int meshIndex) {
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      for (const auto& joints : mesh.primitives[p].joints) {
        for (std::uint16_t j : joints) {
          if (j >= skin.joints.size())
            fail("mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p) +
                 ": joint index " + std::to_string(j) + " out of range (skin has " +
                 std::to_string(skin.joints.size()) + " joints)");
        }
      }
    }
  }

  // Nodes that name the same file mesh share one entry in the asset. As with skins, the index is
  // known not to be negative.
  int mesh(int index) {
    if (auto it = meshes_.find(index); it != meshes_.end()) return it->second;
    if (static_cast<std::size_t>(index) >= m_.meshes.size())
      fail("mesh " + std::to_string(index) + " does not exist");
    const tinygltf::Mesh& mesh = m_.meshes[static_cast<std::size_t>(index)];
    ModelMesh out;
    out.name = mesh.name;
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      try {
        out.primitives.push_back(primitive(mesh.primitives[p]));
      } catch (const Problem& e) {
        // Adds the place to the inner message, giving for example "mesh 2 primitive 0: accessor 5
        // does not exist".
        fail("mesh " + std::to_string(index) + " primitive " + std::to_string(p) + ": " + e.what());
      }
    }
    asset_.meshes.push_back(std::move(out));
    return meshes_[index] = static_cast<int>(asset_.meshes.size() - 1);
  }

  // The position count n sets the length of everything else: indices must stay below it, and each
  // optional attribute must match it or be absent.
  ModelPrimitive primitive(const tinygltf::Primitive& p) {
    auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) fail("no POSITION");
    const Values positions = readAccessor(m_, position->second, {TINYGLTF_TYPE_VEC3});
    const std::size_t n = positions.count;
    ModelPrimitive out;
    out.positions.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      out.positions.emplace_back(positions.at(i, 0), positions.at(i, 1), positions.at(i, 2));
    // Comes before the normals because smoothNormals() walks these triangles.
    out.indices = triangles(m_, p, n);

    const Values normals = readAttribute(m_, p, "NORMAL", {TINYGLTF_TYPE_VEC3}, n);
    for (std::size_t i = 0; i < normals.count; ++i)
      out.normals.emplace_back(normals.at(i, 0), normals.at(i, 1), normals.at(i, 2));
    if (out.normals.empty()) smoothNormals(out);

    const Values colours =
        readAttribute(m_, p, "COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, n);
    // White and opaque is the starting value, so a primitive without colours is unchanged by them
    // and a three-component colour keeps alpha 1.
    out.colours.assign(n, Vec4(1.0f));
    for (std::size_t i = 0; i < colours.count; ++i) {
      for (int c = 0; c < colours.components; ++c)
        out.colours[i][c] = static_cast<float>(colours.at(i, c));
    }

    const Values joints = readAttribute(m_, p, "JOINTS_0", {TINYGLTF_TYPE_VEC4}, n);
    const Values weights = readAttribute(m_, p, "WEIGHTS_0", {TINYGLTF_TYPE_VEC4}, n);
    // Joints are of no use without weights and the other way round; with only one of the two, both
    // lists stay empty.
    if (joints.count > 0 && weights.count > 0) {
      for (std::size_t i = 0; i < n; ++i) {
        std::array<std::uint16_t, 4> j{};
        for (int c = 0; c < 4; ++c) {
          const double v = joints.at(i, c);
          // Clamped so that the cast fits 16 bits. Whether the joint exists is decided later by
          // checkJoints(), once the skin is known.
          j[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
        }
        out.joints.push_back(j);
        out.weights.emplace_back(weights.at(i, 0), weights.at(i, 1), weights.at(i, 2),
                                 weights.at(i, 3));
      }
    }
    material(p.material, p, n, out);
    return out;
  }

  // Fills in base colour, texture and texture coordinates. Each early return leaves the remaining
  // fields at their defaults, so a colour without a texture is a normal result.
  void material(int index, const tinygltf::Primitive& p, std::size_t n, ModelPrimitive& out) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= m_.materials.size())
      fail("material " + std::to_string(index) + " does not exist");
    const auto& pbr = m_.materials[static_cast<std::size_t>(index)].pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      out.baseColour = Vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                            pbr.baseColorFactor[3]);
    const int texture = pbr.baseColorTexture.index;
    if (texture < 0) return;
    if (static_cast<std::size_t>(texture) >= m_.textures.size())
      fail("texture " + std::to_string(texture) + " does not exist");
    const int source = m_.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0) return;
    // The material chooses the coordinate set: texCoord 1 reads TEXCOORD_1.
    const Values uv =
        readAttribute(m_, p, "TEXCOORD_" + std::to_string(pbr.baseColorTexture.texCoord),
                      {TINYGLTF_TYPE_VEC2}, n);
    if (uv.count == 0) return;  // nothing to place the texture by
    for (std::size_t i = 0; i < uv.count; ++i) out.texcoords.emplace_back(uv.at(i, 0), uv.at(i, 1));
    // Done last, so an image is only converted when there are coordinates to use it with.
    out.texture = image(source);
  }

  // Converts an image to 8-bit RGBA once and returns its number in the asset; later materials
  // using the same image get the cached number.
  int image(int index) {
    if (auto it = images_.find(index); it != images_.end()) return it->second;
    const std::string what = "image " + std::to_string(index);
    if (static_cast<std::size_t>(index) >= m_.images.size()) fail(what + " does not exist");
    const tinygltf::Image& image = m_.images[static_cast<std::size_t>(index)];
    const int channels = image.component;
    const std::size_t bytes = image.bits == 16 ? 2 : 1;
    // Negative sizes count as zero and are then refused by the check below.
    const std::size_t pixels = static_cast<std::size_t>(std::max(image.width, 0)) *
                               static_cast<std::size_t>(std::max(image.height, 0));
    // The last condition compares the bytes present with the bytes the size and format call for,
    // which keeps the loop below inside the data.
    if (pixels == 0 || channels < 1 || channels > 4 || (image.bits != 8 && image.bits != 16) ||
        image.image.size() < pixels * static_cast<std::size_t>(channels) * bytes)
      fail(what + " could not be read");
    // Every byte starts at 255, so images without an alpha channel come out opaque.
    ModelTexture out{image.width, image.height, std::vector<std::uint8_t>(pixels * 4, 255)};
    for (std::size_t i = 0; i < pixels; ++i) {
      for (int c = 0; c < channels; ++c) {
        // 16-bit channels keep their high byte (little-endian samples).
        const std::size_t at =
            (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * bytes +
            (bytes - 1);
        // For 16-bit RGB, the green of pixel 1 is at (1 * 3 + 1) * 2 + 1 = 9, the upper byte of
        // the sample at 8 and 9.
        const std::uint8_t v = image.image[at];
        if (channels <= 2 && c == 0) {
          out.rgba[i * 4] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = v;  // grey
        } else {
          // With two channels the second one is alpha and goes to slot 3; with three or four, each
          // channel keeps its own place.
          out.rgba[i * 4 + static_cast<std::size_t>(channels <= 2 ? 3 : c)] = v;
        }
      }
    }
    asset_.textures.push_back(std::move(out));
    return images_[index] = static_cast<int>(asset_.textures.size() - 1);
  }

  void readClip(std::size_t index) {
    const tinygltf::Animation& a = m_.animations[index];
    ModelClip clip;
    // An unnamed animation is called by its position in the file, such as "Animation0".
    clip.name = a.name.empty() ? "Animation" + std::to_string(index) : a.name;
    const std::string what = "animation \"" + clip.name + "\"";
    for (const tinygltf::AnimationChannel& c : a.channels) {
      ModelChannel channel;
      if (c.target_path == "translation")
        channel.path = ChannelPath::Translation;
      else if (c.target_path == "rotation")
        channel.path = ChannelPath::Rotation;
      else if (c.target_path == "scale")
        channel.path = ChannelPath::Scale;
      else
        continue;  // morph weights: not drawn
      if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= remap_.size())
        fail(what + ": node " + std::to_string(c.target_node) + " does not exist");
      // Channels speak of asset nodes, so the file's number is translated. The range check above
      // must come first.
      channel.node = remap_[static_cast<std::size_t>(c.target_node)];
      if (channel.node < 0) continue;  // a node outside the scene
      if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= a.samplers.size())
        fail(what + ": sampler " + std::to_string(c.sampler) + " does not exist");
      sample(a.samplers[static_cast<std::size_t>(c.sampler)], what, channel);
      // sample() refuses falling key times, so the last key is the channel's latest, and the clip
      // lasts as long as its longest channel.
      if (!channel.times.empty())
        clip.length = std::max(clip.length, static_cast<double>(channel.times.back()));
      clip.channels.push_back(std::move(channel));
    }
    for (const ModelChannel& c : clip.channels) asset_.animatedNodes.push_back(c.node);
    asset_.clips.push_back(std::move(clip));
    // The list covers all clips and is kept sorted without repeats after each one: 1, 3 joined by
    // 3, 0 becomes 0, 1, 3.
    std::sort(asset_.animatedNodes.begin(), asset_.animatedNodes.end());
    asset_.animatedNodes.erase(
        std::unique(asset_.animatedNodes.begin(), asset_.animatedNodes.end()),
        asset_.animatedNodes.end());
  }

  // Fills in key times, values and interpolation. out.path must be set beforehand, since it
  // decides whether four or three components are expected.
  void sample(const tinygltf::AnimationSampler& s, const std::string& what, ModelChannel& out) {
    const Values times = readAccessor(m_, s.input, {TINYGLTF_TYPE_SCALAR});
    const bool rotation = out.path == ChannelPath::Rotation;
    const Values values =
        readAccessor(m_, s.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3});
    // Cubic splines carry in-tangent, value, out-tangent for each key: the values are kept and
    // blended linearly.
    const bool cubic = s.interpolation == "CUBICSPLINE";
    // Anything but STEP is blended linearly, cubic splines included.
    out.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
    const std::size_t per = cubic ? 3 : 1;
    // Four keys need 4 values, or 12 for a cubic spline. The exact match is what lets the loop
    // index values without a further check.
    if (values.count != times.count * per)
      fail(what + ": " + std::to_string(times.count) + " key times for " +
           std::to_string(values.count) + " values");
    for (std::size_t i = 0; i < times.count; ++i) {
      const auto t = static_cast<float>(times.at(i, 0));
      // Equal neighbouring times are accepted; only a step backwards, or a time that is not
      // finite, is refused.
      if (!std::isfinite(t) || (!out.times.empty() && t < out.times.back()))
        fail(what + ": key times do not rise");
      out.times.push_back(t);
      // For a cubic spline this skips the in-tangent: key 2 takes value 2 * 3 + 1 = 7.
      const std::size_t k = i * per + (cubic ? 1 : 0);
      // The fourth component is only read for rotations, because a VEC3 has none and at() would
      // run into the next element.
      Vec4 v{static_cast<float>(values.at(k, 0)), static_cast<float>(values.at(k, 1)),
             static_cast<float>(values.at(k, 2)),
             rotation ? static_cast<float>(values.at(k, 3)) : 0.0f};
      // A quaternion of almost no length has no direction to normalize to and is left as it is.
      if (rotation && glm::length(v) > 1e-12f) v = glm::normalize(v);
      out.values.push_back(v);
    }
  }

  // The rest pose's box: skinned vertices placed by their joints, the rest by their node.
  void bounds() {
    const std::vector<Mat4> rest = asset_.restMatrices();
    // The box starts inside out, so the first vertex sets both corners.
    Vec3 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
    for (std::size_t i = 0; i < asset_.nodes.size(); ++i) {
      const ModelNode& node = asset_.nodes[i];
      if (node.mesh < 0) continue;
      std::vector<Mat4> joints;
      if (node.skin >= 0) {
        const ModelSkin& skin = asset_.skins[static_cast<std::size_t>(node.skin)];
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
          joints.push_back(rest[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j]);
      }
      for (const ModelPrimitive& p :
           asset_.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
        for (std::size_t v = 0; v < p.positions.size(); ++v) {
          Mat4 frame = rest[i];
          if (!joints.empty() && p.skinned()) {
            // Replaces the node's own matrix rather than adding to it. It starts at zero because
            // the four weighted joint matrices are summed into it.
            frame = Mat4(0.0f);
            for (int k = 0; k < 4; ++k)
              frame += p.weights[v][k] * joints[p.joints[v][static_cast<std::size_t>(k)]];
          }
          const Vec3 world = Vec3(frame * Vec4(p.positions[v], 1.0f));
          low = glm::min(low, world);
          high = glm::max(high, world);
        }
      }
    }
    // Still inside out means no vertex was seen, so the box becomes a point at the origin.
    if (low.x > high.x) low = high = Vec3(0.0f);
    asset_.boundsMin = low;
    asset_.boundsMax = high;
  }

  const Model& m_;
  ModelAsset asset_;
  std::vector<int> remap_;                      // file node -> asset node, -1 outside the scene
  std::map<int, int> fileNode_;                 // asset node -> file node
  std::map<int, int> meshes_, skins_, images_;  // file index -> asset index
};

}  // namespace

// Every failure found here leaves as a ModelError naming the file without its folders. The asset
// is shared as const, so holders cannot change it through this pointer.
std::shared_ptr<const ModelAsset> loadModel(const std::string& path) {
  const std::string file = fs::path(path).filename().string();
  // With an error code the file test reports trouble as false and does not throw, so an
  // unreachable path is also "no such file".
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw ModelError(file, "no such file");
  tinygltf::TinyGLTF gltf;
  Model model;
  std::string error, warning;
  if (!gltf.LoadBinaryFromFile(&model, &error, &warning, path)) {
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    throw ModelError(file,
                     "not a readable glTF binary" + (error.empty() ? "" : " (" + error + ")"));
  }
  try {
    // The model outlives the Reader, which only exists for this statement. The asset is named
    // after the file without its extension: "models/crate.glb" gives "crate".
    return std::make_shared<const ModelAsset>(Reader(model).read(fs::path(path).stem().string()));
  } catch (const Problem& e) {
    throw ModelError(file, e.what());
  }
}

}  // namespace engine
