/*
 * Poses a tree of scene objects from a model's animation. instantiateModel builds the objects and
 * a MeshModel that refers to them in asset order; that shared order lets applyPose use one index
 * for the asset's node, the sampled pose and the object. applyPose asks currentPose what is
 * playing and has posed() turn the answer into node transforms. addModelClips registers the
 * asset's clip names and lengths, so the name a player reports can be found again in the asset.
 */
#include "engine/model/mesh_model.h"

#include "engine/core/engine.h"
#include "engine/model/model_pose.h"

namespace engine {
namespace {

WrapMode wrapFor(const std::string& name, const std::map<std::string, WrapMode, std::less<>>& w) {
  auto it = w.find(name);
  return it == w.end() ? WrapMode::Loop : it->second;
}

}  // namespace

// The player or animator is looked up once, not every frame: a walk through the object and its
// joints would cost each animal each frame. Looked up again while there is none, or it went.
AnimationPose MeshModel::currentPose() {
  if (const ClipPlayer* p = player_.get()) return p->pose();
  if (const StateAnimator* a = animator_.get()) return a->pose();
  player_ = gameObject().getComponentInChildren<ClipPlayer>();
  if (const ClipPlayer* p = player_.get()) return p->pose();
  animator_ = gameObject().getComponentInChildren<StateAnimator>();
  if (const StateAnimator* a = animator_.get()) return a->pose();
  return {};
}

void MeshModel::applyPose() {
  // `nodes` is public and may not match the asset; with a different size the indices below could
  // run past its end.
  if (!asset || asset->animatedNodes.empty() || nodes.size() != asset->nodes.size()) return;
  const std::vector<NodePose> pose = posed(*asset, currentPose());
  // Other nodes are not written here, so a transform that game code gives them lasts.
  for (int index : asset->animatedNodes) {
    GameObject* node = nodes[static_cast<std::size_t>(index)].get();
    if (!node) continue;
    const NodePose& p = pose[static_cast<std::size_t>(index)];
    Transform& t = node->transform();
    t.localPosition = p.translation;
    t.localRotation = p.rotation;
    t.localScale = p.scale;
  }
}

MeshModel& instantiateModel(GameObject& root, std::shared_ptr<const ModelAsset> asset) {
  std::vector<Ref<GameObject>> nodes;
  if (asset) {
    for (const ModelNode& n : asset->nodes) {
      // Parents come before children in the asset, so the parent's object is already in `nodes`.
      GameObject* parent = n.parent >= 0 ? nodes[static_cast<std::size_t>(n.parent)].get() : &root;
      GameObject& object = root.engine().createObject(n.name, parent);
      Transform& t = object.transform();
      t.localPosition = n.translation;
      t.localRotation = n.rotation;
      t.localScale = n.scale;
      nodes.emplace_back(object);
    }
  }
  auto& model = root.addComponent<MeshModel>();
  model.nodes = std::move(nodes);
  if (asset && !asset->skins.empty()) {
    for (int joint : asset->skins.front().joints)
      model.joints.push_back(model.nodes[static_cast<std::size_t>(joint)]);
  }
  // Moved last, because the skin above is still read through `asset`.
  model.asset = std::move(asset);
  return model;
}

void addModelClips(ClipPlayer& player, const ModelAsset& asset,
                   const std::map<std::string, WrapMode, std::less<>>& wraps) {
  for (const ModelClip& clip : asset.clips)
    player.addClip(clip.name, clip.length, wrapFor(clip.name, wraps));
}

void addModelClips(StateAnimator& animator, const ModelAsset& asset,
                   const std::map<std::string, WrapMode, std::less<>>& wraps) {
  for (const ModelClip& clip : asset.clips)
    animator.addState(clip.name, clip.length, wrapFor(clip.name, wraps));
}

}  // namespace engine
