#include "content/builds.h"

#include <stdexcept>
#include <string>

#include "content/hunt/hunt_build.h"
#include "content/placeholder/placeholder_build.h"

namespace content {

void installBuild(engine::Engine& engine, std::string_view build,
                  const std::filesystem::path& contentDir) {
  if (build == "hunt") {
    hunt::install(engine, contentDir);
    return;
  }
  if (build != "classic" && build != "ride") {
    throw std::runtime_error("unknown build: " + std::string(build));
  }
  // The classic and ride builds start on the placeholder scenes until their own scenes exist.
  engine.setBuild(std::string(build), placeholder::scenes());
  placeholder::addTemplates(engine.templates());
}

}  // namespace content
