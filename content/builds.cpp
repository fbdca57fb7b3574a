#include "content/builds.h"

#include <stdexcept>
#include <string>

#include "content/art/models.h"
#include "content/art/sounds.h"
#include "content/art/sprites.h"
#include "content/classic/classic_build.h"
#include "content/hunt/hunt_build.h"
#include "content/ride/ride_build.h"

namespace content {
namespace {

void installScenes(engine::Engine& engine, std::string_view build,
                   const std::filesystem::path& contentDir) {
  if (build == "hunt") {
    hunt::install(engine, contentDir);
  } else if (build == "classic") {
    classic::install(engine, contentDir);
  } else if (build == "ride") {
    ride::install(engine, contentDir);
  } else {
    throw std::runtime_error("unknown build: " + std::string(build));
  }
}

}  // namespace

void installBuild(engine::Engine& engine, std::string_view build,
                  const std::filesystem::path& contentDir) {
  art::installSprites(engine);  // every build's UI draws the same icons
  installScenes(engine, build, contentDir);
  // After the data files, whose faults a designer should hear of first.
  art::installModels(engine, contentDir / "models");
  art::installSounds(engine, contentDir / "sounds");
}

}  // namespace content
