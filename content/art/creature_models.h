// The living things' looks: a creature's model file on its root, at the file's size or scaled
// for a build that wants another, and the joint its head zone hangs off.
//
//   engine::MeshModel& model = content::art::showCreature(root, "stag");
//   engine::GameObject& head = content::art::headJoint(model);  // the file's "Head" joint
//   content::art::addCreatureClips(root.addComponent<engine::ClipPlayer>(), model);
#pragma once

#include <string_view>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/object.h"
#include "engine/model/mesh_model.h"

namespace content::art {

inline constexpr const char* kModelRoot = "Model";  // the scaled holder of a resized model
inline constexpr const char* kHeadJoint = "Head";

// Shows the named model on `root`. With a scale other than 1 the file's nodes hang under a
// "Model" child that carries it, so the root's own colliders keep their sizes.
engine::MeshModel& showCreature(engine::GameObject& root, std::string_view name,
                                float scale = 1.0f);
// The model's "Head" joint object; a model without one is a missing-content error.
engine::GameObject& headJoint(const engine::MeshModel& model);
// Every clip of the model's file with its length from the file: "Death" and "Attack" play
// once, the rest loop.
void addCreatureClips(engine::ClipPlayer& clips, const engine::MeshModel& model);
void addCreatureClips(engine::StateAnimator& states, const engine::MeshModel& model);

}  // namespace content::art
