// The animals' looks: procedural models for the species, standing on y = 0 and facing +Z.
//
//   auto& model = deer.addComponent<engine::ProceduralModel>();
//   model.parts = content::art::quadruped({0.6f, 0.7f, 1.4f}, {0.55f, 0.38f, 0.22f, 1.0f});
#pragma once

#include <vector>

#include "engine/render/procedural_model.h"

namespace content::art {

// A four-legged animal standing on y = 0 facing +Z: body, head, four legs.
std::vector<engine::ModelPart> quadruped(engine::Vec3 bodySize, engine::Vec4 colour);
// A bird with its body at y = 0 facing +Z: body, head and two wings.
std::vector<engine::ModelPart> bird(float bodyLength, engine::Vec4 colour);

}  // namespace content::art
