// Reading glTF binaries: what a skinned bar and a coloured box hold once read, and that every
// kind of bad file is one "file: problem" error rather than a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/model/model_asset.h"
#include "tests/engine/model/gltf_fixtures.h"

namespace {

using namespace engine;
using wildscope::testing::GltfBuilder;
namespace fs = std::filesystem;

// Models are written to disk and read back with loadModel, so the tests cover real file bytes
// rather than a model in memory.
class GltfLoaderTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder's name, so tests running at the same time in separate
  // processes do not overwrite each other's files.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("gltf_loader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A failed write is reported but does not stop the test; the path is returned all the same.
  std::string write(const std::string& name, const GltfBuilder& builder) {
    const std::string path = (folder / name).string();
    EXPECT_TRUE(builder.write(path));
    return path;
  }
  // "(loaded)" matches none of the expected messages, so a bad file that loads fails the
  // comparison. Only ModelError is caught; another kind of exception escapes and fails the test.
  std::string errorOf(const std::string& path) {
    try {
      loadModel(path);
    } catch (const ModelError& e) {
      return e.what();
    }
    return "(loaded)";
  }

  fs::path folder;
};

// The bar has 3 rings of 4 corners, so 12 vertices. Its 2 bands of 4 quads make 16 triangles and
// the 2 caps 4 more: 20 triangles, 60 indices.
TEST_F(GltfLoaderTest, ReadsNodesSkinClipsAndBounds) {
  const auto bar = loadModel(write("bar.glb", wildscope::testing::skinnedBar()));
  EXPECT_EQ(bar->name, "bar");
  ASSERT_EQ(bar->nodes.size(), 3u);
  EXPECT_EQ(bar->nodes[0].name, "Bar");
  EXPECT_EQ(bar->nodes[1].name, "Bone1");
  EXPECT_EQ(bar->nodes[2].name, "Bone2");
  EXPECT_EQ(bar->nodes[2].parent, 1);
  EXPECT_EQ(bar->nodes[1].parent, -1);
  EXPECT_FLOAT_EQ(bar->nodes[2].translation.y, 1.0f);

  ASSERT_EQ(bar->skins.size(), 1u);
  // Joints are node indices, in the order the fixture added the nodes: 0 is the bar itself, 1 and
  // 2 the bones.
  EXPECT_EQ(bar->skins[0].joints, (std::vector<int>{1, 2}));
  // The second joint's matrix, column 3: the translation that takes Bone2's metre of height off
  // again.
  EXPECT_FLOAT_EQ(bar->skins[0].inverseBind[1][3].y, -1.0f);

  const ModelPrimitive& p = bar->meshes.at(0).primitives.at(0);
  EXPECT_EQ(p.positions.size(), 12u);
  EXPECT_EQ(p.normals.size(), 12u);  // made, the file has none
  // Vertex 11 is on the top ring. The 1 is a place in the skin's joint list, which stands for node
  // 2.
  EXPECT_EQ(p.joints.at(11)[0], 1);
  EXPECT_NEAR(p.colours.at(0).g, 0.9f, 1e-6f);
  EXPECT_EQ(p.indices.size(), 60u);

  ASSERT_NE(bar->findClip("Walk"), nullptr);
  EXPECT_DOUBLE_EQ(bar->findClip("Walk")->length, 1.0);
  EXPECT_DOUBLE_EQ(bar->findClip("Idle")->length, 2.0);
  EXPECT_EQ(bar->findClip("Run"), nullptr);
  // Both clips turn Bone2, yet it is listed once.
  EXPECT_EQ(bar->animatedNodes, (std::vector<int>{2}));

  // The bar is 0.4 wide about its centre line, so x reaches 0.2, and its rings stand at y = 0, 1
  // and 2.
  EXPECT_NEAR(bar->boundsMin.y, 0.0f, 1e-5f);
  EXPECT_NEAR(bar->boundsMax.y, 2.0f, 1e-5f);
  EXPECT_NEAR(bar->boundsMax.x, 0.2f, 1e-5f);
}

