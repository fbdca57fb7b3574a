// The animal templates, one per species of animals.json, at the species' template path
// ("Animals/Stag", ...). Each carries what the mission's animal component expects:
//
//   root "<Name>(Clone)"   tag "Enemy", animals layer: AnimalController, OutlineHighlighter,
//                          the species' model (its type in lower case: "stag"), ClipPlayer
//                          (StateAnimator for the lion) with the file's clips and lengths,
//                          the weapon kit's DamageReceiver with the data's hit points;
//                          ground: NavAgent + Petrol (loops or walks once, per the data);
//                          flying: SplineFollower at the data's speed
//     "Body"               box collider of the data's body size, body hit zone, tag "Enemy"
//     <the model's nodes>  as in the file; its "Head" joint carries
//       "Head"             sphere collider on the joint, head hit zone, tag "Enemy"
//
// Ground animals start at the origin (the mission loader drops them onto a route); birds start
// high above it and fly in to their path.
#pragma once

#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/model/model_library.h"

namespace content {

inline constexpr float kBirdStartHeight = 60.0f;
// Seconds from an animal's death to its removal (the animal component's rule): a death clip
// must end before it, or the kill is never tallied.
inline constexpr double kBodyRemovedAfter = 4.0;

void addAnimalTemplates(engine::Templates& templates, const std::vector<Species>& species);
void buildAnimal(engine::GameObject& root, const Species& species);
// Each species' model has a "Death" clip that ends before the body is removed; else throws
// engine::ModelError "<model>.glb: problem". A model the library lacks is a missing-content error.
void checkAnimalModels(const engine::ModelLibrary& models, const std::vector<Species>& species);

}  // namespace content
