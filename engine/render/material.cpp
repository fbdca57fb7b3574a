/*
 * Looks up material properties by name and gives the sky its starting values.
 */
#include "engine/render/material.h"

namespace engine {

// One match among the four typed tables is enough.
bool Material::hasProperty(std::string_view name) const {
  return floats_.contains(name) || ints_.contains(name) || colours_.contains(name) ||
         textures_.contains(name);
}

SkyMaterial::SkyMaterial() : Material("sky") {
  setTint(Vec4{1.0f});
  setExposure(1.0f);
}

}  // namespace engine
