/*
 * Picks tree and rock files by plain arithmetic on an index, so one index gives the same file on
 * each run, and places a model by changing its top nodes while the object's own transform stays as
 * it was.
 */
#include "content/art/scenery.h"

#include <cstdlib>

#include "content/art/models.h"

namespace content::art {

engine::MeshModel& showPlaced(engine::GameObject& root, std::string_view name,
                              const Placement& placement) {
  engine::MeshModel& model = showModel(root, name);
  const engine::Quat turn = glm::angleAxis(glm::radians(placement.yaw), engine::Vec3(0, 1, 0));
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    engine::GameObject* node = model.nodes[i].get();
    // Child nodes follow their parent, so placing them as well would apply the placement twice.
    if (!node || model.asset->nodes[i].parent >= 0) continue;
    engine::Transform& t = node->transform();
    // Scale, then turn, then offset: with scale 0.5 and offset y -2.5, a node at y 4 lands at
    // -0.5.
    t.localPosition = placement.offset + turn * (placement.scale * t.localPosition);
    t.localRotation = turn * t.localRotation;
    t.localScale = placement.scale * t.localScale;
  }
  return model;
}

std::string treeFile(Trees trees, int i) {
  const int n = std::abs(i);
  // Tested first, so it wins in both places: 10 is dead although 10 % 3 is 1.
  if (n % 7 == 3) return "tree_dead";
  if (trees == Trees::Savanna) return "tree_savanna";
  return n % 3 == 1 ? "tree_broadleaf" : "tree_pine";
}

float treeFileHeight(std::string_view file) {
  if (file == "tree_pine") return 10.0f;
  if (file == "tree_savanna") return 6.0f;
  return 8.0f;  // broadleaf and dead
}

std::string rockFile(int i) { return "rock_" + std::to_string(std::abs(i) % 3 + 1); }

}  // namespace content::art
