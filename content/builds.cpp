#include "content/builds.h"

#include <stdexcept>
#include <string>

#include "content/art/sprites.h"
#include "content/classic/classic_build.h"
#include "content/hunt/hunt_build.h"
#include "content/ride/ride_build.h"

namespace content {

void installBuild(engine::Engine& engine, std::string_view build,
                  const std::filesystem::path& contentDir) {
  art::installSprites(engine);  // every build's UI draws the same icons
  if (build == "hunt") {
    hunt::install(engine, contentDir);
    return;
  }
  if (build == "classic") {
    classic::install(engine, contentDir);
    return;
  }
  if (build == "ride") {
    ride::install(engine, contentDir);
    return;
  }
  throw std::runtime_error("unknown build: " + std::string(build));
}

}  // namespace content
