/*
 * Looks up clips and nodes by name with a linear scan, where the first of several equal names
 * wins, and multiplies local transforms down the node tree into rest matrices.
 */
#include "engine/model/model_asset.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Applied to a point from right to left: scale, then rotation, then translation.
Mat4 ModelNode::localMatrix() const {
  return glm::scale(glm::translate(Mat4(1.0f), translation) * glm::mat4_cast(rotation), scale);
}

const ModelClip* ModelAsset::findClip(std::string_view clipName) const {
  for (const ModelClip& clip : clips) {
    if (clip.name == clipName) return &clip;
  }
  return nullptr;
}

int ModelAsset::findNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Mat4> ModelAsset::restMatrices() const {
  std::vector<Mat4> matrices(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Mat4 local = nodes[i].localMatrix();
    const int parent = nodes[i].parent;
    // One pass is enough because a parent's matrix is finished before its children need it.
    matrices[i] = parent >= 0 ? matrices[static_cast<std::size_t>(parent)] * local : local;
  }
  return matrices;
}

}  // namespace engine
