// A content folder of the test's own: copies of the shipped data files, which the test may
// rewrite, beside the shipped models and sounds (linked, not copied: nothing rewrites them).
//
//   const auto root = content::testing::editableContent(dir / "content");
//   std::ofstream(root / "data" / "missions.json") << missions.dump();
#pragma once

#include <filesystem>

namespace content::testing {

inline std::filesystem::path editableContent(const std::filesystem::path& root) {
  const std::filesystem::path shipped = WILDSCOPE_SOURCE_CONTENT_DIR;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "data");
  for (const auto& file : std::filesystem::directory_iterator(shipped / "data")) {
    std::filesystem::copy_file(file.path(), root / "data" / file.path().filename());
  }
  for (const char* folder : {"models", "sounds"}) {
    std::filesystem::create_directory_symlink(shipped / folder, root / folder);
  }
  return root;
}

}  // namespace content::testing
