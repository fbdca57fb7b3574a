#include "content/builds.h"

#include <stdexcept>
#include <string>

#include "content/placeholder/placeholder_build.h"

namespace content {

void installBuild(engine::Engine& engine, std::string_view build, const std::filesystem::path& contentDir) {
  (void)contentDir;  // no build reads data files yet
  if (build != "hunt" && build != "classic" && build != "ride") {
    throw std::runtime_error("unknown build: " + std::string(build));
  }
  // Every build starts on the placeholder scenes until its own scenes exist.
  engine.setBuild(std::string(build), placeholder::scenes());
  placeholder::addTemplates(engine.templates());
}

}  // namespace content