// Integer colours are normalized: 51 / 255 is 0.2 and 65535 / 65535 is 1. Three components get an
// alpha of 1, and no colours at all means white.
TEST_F(GltfLoaderTest, ColoursComeInEveryAllowedFormOrWhite) {
  struct Case {
    const char* name;
    std::function<void(GltfBuilder&, tinygltf::Primitive&)> colour;
    Vec4 expected;
  };
  const std::vector<Case> cases{
      {"vec3 float", [](GltfBuilder&, tinygltf::Primitive&) {}, Vec4(1.0f, 0.5f, 0.0f, 1.0f)},
      {"vec4 ubyte",
       [](GltfBuilder& b, tinygltf::Primitive& p) {
         // 32 values are 4 components for each of the box's 8 vertices. The new accessor takes the
         // place of the box's float colours.
         p.attributes["COLOR_0"] =
             b.accessor(std::vector<std::uint8_t>(32, 51), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                        TINYGLTF_TYPE_VEC4, 8, true);
       },
       Vec4(0.2f)},
      {"vec4 ushort",
       [](GltfBuilder& b, tinygltf::Primitive& p) {
         p.attributes["COLOR_0"] =
             b.accessor(std::vector<std::uint16_t>(32, 65535),
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 8, true);
       },
       Vec4(1.0f)},
      {"none", [](GltfBuilder&, tinygltf::Primitive& p) { p.attributes.erase("COLOR_0"); },
       Vec4(1.0f)},
  };
  for (const Case& c : cases) {
    GltfBuilder b = wildscope::testing::colouredBox(1.0f, 0.5f, 0.0f);
    // The reference to the primitive stays valid while a case adds data, because accessor()
    // appends to the buffer, views and accessors but not to the meshes.
    c.colour(b, b.model.meshes[0].primitives[0]);
    const auto box = loadModel(write("box.glb", b));
    // The last of the 8 vertices, so a wrong step between elements shows up.
    const Vec4 got = box->meshes.at(0).primitives.at(0).colours.at(7);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-3f) << c.name;
    EXPECT_TRUE(box->skins.empty());
    // The cube's own y runs from -0.5 to 0.5 and its node lifts it by 0.5.
    EXPECT_NEAR(box->boundsMin.y, 0.0f, 1e-5f) << "the node's offset is in the bounds";
  }
}

