// Scenery from the model files: which file a tree, rock or reed clump shows, and a model placed
// inside its object's frame (moved, turned and scaled) so the object itself keeps the collider
// and transform the game's rules see.
//
//   content::art::showPlaced(tree, content::art::treeFile(content::art::Trees::Forest, i),
//                            {.offset = {0, -h / 2, 0}, .scale = Vec3(h / art::kTreeFileHeight)});
#pragma once

#include <string>
#include <string_view>

#include "engine/model/mesh_model.h"

namespace content::art {

// Where the file's model sits in its object's frame.
struct Placement {
  engine::Vec3 offset{0.0f};
  float yaw = 0.0f;  // degrees about +Y
  engine::Vec3 scale{1.0f};
};

// Shows the named model on `root` with its top nodes placed as given.
engine::MeshModel& showPlaced(engine::GameObject& root, std::string_view name,
                              const Placement& placement);

// What trees a place grows: forests pines with broadleaves among them, the savanna its flat
// crowned trees; dead trees stand here and there in both.
enum class Trees { Forest, Savanna };

// The tree file for the `i`-th tree of a place (any int; neighbours differ).
std::string treeFile(Trees trees, int i);
// The height the tree file is built to, for scaling it to a tree of a given height.
float treeFileHeight(std::string_view file);
// One of the three rock files for the `i`-th rock. Each fills a 1 x 0.7 x 0.8 box round its
// origin, so a rock of box (s, 0.7 s, 0.8 s) scales it by s.
std::string rockFile(int i);

inline constexpr float kReedsFileHeight = 2.0f;
inline constexpr float kBushFileHeight = 1.2f;
// The water file is a 2 x 2 sheet with its top at y = 0: a pond scales it by its half-size.

}  // namespace content::art
