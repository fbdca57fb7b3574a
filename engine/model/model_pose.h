// Sampling a model's clips: each node's local transform at a moment of a clip, and the blend of
// two clips during a cross-fade. Pure functions of the asset, so they run headless.
#pragma once

#include <vector>

#include "engine/anim/playback.h"
#include "engine/model/model_asset.h"

namespace engine {

struct NodePose {
  Vec3 translation{0.0f};
  Quat rotation = kIdentity;
  Vec3 scale{1.0f};
};

std::vector<NodePose> restPose(const ModelAsset& asset);
// Writes the clip's channels at `seconds` into `pose` (left as it is where the clip is silent).
// Before the first key a channel holds its first value, after the last its last.
void sampleClip(const ModelClip& clip, double seconds, std::vector<NodePose>& pose);
// What a player's pose shows: the current clip at phase x its length, blended by weight with the
// clip it fades from. A clip the file does not have counts as the rest pose.
std::vector<NodePose> posed(const ModelAsset& asset, const AnimationPose& pose);

}  // namespace engine
