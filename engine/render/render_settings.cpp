/*
 * Restores the scene's lighting; a new setting needs a line here too.
 */
#include "engine/render/render_settings.h"

namespace engine {

void RenderSettings::resetToDefaults() {
  ambient = AmbientLight{};
  skyMaterial.reset();
  weather = Weather::Clear;
}

}  // namespace engine
