// Pieces the ride build's scenes and templates share: coloured solid blocks, trigger zones,
// the overlay managers with their click, the scene's ad manager, layers and tags.
//
//   block(level, "Road", {0, -0.5f, 60}, {8, 1, 120}, kAsphalt);      // drawn and solid
//   zone(level, "Parking", "parking", {0, 1, 118}, {8, 2, 4}, kGreen); // a trigger, drawn flat
#pragma once

#include <string>

#include "content/data_files/sky_names.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_model.h"
#include "game/menus/ui_manager.h"
#include "game/state/scene_names.h"

namespace content::ride {

namespace layers {
inline constexpr int kTrack = 8;  // roads, ramps, tiles: what the wheels ride on
inline constexpr int kArena = 9;  // the on-foot modes' ground, baked for the spawners
inline constexpr int kRider = 11;
inline constexpr int kCreatures = 12;
}  // namespace layers

namespace tags {
using namespace game::names::tags;
using namespace game::names::ride_tags;
}  // namespace tags

inline constexpr engine::Vec4 kAsphalt{0.22f, 0.22f, 0.25f, 1.0f};
inline constexpr engine::Vec4 kGrass{0.32f, 0.5f, 0.25f, 1.0f};
inline constexpr engine::Vec4 kSand{0.78f, 0.68f, 0.45f, 1.0f};
inline constexpr engine::Vec4 kRed{0.8f, 0.15f, 0.12f, 1.0f};
inline constexpr engine::Vec4 kOrange{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr engine::Vec4 kYellow{0.95f, 0.85f, 0.2f, 1.0f};
inline constexpr engine::Vec4 kGreen{0.2f, 0.75f, 0.3f, 1.0f};
inline constexpr engine::Vec4 kBlue{0.2f, 0.45f, 0.9f, 1.0f};
inline constexpr engine::Vec4 kWood{0.45f, 0.3f, 0.15f, 1.0f};
inline constexpr engine::Vec4 kStone{0.55f, 0.55f, 0.55f, 1.0f};

// One box part of that colour, the size of the object's box.
engine::ModelPart boxPart(engine::Vec3 size, engine::Vec4 colour,
                          engine::Vec3 at = engine::Vec3(0.0f));

// A solid box collider drawn in `colour`, at world position `at`.
engine::GameObject& block(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                          engine::Vec3 size, engine::Vec4 colour, int layer = layers::kTrack);
// A trigger box tagged `tag`, drawn as a thin coloured slab at its foot.
engine::GameObject& zone(engine::GameObject& parent, const std::string& name, const char* tag,
                         engine::Vec3 at, engine::Vec3 size, engine::Vec4 colour);
// Something to look at without a collider.
engine::GameObject& scenery(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                            std::vector<engine::ModelPart> parts);
engine::GameObject& tree(engine::GameObject& parent, engine::Vec3 at, float height);

// The overlay managers with the button click, on their own root object "UIManager": the
// legacy one the template's menus use, and the current one the shared settings overlay clicks
// through. Returns the legacy one.
UIManager& addOverlayManagers(engine::Engine& engine);
// The older flows' ad manager of this scene, on the shipped ad units.
void addSceneAdManager(engine::Engine& engine);
// A sun and a sky, lit by SimpleDayNight for the time of day and weather `sky` names.
void addDaylight(engine::Engine& engine, SkyChoice sky = {});

}  // namespace content::ride