TEST_F(GltfLoaderTest, ReadsTheBaseColourFactorAndTexture) {
  GltfBuilder b = wildscope::testing::colouredBox(1.0f, 1.0f, 1.0f);
  tinygltf::Image image;
  image.width = 2;
  image.height = 1;
  image.component = 4;
  image.bits = 8;
  image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  // Two RGBA pixels, red and blue. PNG is lossless, so they can be compared exactly after loading.
  image.image = {255, 0, 0, 255, 0, 0, 255, 255};
  image.mimeType = "image/png";
  b.model.images.push_back(image);
  tinygltf::Texture texture;
  texture.source = 0;
  b.model.textures.push_back(texture);
  tinygltf::Material material;
  material.pbrMetallicRoughness.baseColorFactor = {0.5, 0.5, 0.5, 1.0};
  material.pbrMetallicRoughness.baseColorTexture.index = 0;
  b.model.materials.push_back(material);
  auto& p = b.model.meshes[0].primitives[0];
  p.material = 0;
  // 16 floats are a pair for each of the 8 vertices.
  p.attributes["TEXCOORD_0"] = b.floats(std::vector<float>(16, 0.25f), TINYGLTF_TYPE_VEC2, 2);

  const auto box = loadModel(write("textured.glb", b));
  const ModelPrimitive& primitive = box->meshes.at(0).primitives.at(0);
  EXPECT_FLOAT_EQ(primitive.baseColour.r, 0.5f);
  ASSERT_EQ(primitive.texture, 0);
  EXPECT_EQ(primitive.texcoords.size(), 8u);
  const ModelTexture& t = box->textures.at(0);
  EXPECT_EQ(t.width, 2);
  EXPECT_EQ(t.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST_F(GltfLoaderTest, BadFilesAreOneFileProblemError) {
  using wildscope::testing::skinnedBar;
  struct Case {
    const char* name;
    std::function<void(GltfBuilder&)> spoil;
    std::string expected;  // the whole message, or its start when it ends in "..."
  };
  // Accessors are numbered in the order the fixture makes them: positions 0, colours 1, joints 2,
  // weights 3, indices 4. A count of 1000 positions would need 12000 bytes where the view holds
  // 144.
  const std::vector<Case> cases{
      {"joint index",
       {},
       "bad.glb: mesh 0 primitive 0: joint index 5 out of range (skin has 2 joints)"},
      {"no mesh",
       [](GltfBuilder& b) {
         // The mesh stays in the file, but no node uses it any more, and that is what counts as
         // having none.
         for (auto& n : b.model.nodes) n.mesh = -1, n.skin = -1;
       },
       "bad.glb: no mesh"},
      {"missing accessor",
       [](GltfBuilder& b) { b.model.meshes[0].primitives[0].attributes["POSITION"] = 99; },
       "bad.glb: ..."},
      {"accessor past its view", [](GltfBuilder& b) { b.model.accessors[0].count = 1000; },
       "bad.glb: mesh 0 primitive 0: accessor 0: reads past the end of buffer view 0"},
      {"index past the vertices",
       [](GltfBuilder& b) {
         auto& data = b.model.buffers[0].data;
         const auto& view = b.model.bufferViews[b.model.accessors[4].bufferView];
         // Sets the low byte of the first 16-bit index, which was 0 and becomes 200, as glTF data
         // is little-endian.
         data[view.byteOffset] = 200;
       },
       "bad.glb: mesh 0 primitive 0: index 200 out of range (12 vertices)"},
      {"too many joints",
       [](GltfBuilder& b) {
         auto& skin = b.model.skins[0];
         // The two matrices would no longer match the number of joints and might be reported
         // first. With them gone, 2 + 63 = 65 joints is the only thing wrong, one over the limit.
         skin.inverseBindMatrices = -1;
         for (int i = 0; i < 63; ++i) skin.joints.push_back(b.node("Extra" + std::to_string(i)));
       },
       "bad.glb: skin 0 has 65 joints (at most 64)"},
      {"key times fall",
       [](GltfBuilder& b) {
         // Two times, as before, so they still match the two rotations and only their order is
         // wrong.
         const int times = b.floats({1.0f, 0.0f}, TINYGLTF_TYPE_SCALAR, 1);
         b.model.animations[0].samplers[0].input = times;
       },
       "bad.glb: animation \"Walk\": key times do not rise"},
  };
  for (const Case& c : cases) {
    wildscope::testing::BarOptions options;
    // This case is spoilt while the bar is built, through its options, which is why its spoil
    // function is empty and is tested before the call.
    if (std::string(c.name) == "joint index") options.badJoint = 5;
    GltfBuilder b = skinnedBar(options);
    if (c.spoil) c.spoil(b);
    const std::string message = errorOf(write("bad.glb", b));
    if (c.expected.ends_with("..."))
      EXPECT_TRUE(message.starts_with(c.expected.substr(0, c.expected.size() - 3)))
          << c.name << ": " << message;
    else
      EXPECT_EQ(message, c.expected) << c.name;
  }
}

TEST_F(GltfLoaderTest, UnreadableFilesNameTheFile) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is read.
  std::ofstream(folder / "garbage.glb") << "this is not a model at all, just some bytes";
  EXPECT_TRUE(errorOf((folder / "garbage.glb").string())
                  .starts_with("garbage.glb: not a readable glTF binary"));
  EXPECT_EQ(errorOf((folder / "nothere.glb").string()), "nothere.glb: no such file");

  // Cut short: the header promises more than the file holds.
  const std::string whole = write("whole.glb", wildscope::testing::skinnedBar());
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // 12 bytes are the GLB header alone, and 40 reach a little way into the JSON chunk. The other
  // cuts leave half the file and all but its last 8 bytes. Just the start of the message is
  // compared, as the problem found may differ with the cut.
  for (std::size_t keep : {std::size_t{12}, std::size_t{40}, bytes.size() / 2, bytes.size() - 8}) {
    std::ofstream(folder / "cut.glb", std::ios::binary) << bytes.substr(0, keep);
    EXPECT_TRUE(errorOf((folder / "cut.glb").string()).starts_with("cut.glb: ")) << keep;
  }
}

}  // namespace
