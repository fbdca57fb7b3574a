// The model folder: every .glb read once by its stem, the first bad file stops the load, and
// asking for a model that is not there names it.
#include "engine/model/model_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/error.h"
#include "tests/engine/model/gltf_fixtures.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class ModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so no two tests of this fixture share a folder. Clearing it
    // first removes what an interrupted run left behind.
    folder = fs::temp_directory_path() /
             ("model_library_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(wildscope::testing::skinnedBar().write((folder / "bar.glb").string()));
    ASSERT_TRUE(wildscope::testing::colouredBox(1, 0, 0).write((folder / "box.glb").string()));
    // A file with another extension, which must neither appear in names() nor stop the load.
    std::ofstream(folder / "notes.txt") << "not a model";
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(ModelLibraryTest, ReadsEveryModelOfTheFolderByStem) {
  const ModelLibrary library(folder.string());
  EXPECT_EQ(library.names(), (std::vector<std::string>{"bar", "box"}));
  EXPECT_EQ(library.get("bar"), library.get("bar")) << "one shared asset";
  EXPECT_EQ(library.get("box")->nodes.at(0).name, "Box");
  try {
    library.get("deer");
    // Reached only when get returns instead of throwing.
    FAIL() << "a missing model was found";
  } catch (const EngineError& e) {
    EXPECT_STREQ(e.what(), "missing model: deer");
  }
}

TEST_F(ModelLibraryTest, TheFirstBadFileStopsTheLoad) {
  // Two good models lie beside this one, yet the constructor throws, so a caller never holds a
  // partly filled library.
  std::ofstream(folder / "broken.glb") << "garbage";
  try {
    ModelLibrary library(folder.string());
    FAIL() << "a broken file was accepted";
  } catch (const ModelError& e) {
    // The message starts with the bare file name, not the whole path.
    EXPECT_TRUE(std::string(e.what()).starts_with("broken.glb: ")) << e.what();
  }
  // A folder that does not exist is an error too, not an empty library.
  EXPECT_THROW(ModelLibrary((folder / "nothere").string()), ModelError);
}

}  // namespace
