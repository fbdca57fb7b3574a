// The player's rifles as seen in hand.
#pragma once

#include <vector>

#include "engine/render/procedural_model.h"

namespace content::art {

struct RifleLook {
  float barrelLength = 0.6f;  // metres beyond the receiver
  float scopeLength = 0.3f;
  engine::Vec4 stock{0.42f, 0.26f, 0.14f, 1.0f};
  engine::Vec4 metal{0.16f, 0.16f, 0.17f, 1.0f};
};

// A scoped rifle pointing along +Z with its grip at the origin: stock, receiver, barrel, scope.
std::vector<engine::ModelPart> rifle(const RifleLook& look);

}  // namespace content::art
