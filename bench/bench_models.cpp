// glTF models: reading a folder of .glb files, and drawing 20 skinned animals (the hunt's six
// species from their files, in turn) at 1280 x 720 in a real window beside the same scene with 20
// procedural quadrupeds. The folder is content/models when it holds .glb files, else one this
// program writes (20 animals made with tinygltf's writer, which also stand in for the species).
// Without a DISPLAY it starts its own Xvfb; the drawing cases skip when none can be had.
#include <benchmark/benchmark.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/model/mesh_model.h"
#include "engine/model/model_library.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "tests/engine/model/gltf_fixtures.h"
#include "tests/engine/render/gl/virtual_display.h"
#include "tests/engine/render/procedural_quadruped.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using wildscope::testing::GltfBuilder;

// A box bound rigidly to one joint. The size is the full extent along each axis, halved when the
// corners are placed.
struct Part {
  Vec3 centre;  // model space
  Vec3 size;
  // Index into the joints list, not a glTF node number; the node number is one higher because the
  // body takes node 0.
  int joint;
};

// A quadruped of ten boxes on nine joints, about as many triangles as the procedural one, with a
// one-second "Walk" swinging the legs.
GltfBuilder skinnedAnimal() {
  GltfBuilder b;
  struct Joint {
    const char* name;
    int parent;
    Vec3 at;  // model space
  };
  // Parents come before their children, so a joint's parent node already exists when the joint is
  // written. The legs must stay at 5 to 8, which the animation loop counts on.
  const std::vector<Joint> joints{{"Hips", -1, {0, 0.9f, -0.3f}},
                                  {"Spine", 0, {0, 0.95f, 0.3f}},
                                  {"Neck", 1, {0, 1.1f, 0.7f}},
                                  {"Head", 2, {0, 1.45f, 0.85f}},
                                  {"Tail", 0, {0, 1.0f, -0.8f}},
                                  {"LegFrontLeft", 1, {-0.2f, 0.8f, 0.5f}},
                                  {"LegFrontRight", 1, {0.2f, 0.8f, 0.5f}},
                                  {"LegBackLeft", 0, {-0.2f, 0.8f, -0.5f}},
                                  {"LegBackRight", 0, {0.2f, 0.8f, -0.5f}}};
  const std::vector<Part> parts{{{0, 0.95f, -0.3f}, {0.55f, 0.5f, 0.7f}, 0},
                                {{0, 1.0f, 0.3f}, {0.6f, 0.55f, 0.7f}, 1},
                                {{0, 1.25f, 0.75f}, {0.22f, 0.5f, 0.25f}, 2},
                                {{0, 1.5f, 0.95f}, {0.25f, 0.25f, 0.45f}, 3},
                                {{0, 1.0f, -0.85f}, {0.1f, 0.1f, 0.3f}, 4},
                                {{-0.2f, 0.4f, 0.5f}, {0.14f, 0.8f, 0.14f}, 5},
                                {{0.2f, 0.4f, 0.5f}, {0.14f, 0.8f, 0.14f}, 6},
                                {{-0.2f, 0.4f, -0.5f}, {0.14f, 0.8f, 0.14f}, 7},
                                {{0.2f, 0.4f, -0.5f}, {0.14f, 0.8f, 0.14f}, 8},
                                {{0, 1.62f, 1.05f}, {0.3f, 0.12f, 0.08f}, 3}};
  std::vector<float> positions, normals, colours, weights;
  std::vector<std::uint8_t> jointIndices;
  // 16 bits are plenty: ten boxes of six faces with four corners each make 240 vertices.
  std::vector<std::uint16_t> indices;
  for (const Part& part : parts) {
    // Every face gets its own four vertices, since a corner shared between faces could not carry a
    // separate flat normal for each.
    for (int axis = 0; axis < 3; ++axis) {
      for (float sign : {-1.0f, 1.0f}) {
        Vec3 n{0.0f};
        n[axis] = sign;
        // u only has to be perpendicular to n, so the faces along y take x and the others take y.
        // With v = n x u, u x v points back along n, and the corner order below runs
        // counter-clockwise seen from outside.
        const Vec3 u = axis == 1 ? Vec3(1, 0, 0) : Vec3(0, 1, 0), v = glm::cross(n, u);
        const auto base = static_cast<std::uint16_t>(positions.size() / 3);
        for (const auto& [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
          // Scales a corner of the -1..1 cube by half the size. For the front left leg's +x face,
          // the first corner is (1, -1, -1), which gives (-0.13, 0, 0.43): the foot stands on y =
          // 0.
          const Vec3 p = part.centre + 0.5f * part.size * (n + su * u + sv * v);
          positions.insert(positions.end(), {p.x, p.y, p.z});
          normals.insert(normals.end(), {n.x, n.y, n.z});
          colours.insert(colours.end(), {0.55f, 0.38f, 0.22f, 1.0f});
          // One joint moves the vertex with full weight. The three spare slots name joint 0 but
          // weigh nothing, so the weights still add up to one.
          jointIndices.insert(jointIndices.end(), {std::uint8_t(part.joint), 0, 0, 0});
          weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
        }
        indices.insert(indices.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2), base,
                                       std::uint16_t(base + 2), std::uint16_t(base + 3)});
      }
    }
  }
  const auto vertices = positions.size() / 3;
  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.floats(positions, TINYGLTF_TYPE_VEC3, 3);
  p.attributes["NORMAL"] = b.floats(normals, TINYGLTF_TYPE_VEC3, 3);
  p.attributes["COLOR_0"] = b.floats(colours, TINYGLTF_TYPE_VEC4, 4);
  p.attributes["JOINTS_0"] =
      b.accessor(jointIndices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, vertices);
  p.attributes["WEIGHTS_0"] = b.floats(weights, TINYGLTF_TYPE_VEC4, 4);
  p.indices = b.accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                         indices.size());
  p.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.primitives.push_back(p);
  b.model.meshes.push_back(mesh);
  // The body must be the first node: the skin is set on node 0, and joint i is expected at node i
  // + 1 both for the parents and for the animation targets.
  b.model.nodes[b.node("Body")].mesh = 0;
  // Refers to the skin pushed further down; it is the only one, so its index is 0.
  b.model.nodes[0].skin = 0;
  tinygltf::Skin skin;
  std::vector<float> inverseBind;
  for (const Joint& j : joints) {
    const Vec3 parentAt = j.parent >= 0 ? joints[static_cast<std::size_t>(j.parent)].at : Vec3(0);
    // Nodes hold offsets from their parent. Nothing is rotated at rest, so a subtraction is
    // enough: Neck minus Spine is (0, 0.15, 0.4).
    const Vec3 local = j.at - parentAt;
    skin.joints.push_back(
        b.node(j.name, {local.x, local.y, local.z}, j.parent >= 0 ? j.parent + 1 : -1));
    // Column-major, with the translation in the last four numbers. It undoes the joint's rest
    // position, so an unposed joint leaves its vertices where they were modelled.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -j.at.x, -j.at.y, -j.at.z, 1};
    inverseBind.insert(inverseBind.end(), m, m + 16);
  }
  skin.inverseBindMatrices = b.floats(inverseBind, TINYGLTF_TYPE_MAT4, 16);
  b.model.skins.push_back(skin);
  tinygltf::Animation walk;
  walk.name = "Walk";
  // One set of key times serves the samplers of all four legs.
  const int times = b.floats({0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, TINYGLTF_TYPE_SCALAR, 1);
  for (int leg = 5; leg < 9; ++leg) {
    std::vector<float> rotations;
    for (int k = 0; k < 5; ++k) {
      // One full sine over the five keys, so the first and last pose match and the loop has no
      // jump. Odd joints, the left legs, run half a period behind: at k = 1 the right legs are at
      // +25 degrees and the left ones at -25.
      const float degrees = 25.0f * std::sin(6.2831853f * (k / 4.0f + (leg % 2) * 0.5f));
      const Quat q = glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
      // glTF stores quaternions as x, y, z, w.
      rotations.insert(rotations.end(), {q.x, q.y, q.z, q.w});
    }
    tinygltf::AnimationSampler s;
    s.input = times;
    s.output = b.floats(rotations, TINYGLTF_TYPE_VEC4, 4);
    walk.samplers.push_back(s);
    tinygltf::AnimationChannel c;
    c.sampler = static_cast<int>(walk.samplers.size() - 1);
    c.target_node = leg + 1;
    c.target_path = "rotation";
    walk.channels.push_back(c);
  }
  b.model.animations.push_back(walk);
  return b;
}

