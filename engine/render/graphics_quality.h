// GraphicsQuality: how much the renderer draws, chosen by the player (Low / Medium / High) and
// kept across scene loads. The renderer reads the preset's figures; the game only picks a level.
//
//   engine.service<engine::GraphicsQuality>().setLevel(engine::QualityLevel::High);
//   const engine::QualityPreset& q = engine.service<engine::GraphicsQuality>().preset();
#pragma once

#include "engine/core/module.h"

namespace engine {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualityPreset {
  int shadowMapSize = 2048;      // texels a side; 0 draws no sun shadows
  float drawDistance = 600.0f;   // scene units beyond which nothing is drawn
  float plantDistance = 40.0f;   // grass and small plants fade out by this distance
  float plantDensity = 1.0f;     // share of the full plant cover drawn
  bool fog = true;               // distance fog
  bool clouds = true;            // clouds in the sky
  bool reflections = true;       // ponds reflect the scene; otherwise only the sky colour
  bool weatherParticles = true;  // falling rain and snow
  // The world is drawn at this share of the window's width and height, then stretched onto it;
  // the HUD and menus stay sharp at the window's own size.
  float renderScale = 1.0f;
};

QualityPreset presetFor(QualityLevel level);

class GraphicsQuality : public Module {
 public:
  QualityLevel level() const { return level_; }
  const QualityPreset& preset() const { return preset_; }
  void setLevel(QualityLevel level);

 private:
  QualityLevel level_ = QualityLevel::Medium;
  QualityPreset preset_ = presetFor(QualityLevel::Medium);
};

}  // namespace engine
