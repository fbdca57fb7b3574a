#include "content/classic/classic_build.h"

#include "content/placeholder/placeholder_build.h"

namespace content::classic {

// Starts on the placeholder scenes until the build's own scenes exist.
void install(engine::Engine& engine, const std::filesystem::path& /*contentDir*/) {
  engine.setBuild("classic", placeholder::scenes());
  placeholder::addTemplates(engine.templates());
}

}  // namespace content::classic
