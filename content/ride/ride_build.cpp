#include "content/ride/ride_build.h"

#include "content/placeholder/placeholder_build.h"

namespace content::ride {

// Starts on the placeholder scenes until the build's own scenes exist.
void install(engine::Engine& engine, const std::filesystem::path& /*contentDir*/) {
  engine.setBuild("ride", placeholder::scenes());
  placeholder::addTemplates(engine.templates());
}

}  // namespace content::ride