// content/models when it holds models, else a folder of 20 written animals.
std::string modelFolder() {
  const fs::path content = fs::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "models";
  // With an error code, a missing folder answers false instead of throwing.
  std::error_code ec;
  if (fs::is_directory(content, ec)) {
    for (const auto& entry : fs::directory_iterator(content, ec)) {
      if (entry.path().extension() == ".glb") return content.string();
    }
  }
  const fs::path folder = fs::temp_directory_path() / "wildscope_bench_models";
  fs::create_directories(folder);
  const GltfBuilder animal = skinnedAnimal();
  for (int i = 0; i < 20; ++i)
    animal.write((folder / ("animal" + std::to_string(i) + ".glb")).string());
  return folder.string();
}

// The folder is found or written before the timed loop. Each iteration builds and destroys a whole
// library, so the time covers freeing the models as well as reading them. The label tells which
// folder was measured, as the figures of the two are not comparable.
void BM_LoadModelFolder(benchmark::State& state) {
  const std::string folder = modelFolder();
  std::size_t models = 0;
  for (auto _ : state) {
    ModelLibrary library(folder);
    models = library.size();
    benchmark::DoNotOptimize(library);
  }
  state.counters["models"] = static_cast<double>(models);
  state.SetLabel(folder);
}
BENCHMARK(BM_LoadModelFolder)->Unit(benchmark::kMillisecond);

// 65 x 65 samples a metre apart cover x from -32 to 32 and z from -4 to 60, which holds all the
// animals. Heights are stored row by row with x running fastest, and stay within 0.8 m of zero.
HeightField gentleHills() {
  HeightField field{65, 65, 1.0f, Vec3(-32.0f, 0.0f, -4.0f), {}};
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x)
      field.heights.push_back(0.8f * std::sin(x * 0.13f) * std::cos(z * 0.09f));
  }
  return field;
}

