// OutlineSource: a component on a camera's object that lists the objects the renderer draws with
// a coloured edge through that camera, visible through whatever stands in front. The renderer
// reads every enabled source on the camera after the frame's steps; how objects get chosen (a
// highlighter kit, a target picker) is the source's own business.
//
//   class MarkedTargets : public engine::OutlineSource {
//    public:
//     const std::vector<engine::OutlinedObject>& outlines() const override { return marked_; }
//     ...
//   };
//   camera.gameObject().addComponent<MarkedTargets>();
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

struct OutlinedObject {
  Ref<GameObject> object;  // drawn with the models and shapes under it
  Vec4 colour{0.0f};       // RGBA, 0..1
};

class OutlineSource : public Behaviour {
 public:
  // This frame's outlined objects, in drawing order.
  virtual const std::vector<OutlinedObject>& outlines() const = 0;
};

}  // namespace engine
