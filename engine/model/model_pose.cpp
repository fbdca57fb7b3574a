/*
 * Turns clip names and phases into one local transform per node. posed starts from the rest pose,
 * lets sampleClip overwrite what the clip's channels cover, and during a fade does the same for
 * the outgoing clip and mixes the two. Because both sides start from rest, a node that just one of
 * the clips moves blends to or from its rest transform.
 */
#include "engine/model/model_pose.h"

#include <algorithm>

namespace engine {
namespace {

Vec4 valueAt(const ModelChannel& c, float t) {
  const auto& times = c.times;
  if (times.empty()) return Vec4(0.0f);
  if (t <= times.front()) return c.values.front();
  if (t >= times.back()) return c.values.back();
  // Here t lies strictly between the first and last key, so `next` is at least 1 and in range.
  // With keys 0, 0.5, 1 and t = 0.75, next is 2, prev is 1 and f is 0.5.
  const auto next =
      static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  const std::size_t prev = next - 1;
  if (c.interpolation == Interpolation::Step) return c.values[prev];
  const float span = times[next] - times[prev];
  const float f = span > 0.0f ? (t - times[prev]) / span : 0.0f;
  const Vec4 a = c.values[prev], b = c.values[next];
  if (c.path != ChannelPath::Rotation) return glm::mix(a, b, f);
  // Values are stored xyzw, while Quat's constructor takes w first.
  const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
  return Vec4(q.x, q.y, q.z, q.w);
}

}  // namespace

std::vector<NodePose> restPose(const ModelAsset& asset) {
  std::vector<NodePose> pose;
  pose.reserve(asset.nodes.size());
  for (const ModelNode& n : asset.nodes) pose.push_back({n.translation, n.rotation, n.scale});
  return pose;
}

void sampleClip(const ModelClip& clip, double seconds, std::vector<NodePose>& pose) {
  const auto t = static_cast<float>(seconds);
  for (const ModelChannel& c : clip.channels) {
    if (c.node < 0 || static_cast<std::size_t>(c.node) >= pose.size()) continue;
    NodePose& p = pose[static_cast<std::size_t>(c.node)];
    const Vec4 v = valueAt(c, t);
    switch (c.path) {
      case ChannelPath::Translation:
        p.translation = Vec3(v);
        break;
      case ChannelPath::Rotation:
        p.rotation = glm::normalize(Quat(v.w, v.x, v.y, v.z));
        break;
      case ChannelPath::Scale:
        p.scale = Vec3(v);
        break;
    }
  }
}

std::vector<NodePose> posed(const ModelAsset& asset, const AnimationPose& pose) {
  std::vector<NodePose> current = restPose(asset);
  if (const ModelClip* clip = asset.findClip(pose.clip))
    sampleClip(*clip, pose.phase * clip->length, current);
  // At full weight the outgoing clip would add nothing, so sampling it is skipped.
  if (pose.fadingClip.empty() || pose.weight >= 1.0f) return current;
  std::vector<NodePose> fading = restPose(asset);
  if (const ModelClip* clip = asset.findClip(pose.fadingClip))
    sampleClip(*clip, pose.fadingPhase * clip->length, fading);
  // The weight is the current clip's share: 0.25 shows a quarter of it and three quarters of the
  // fading one.
  const float w = std::clamp(pose.weight, 0.0f, 1.0f);
  for (std::size_t i = 0; i < current.size(); ++i) {
    current[i].translation = glm::mix(fading[i].translation, current[i].translation, w);
    current[i].rotation = glm::slerp(fading[i].rotation, current[i].rotation, w);
    current[i].scale = glm::mix(fading[i].scale, current[i].scale, w);
  }
  return current;
}

}  // namespace engine
