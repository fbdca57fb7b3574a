/*
 * Maps a quality level to the renderer's figures, keeping level and preset in step.
 */
#include "engine/render/graphics_quality.h"

namespace engine {

QualityPreset presetFor(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      // Values follow QualityPreset's field order: Low keeps fog but drops clouds, reflections and
      // weather.
      return {0, 250.0f, 15.0f, 0.25f, true, false, false, false, 0.5f};
    case QualityLevel::Medium:
      return {1024, 450.0f, 30.0f, 0.5f, true, true, true, true, 0.5f};
    case QualityLevel::High:
      return {1536, 800.0f, 60.0f, 1.0f, true, true, true, true, 1.0f};
  }
  return {};
}

void GraphicsQuality::setLevel(QualityLevel level) {
  level_ = level;
  preset_ = presetFor(level);
}

}  // namespace engine