// 20 animals in five columns and four rows before the camera, on hills, lit by the sun.
void drawAnimals(benchmark::State& state, bool skinned) {
  // Declared before the engine and the window so that it is destroyed after them; the window needs
  // a display for as long as it lives.
  wildscope::testing::VirtualDisplay display;
  if (!display.available()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  Engine engine;
  engine.log().setEcho(false);
  auto window = Window::open(engine, {.width = 1280, .height = 720});
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  provideRenderServices(engine, window->width(), window->height());
  engine.provide(std::make_unique<Device>(engine.log(), true));
  engine.service<RenderSettings>().skyMaterial = std::make_shared<SkyMaterial>();
  GameObject& eye = engine.createObject("Eye");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0.0f, 5.0f, -6.0f});
  eye.transform().lookAt({0.0f, 1.0f, 24.0f});
  eye.addComponent<Camera>().fieldOfView = 50.0f;
  engine.createObject("Sun").transform().setEulerAngles({45.0f, 35.0f, 0.0f});
  engine.find("Sun")->addComponent<Light>();
  const HeightField field = gentleHills();
  engine.createObject("Ground").addComponent<TerrainCollider>(field);
  // The hunt's six species from content/models, else the written animal.
  const fs::path file = fs::temp_directory_path() / "wildscope_bench_animal.glb";
  // Written even when species files exist, but loaded only if none of them is found. The early
  // returns above come before this point, so they leave no file behind.
  skinnedAnimal().write(file.string());
  std::vector<std::shared_ptr<const ModelAsset>> assets;
  const fs::path content = fs::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "models";
  for (const char* species : {"stag", "rabbit", "lion", "tiger", "eagle", "duck"}) {
    std::error_code ec;
    const fs::path path = content / (std::string(species) + ".glb");
    // A missing species is passed over. The animals take the assets in turn by modulo, so any
    // number from one up works.
    if (fs::exists(path, ec)) assets.push_back(loadModel(path.string()));
  }
  if (assets.empty()) assets.push_back(loadModel(file.string()));
  for (int i = 0; i < 20; ++i) {
    GameObject& animal = engine.createObject("Animal" + std::to_string(i));
    // Columns lie 4 m apart from -8 to 8 and rows 5 m apart from 8 to 23. Animal 7 stands at x =
    // 0, z = 13.
    const float x = static_cast<float>(i % 5) * 4.0f - 8.0f,
                z = 8.0f + static_cast<float>(i / 5) * 5.0f;
    animal.transform().setPosition({x, field.heightAt(x, z), z});
    animal.transform().setEulerAngles({0.0f, static_cast<float>(i) * 37.0f, 0.0f});
    auto& clips = animal.addComponent<ClipPlayer>();
    // Both branches register their clips before the shared play call below, which asks for "Walk"
    // by name.
    if (skinned) {
      const auto& asset = assets[static_cast<std::size_t>(i) % assets.size()];
      instantiateModel(animal, asset);
      addModelClips(clips, *asset);
    } else {
      animal.addComponent<ProceduralModel>().parts =
          testing_looks::quadruped({0.6f, 0.7f, 1.5f}, {0.55f, 0.38f, 0.22f, 1.0f});
      clips.addClip("Walk", 1.0, WrapMode::Loop);
    }
    clips.play("Walk");
    animal.addComponent<CapsuleCollider>(0.5f, 1.6f);
  }
  Renderer renderer(engine);
  // Processor time of the whole process, taken after the setup so that loading and building the
  // scene are not counted.
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    engine.step(1.0 / 60.0);
    renderer.render(window->width(), window->height());
    window->swap();
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  // Average processor time per frame. It can exceed the measured frame time when several threads
  // work at once: 3 s over 1,500 frames is 2 ms. The lower bound of 1 avoids a division by zero.
  state.counters["all_threads_ms"] =
      1000.0 * cpuSeconds /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["shapes"] = renderer.stats().shapes;
  // Draws one more frame after the timing and the counters are done, so asking for a picture does
  // not change the figures.
  if (const char* shot = std::getenv("WILDSCOPE_BENCH_SHOT")) {
    renderer.render(window->width(), window->height());
    std::string path = shot;
    // The suffix goes before the last dot, or at the end if there is none, so the two cases do not
    // overwrite each other: "shot.png" becomes "shot_skinned.png".
    renderer.screenshot(
        path.insert(path.rfind('.') == std::string::npos ? path.size() : path.rfind('.'),
                    skinned ? "_skinned" : "_procedural"));
  }
  fs::remove(file);
}

void BM_DrawProceduralQuadrupeds(benchmark::State& state) { drawAnimals(state, false); }
void BM_DrawSkinnedAnimals(benchmark::State& state) { drawAnimals(state, true); }
// Real time is used because a frame also includes waiting and work on other threads, which the
// main thread's processor time would leave out.
BENCHMARK(BM_DrawProceduralQuadrupeds)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawSkinnedAnimals)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
