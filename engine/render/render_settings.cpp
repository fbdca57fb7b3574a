#include "engine/render/render_settings.h"

namespace engine {

void RenderSettings::resetToDefaults() {
  ambient = AmbientLight{};
  skyMaterial.reset();
}

}  // namespace engine
