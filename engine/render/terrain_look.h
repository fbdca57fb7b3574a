// How a scene's outdoors looks, set by the content on its terrain object (or any object):
// the ground's palette, where sand and snow lie, and how much snow covers everything.
//
//   auto& look = terrain.addComponent<engine::TerrainLook>();
//   look.dirt = {0.55f, 0.42f, 0.26f};
//   look.dryness = 0.6f;   // the flats mostly dry grass and dirt
//   look.snowCover = 1.0f; // a white scene: ground and the tops of trees and rocks
//
// The renderer colours terrain from height, slope and noise in this palette; the snow cover
// whitens every lit surface that faces up. Without a TerrainLook the defaults below hold.
#pragma once

#include "engine/core/object.h"

namespace engine {

// The figures alone, for content to keep with a site's description.
struct GroundPalette {
  Vec3 grass{0.30f, 0.45f, 0.17f};
  Vec3 dirt{0.42f, 0.34f, 0.22f};
  Vec3 rock{0.46f, 0.43f, 0.38f};
  Vec3 sand{0.70f, 0.63f, 0.46f};
  Vec3 snow{0.90f, 0.92f, 0.96f};
  float sandLine = -1e6f;   // ground lower than this (world y) is sand: shores
  float snowLine = 1e6f;    // ground higher than this is snow
  float dryness = 0.0f;     // 0 lush grass .. 1 the flats dirt and sand with dry patches of grass
  float snowCover = 0.0f;   // 0..1: how white every upward-facing surface is
  float plantCover = 1.0f;  // 0..1: share of grassy ground with grass and small plants
  Vec3 flowers{0.85f, 0.78f, 0.35f};  // the small plants' heads
};

class TerrainLook : public Behaviour, public GroundPalette {
 public:
  using TrackedType = TerrainLook;  // the renderer looks for it every frame

  void setPalette(const GroundPalette& palette) { static_cast<GroundPalette&>(*this) = palette; }
};

// The first active, enabled TerrainLook of the scene; the defaults when there is none.
const TerrainLook& sceneTerrainLook(const Engine& engine);

// A pond's surface: a flat sheet at its object's height, `halfSize` in x and z round the object,
// drawn reflecting the sky (and the scene, where the quality allows). The ground hides it where
// it rises above, which draws the shore.
class WaterSurface : public Behaviour {
 public:
  using TrackedType = WaterSurface;  // the renderer looks for ponds every frame

  Vec2 halfSize{10.0f};
  Vec3 colour{0.10f, 0.22f, 0.28f};  // seen looking straight down into it
};

}  // namespace engine
