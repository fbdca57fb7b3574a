/*
 * Checks model installation against the source tree's content folder and against damaged temporary
 * copies of it. One test installs the real folder and asks the engine's ModelLibrary for each
 * shipped name; the other spoils stag.glb in a copy and expects installModels to throw.
 */
#include "content/art/models.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/model/model_library.h"

namespace content::art {
namespace {

namespace fs = std::filesystem;
const fs::path kModels = fs::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "models";

TEST(ModelsTest, EveryShippedModelIsInTheFolder) {
  engine::Engine engine;
  installModels(engine, kModels);
  const auto& library = engine.service<engine::ModelLibrary>();
  for (std::string_view name : shippedModels()) EXPECT_TRUE(library.has(name)) << name;
}

// A missing file and a broken one both stop start-up with the file's name and what is wrong.
TEST(ModelsTest, AMissingOrBrokenModelStopsStartUpNamingTheFile) {
  const fs::path folder = fs::temp_directory_path() / "models_with_faults";
  struct Case {
    const char* fault;
    std::string expected;
  };
  for (const Case& c : {Case{"missing", "stag.glb: missing"}, Case{"broken", "stag.glb: "}}) {
    fs::remove_all(folder);
    // A full copy per round brings back the stag.glb the last round removed.
    fs::copy(kModels, folder);
    if (std::string(c.fault) == "missing") {
      fs::remove(folder / "stag.glb");
    } else {
      std::ofstream(folder / "stag.glb", std::ios::binary | std::ios::trunc) << "not a model";
    }
    engine::Engine engine;
    try {
      installModels(engine, folder);
      ADD_FAILURE() << c.fault << ": no throw";
    } catch (const engine::ModelError& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test that leaves
      // the rest of the broken file's message open.
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace content::art
