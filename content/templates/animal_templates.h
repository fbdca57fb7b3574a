// The animal templates, one per species of animals.json, at the species' template path
// ("Animals/Stag", ...). Each carries what the mission's animal component expects:
//
//   root "<Name>(Clone)"   tag "Enemy", animals layer: AnimalController, OutlineHighlighter,
//                          ClipPlayer (StateAnimator for the lion) with the data's clip lengths,
//                          the weapon kit's DamageReceiver with the data's hit points;
//                          ground: NavAgent + Petrol (loops or walks once, per the data);
//                          flying: SplineFollower at the data's speed
//     "Body"               box collider of the data's body size, body hit zone, tag "Enemy"
//     "Head"               sphere collider at the front top, head hit zone, tag "Enemy"
//
// Ground animals start at the origin (the mission loader drops them onto a route); birds start
// high above it and fly in to their path.
#pragma once

#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace content {

inline constexpr float kBirdStartHeight = 60.0f;

void addAnimalTemplates(engine::Templates& templates, const std::vector<Species>& species);
void buildAnimal(engine::GameObject& root, const Species& species);

}  // namespace content
