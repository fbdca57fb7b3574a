#include "content/builds.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/art/models.h"
#include "content/art/sounds.h"
#include "content/art/sprites.h"
#include "content/classic/classic_build.h"
#include "content/hunt/hunt_build.h"
#include "content/ride/ride_build.h"
#include "content/templates/animal_templates.h"
#include "engine/model/model_library.h"

namespace content {
namespace {

// Returns the hunt's species, whose models are checked once the models are read.
std::vector<Species> installScenes(engine::Engine& engine, std::string_view build,
                                   const std::filesystem::path& contentDir) {
  if (build == "hunt") {
    return hunt::install(engine, contentDir).species;
  } else if (build == "classic") {
    classic::install(engine, contentDir);
  } else if (build == "ride") {
    ride::install(engine, contentDir);
  } else {
    throw std::runtime_error("unknown build: " + std::string(build));
  }
  return {};
}

}  // namespace

void installBuild(engine::Engine& engine, std::string_view build,
                  const std::filesystem::path& contentDir) {
  art::installSprites(engine);  // every build's UI draws the same icons
  const std::vector<Species> species = installScenes(engine, build, contentDir);
  // After the data files, whose faults a designer should hear of first.
  art::installModels(engine, contentDir / "models");
  checkAnimalModels(engine.service<engine::ModelLibrary>(), species);
  art::installSounds(engine, contentDir / "sounds");
}

}  // namespace content
