// The sites' scenery: still parts only, each standing on y = 0 unless said otherwise.
#pragma once

#include <vector>

#include "engine/render/procedural_model.h"

namespace content::art {

// A pine `height` tall: a trunk under tiers of foliage that narrow to the top.
std::vector<engine::ModelPart> conifer(float height, engine::Vec4 foliage, engine::Vec4 trunk);
// A lone grassland tree: a leaning trunk, two boughs and a wide flat crown.
std::vector<engine::ModelPart> broadTree(float height, engine::Vec4 foliage, engine::Vec4 trunk);
// A rock centred on y = 0 that fills a box of `size`: a tilted block with lumps on it.
// `variant` (any int) picks one of a few shapes, so neighbours differ.
std::vector<engine::ModelPart> rock(engine::Vec3 size, engine::Vec4 colour, int variant);
// A clump of reed stalks with a few seed heads.
std::vector<engine::ModelPart> reeds(float height, engine::Vec4 colour);
// A flat water sheet at y = 0, `halfSize` in x and z. Laid at the water level over a hollow,
// the ground hides it wherever it rises above, which draws the shore.
std::vector<engine::ModelPart> water(engine::Vec2 halfSize, engine::Vec4 colour);

}  // namespace content::art
