// Small glTF files written with tinygltf's writer, for the model tests and benchmarks: a
// two-bone skinned bar with clips, and a static box coloured by vertex colours.
#pragma once

#include <tiny_gltf.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wildscope::testing {

class GltfBuilder {
 public:
  GltfBuilder() {
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
  }

  // One accessor over a fresh buffer view holding `values`.
  template <class T>
  int accessor(const std::vector<T>& values, int componentType, int type, std::size_t count,
               bool normalized = false) {
    auto& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    data.resize(data.size() + view.byteLength);
    std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.normalized = normalized;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size() - 1);
  }
  int floats(const std::vector<float>& v, int type, int components) {
    return accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, type, v.size() / components);
  }

  int node(std::string name, std::vector<double> translation = {}, int parent = -1) {
    tinygltf::Node n;
    n.name = std::move(name);
    n.translation = std::move(translation);
    model.nodes.push_back(n);
    const int index = static_cast<int>(model.nodes.size() - 1);
    if (parent >= 0)
      model.nodes[parent].children.push_back(index);
    else
      model.scenes[0].nodes.push_back(index);
    return index;
  }

  bool write(const std::string& path) const {
    tinygltf::TinyGLTF gltf;
    return gltf.WriteGltfSceneToFile(&model, path, true, true, false, true);
  }

  tinygltf::Model model;
};

// A box `size` wide from y = 0 to y = 2 * size on its x-z centre, as rings of four corners at
// y = 0, 1 and 2 (times size) with quads between and caps at the ends.
struct BarGeometry {
  std::vector<float> positions;
  std::vector<std::uint16_t> indices;
};

inline BarGeometry barGeometry(float width, int rings) {
  BarGeometry g;
  const float h = width * 0.5f;
  const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int r = 0; r < rings; ++r) {
    for (const auto& c : corners) g.positions.insert(g.positions.end(), {c[0], float(r), c[1]});
  }
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < 4; ++s) {
      const auto a = std::uint16_t(r * 4 + s), b = std::uint16_t(r * 4 + (s + 1) % 4);
      const auto c = std::uint16_t(b + 4), d = std::uint16_t(a + 4);
      g.indices.insert(g.indices.end(), {a, c, b, a, d, c});
    }
  }
  const auto top = std::uint16_t((rings - 1) * 4);
  g.indices.insert(g.indices.end(), {0, 1, 2, 0, 2, 3});
  g.indices.insert(g.indices.end(), {top, std::uint16_t(top + 2), std::uint16_t(top + 1), top,
                                     std::uint16_t(top + 3), std::uint16_t(top + 2)});
  return g;
}

struct BarOptions {
  std::uint16_t badJoint = 0;  // a joint index written on the top ring when not 0
  float width = 0.4f;
  float colour[4] = {0.1f, 0.9f, 0.2f, 1.0f};
};

// "Bar" (the skinned mesh) and the joints "Bone1" at the origin and "Bone2" one metre up, its
// child. Rings at y = 0 and 1 follow Bone1, the ring at y = 2 Bone2. Clips: "Walk" turns Bone2
// from 0 to 90 degrees about Z over one second; "Idle" holds it at -90 degrees for two.
inline GltfBuilder skinnedBar(const BarOptions& options = {}) {
  GltfBuilder b;
  const BarGeometry g = barGeometry(options.width, 3);
  std::vector<float> colours;
  std::vector<std::uint8_t> joints;
  std::vector<float> weights;
  for (int v = 0; v < 12; ++v) {
    colours.insert(colours.end(), options.colour, options.colour + 4);
    const std::uint8_t joint = v >= 8 ? std::uint8_t(options.badJoint ? options.badJoint : 1) : 0;
    joints.insert(joints.end(), {joint, 0, 0, 0});
    weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
  }
  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.floats(g.positions, TINYGLTF_TYPE_VEC3, 3);
  p.attributes["COLOR_0"] = b.floats(colours, TINYGLTF_TYPE_VEC4, 4);
  p.attributes["JOINTS_0"] =
      b.accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 12);
  p.attributes["WEIGHTS_0"] = b.floats(weights, TINYGLTF_TYPE_VEC4, 4);
  p.indices = b.accessor(g.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                         g.indices.size());
  p.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.name = "Bar";
  mesh.primitives.push_back(p);
  b.model.meshes.push_back(mesh);

  const int bar = b.node("Bar");
  b.model.nodes[bar].mesh = 0;
  b.model.nodes[bar].skin = 0;
  const int bone1 = b.node("Bone1");
  const int bone2 = b.node("Bone2", {0.0, 1.0, 0.0}, bone1);
  tinygltf::Skin skin;
  skin.joints = {bone1, bone2};
  std::vector<float> inverseBind(32, 0.0f);
  for (int m = 0; m < 2; ++m) {
    for (int d = 0; d < 4; ++d) inverseBind[m * 16 + d * 5] = 1.0f;
  }
  inverseBind[16 + 13] = -1.0f;  // Bone2's: down one metre
  skin.inverseBindMatrices = b.floats(inverseBind, TINYGLTF_TYPE_MAT4, 16);
  b.model.skins.push_back(skin);

  const float s = std::sqrt(0.5f);
  auto clip = [&](std::string name, std::vector<float> times, std::vector<float> rotations) {
    tinygltf::Animation a;
    a.name = std::move(name);
    tinygltf::AnimationSampler sampler;
    sampler.input = b.floats(times, TINYGLTF_TYPE_SCALAR, 1);
    sampler.output = b.floats(rotations, TINYGLTF_TYPE_VEC4, 4);
    sampler.interpolation = "LINEAR";
    a.samplers.push_back(sampler);
    tinygltf::AnimationChannel c;
    c.sampler = 0;
    c.target_node = bone2;
    c.target_path = "rotation";
    a.channels.push_back(c);
    b.model.animations.push_back(a);
  };
  clip("Walk", {0.0f, 1.0f}, {0, 0, 0, 1, 0, 0, s, s});
  clip("Idle", {0.0f, 2.0f}, {0, 0, -s, s, 0, 0, -s, s});
  return b;
}

// "Box": a unit cube on the node "Box" at (0, 0.5, 0), no skin, every vertex the colour given.
inline GltfBuilder colouredBox(float r, float g, float bl) {
  GltfBuilder b;
  const BarGeometry geometry = barGeometry(1.0f, 2);
  std::vector<float> positions = geometry.positions;
  for (std::size_t i = 1; i < positions.size(); i += 3) positions[i] -= 0.5f;
  std::vector<float> colours;
  for (int v = 0; v < 8; ++v) colours.insert(colours.end(), {r, g, bl});
  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.floats(positions, TINYGLTF_TYPE_VEC3, 3);
  p.attributes["COLOR_0"] = b.floats(colours, TINYGLTF_TYPE_VEC3, 3);
  p.indices = b.accessor(geometry.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                         TINYGLTF_TYPE_SCALAR, geometry.indices.size());
  p.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.primitives.push_back(p);
  b.model.meshes.push_back(mesh);
  const int box = b.node("Box", {0.0, 0.5, 0.0});
  b.model.nodes[box].mesh = 0;
  return b;
}

}  // namespace wildscope::testing
