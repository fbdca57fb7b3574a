// The shipped models for tests that build templates or scenes without installing a build.
//
//   content::testing::provideModels(engine);
//   content::art::showModel(root, "stag");
#pragma once

#include <filesystem>

#include "content/art/models.h"

namespace content::testing {

inline void provideModels(engine::Engine& engine) {
  art::installModels(engine, std::filesystem::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "models");
}

}  // namespace content::testing
