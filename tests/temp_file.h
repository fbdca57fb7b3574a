// A file name in the temporary folder that no other test process uses: ctest runs test
// programs side by side, and two writing one shared name read each other's pictures.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace wildscope::testing {

inline std::filesystem::path processTempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

}  // namespace wildscope::testing
