// MeshModel: a glTF model shown on a scene object. instantiateModel makes one child object per
// node of the file, named and nested as there, so hit zones can hang off a joint ("Head") and a
// pose can be copied child by child by name; the renderer draws the meshes at those objects.
//
//   auto deer = library.get("deer");
//   auto& model = engine::instantiateModel(object, deer);
//   auto& clips = object.addComponent<engine::ClipPlayer>();
//   engine::addModelClips(clips, *deer, {{"Death", engine::WrapMode::Once}});  // others loop
//   clips.crossFade("Walk", 0.3);
//
// Every frame the model reads the pose of the ClipPlayer or StateAnimator on its object (or the
// first one under it) and writes the local transforms of the nodes the file's clips move; a
// clip the file does not have leaves them at rest. The pose is read in the model's own
// everyFrame, so it may show the player's state of the frame before, depending on hook order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/object.h"
#include "engine/model/model_asset.h"

namespace engine {

class MeshModel : public Behaviour {
 public:
  using TrackedType = MeshModel;  // the renderer gathers them every frame

  void everyFrame() override { applyPose(); }

  // Poses the node objects from the object's player or animator now.
  void applyPose();

  std::shared_ptr<const ModelAsset> asset;
  std::vector<Ref<GameObject>> nodes;   // one per asset node, in the asset's order
  std::vector<Ref<GameObject>> joints;  // the first skin's joints, in skin order

 private:
  AnimationPose currentPose();

  Ref<ClipPlayer> player_;
  Ref<StateAnimator> animator_;
};

// Makes the node objects under `root` and adds a MeshModel holding them.
MeshModel& instantiateModel(GameObject& root, std::shared_ptr<const ModelAsset> asset);

// Adds each of the file's clips with its length from the file; the wrap mode is the one given
// for its name, Loop for names not given.
void addModelClips(ClipPlayer& player, const ModelAsset& asset,
                   const std::map<std::string, WrapMode, std::less<>>& wraps = {});
void addModelClips(StateAnimator& animator, const ModelAsset& asset,
                   const std::map<std::string, WrapMode, std::less<>>& wraps = {});

}  // namespace engine
