// ProceduralModel: a procedural model built from primitives, for objects the renderer cannot draw
// from their colliders alone (animals, trees, rocks, water, the player's rifle). Content attaches
// one and lists the parts; parts with a
// role swing with the pose of the object's clip player or state animator, read by clip name
// ("Walk", "run", "Idle", "attack", "Death", "fly": any name containing one of these words).
//
//   auto& model = deer.addComponent<engine::ProceduralModel>();
//   model.parts = engine::ProceduralModel::quadruped({0.6f, 0.7f, 1.4f}, {0.55f, 0.38f, 0.22f, 1.0f});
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
  Vec3 position{0.0f};           // the part's centre in the object's local space
  Vec3 rotation{0.0f};           // Euler degrees, as fromEuler
  Vec3 size{1.0f};               // box edges; sphere: diameter in x; capsule: diameter x, height y
  Vec4 colour{0.6f, 0.6f, 0.6f, 1.0f};
  float phaseOffset = 0.0f;      // 0..1 along the cycle: 0.5 makes a leg step opposite another
};

class ProceduralModel : public Component {
 public:
  std::vector<ModelPart> parts;
  float swingScale = 1.0f;  // scales every part's swing (a heavy animal strides less)

  // A four-legged animal standing on y = 0 facing +Z: body, head, four legs.
  static std::vector<ModelPart> quadruped(Vec3 bodySize, Vec4 colour);
  // A bird with its body at y = 0 facing +Z: body, head and two wings.
  static std::vector<ModelPart> bird(float bodyLength, Vec4 colour);

  // Scenery: still parts only, each standing on y = 0 unless said otherwise.
  // A pine `height` tall: a trunk under tiers of foliage that narrow to the top.
  static std::vector<ModelPart> conifer(float height, Vec4 foliage, Vec4 trunk);
  // A lone grassland tree: a leaning trunk, two boughs and a wide flat crown.
  static std::vector<ModelPart> broadTree(float height, Vec4 foliage, Vec4 trunk);
  // A rock centred on y = 0 that fills a box of `size`: a tilted block with lumps on it.
  // `variant` (any int) picks one of a few shapes, so neighbours differ.
  static std::vector<ModelPart> rock(Vec3 size, Vec4 colour, int variant);
  // A clump of reed stalks with a few seed heads.
  static std::vector<ModelPart> reeds(float height, Vec4 colour);
  // A flat water sheet at y = 0, `halfSize` in x and z. Laid at the water level over a hollow,
  // the ground hides it wherever it rises above, which draws the shore.
  static std::vector<ModelPart> water(Vec2 halfSize, Vec4 colour);

  struct RifleLook {
    float barrelLength = 0.6f;  // metres beyond the receiver
    float scopeLength = 0.3f;
    Vec4 stock{0.42f, 0.26f, 0.14f, 1.0f};
    Vec4 metal{0.16f, 0.16f, 0.17f, 1.0f};
  };
  // A scoped rifle pointing along +Z with its grip at the origin: stock, receiver, barrel, scope.
  static std::vector<ModelPart> rifle(const RifleLook& look);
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
