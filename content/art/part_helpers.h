// What the looks share: the model and vector names they are written in, a still part and a
// shaded colour. Included by the looks' .cpp files only.
#pragma once

#include "engine/render/procedural_model.h"

namespace content::art {

using engine::ModelPart;
using engine::PartRole;
using engine::PartShape;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

inline engine::Vec4 shade(engine::Vec4 colour, float factor) {
  return engine::Vec4(engine::Vec3(colour) * factor, colour.a);
}

// A part that never swings.
inline engine::ModelPart still(engine::PartShape shape, engine::Vec3 position,
                               engine::Vec3 rotation, engine::Vec3 size, engine::Vec4 colour) {
  return {shape, engine::PartRole::Body, position, rotation, size, colour, 0.0f};
}

}  // namespace content::art
