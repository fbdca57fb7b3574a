// ProceduralModel: a procedural model built from primitives, for objects the renderer cannot draw
// from their colliders alone (animals, trees, rocks, water, the player's rifle). Content attaches
// one and lists the parts (the game's looks build them); parts with a role swing with the pose of
// the object's clip player or state animator, read by clip name
// ("Walk", "run", "Idle", "attack", "Death", "fly": any name containing one of these words).
//
//   auto& model = deer.addComponent<engine::ProceduralModel>();
//   model.parts = {{engine::PartShape::Box, engine::PartRole::Body, {0.0f, 1.0f, 0.0f}}};
//
// An object with a ProceduralModel is drawn from its parts; its own colliders and those of its
// children are then not drawn, so hit boxes stay invisible.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class PartShape { Box, Sphere, Capsule };
enum class PartRole { Body, Leg, Wing, Head };
enum class Motion { None, Idle, Walk, Run, Attack, Death, Fly };

struct ModelPart {
  PartShape shape = PartShape::Box;
  PartRole role = PartRole::Body;
  Vec3 position{0.0f};  // the part's centre in the object's local space
  Vec3 rotation{0.0f};  // Euler degrees, as fromEuler
  Vec3 size{1.0f};      // box edges; sphere: diameter in x; capsule: diameter x, height y
  Vec4 colour{0.6f, 0.6f, 0.6f, 1.0f};
  float phaseOffset = 0.0f;  // 0..1 along the cycle: 0.5 makes a leg step opposite another
};

class ProceduralModel : public Component {
 public:
  using TrackedType = ProceduralModel;  // looked up every frame by the renderer

  std::vector<ModelPart> parts;
  float swingScale = 1.0f;  // scales every part's swing (a heavy animal strides less)
};

// The parts shifted by `offset`: sets a model that stands on y = 0 onto an object whose origin
// is elsewhere (a tree collider's centre).
std::vector<ModelPart> moved(std::vector<ModelPart> parts, Vec3 offset);

Motion motionForClip(std::string_view clipName);
// How far a part swings (degrees) at a phase 0..1 of a motion; 0 for parts the motion keeps still.
float swingDegrees(const ModelPart& part, Motion motion, float phase);
// How far the whole model rolls onto its side (degrees): death lays it down over the clip.
float rollDegrees(Motion motion, float phase);
// The part's frame in the object's local space, swung by `swing` degrees about the pivot its
// role gives it (hip, neck, shoulder). The part's size is left to the drawer.
Mat4 partMatrix(const ModelPart& part, float swing);

}  // namespace engine
