/*
 * Builds the effect's material on first use and drops it on disable.
 */
#include "game/controls/image_effect_base.h"

void ImageEffectBase::whenDisabled() { material_.reset(); }

engine::Material& ImageEffectBase::material() {
  if (!material_) material_ = std::make_shared<engine::Material>(shader);
  return *material_;
}
