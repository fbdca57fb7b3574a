#include "content/art/creature_models.h"

#include <map>
#include <string>

#include "content/art/models.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"

namespace content::art {
namespace {

// A blow and a fall end where they end; walking, running, idling and flying go round.
const std::map<std::string, engine::WrapMode, std::less<>>& onceClips() {
  static const std::map<std::string, engine::WrapMode, std::less<>> wraps = {
      {"Death", engine::WrapMode::Once}, {"Attack", engine::WrapMode::Once}};
  return wraps;
}

}  // namespace

engine::MeshModel& showCreature(engine::GameObject& root, std::string_view name, float scale) {
  engine::MeshModel& model = showModel(root, name);
  if (scale == 1.0f) return model;
  // The clips move the hips' position too, so the scale cannot go on the file's own roots.
  engine::GameObject& holder = root.engine().createObject(kModelRoot, &root);
  holder.transform().localScale = engine::Vec3(scale);
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    engine::GameObject* node = model.nodes[i].get();
    if (node && model.asset->nodes[i].parent < 0) node->setParent(&holder, false);
  }
  return model;
}

engine::GameObject& headJoint(const engine::MeshModel& model) {
  const int index = model.asset ? model.asset->findNode(kHeadJoint) : -1;
  engine::GameObject* head =
      index >= 0 ? model.nodes[static_cast<std::size_t>(index)].get() : nullptr;
  if (!head) {
    throw engine::EngineError("missing joint: " + std::string(kHeadJoint) + " in model " +
                              (model.asset ? model.asset->name : std::string("(none)")));
  }
  return *head;
}

void addCreatureClips(engine::ClipPlayer& clips, const engine::MeshModel& model) {
  engine::addModelClips(clips, *model.asset, onceClips());
}

void addCreatureClips(engine::StateAnimator& states, const engine::MeshModel& model) {
  engine::addModelClips(states, *model.asset, onceClips());
}

}  // namespace content::art
