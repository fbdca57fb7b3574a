// The creatures of the classic scenes and their dead bodies:
//
//   "Classic/<Kind>"        root tagged "Enemy", animals layer: CharacterMover, ClipPlayer
//                           ("Run" / "Idle"; birds "fly" / "fly glide"), Enemy (birds keep their
//                           height: no gravity), OutlineHighlighter, the kind's model (its
//                           name in lower case, scaled to the build's size under "Model"),
//                           Status with one dead-body variant, the sniper kit's DamageReceiver
//                           with StatusHits, the "Body" hit zone and the "Head" zone on the
//                           model's head joint
//   "Classic/Dead/<Kind>"   the same model playing "Death" (it rolls onto its side), its joints
//                           named as the living one's so it takes over their pose
//
// <Kind> is Stag, Rabbit, Wolf, Boar, Eagle or Duck.
#pragma once

#include <string>

#include "content/classic/classic_data.h"
#include "engine/core/scene.h"
#include "engine/model/mesh_model.h"

namespace content::classic {

inline constexpr float kWanderRange = 90.0f;  // the square the creatures pick targets in

std::string creatureTemplate(Creature kind);
std::string deadBodyTemplate(Creature kind);
// Shows the creature's model on `root` at this build's size, for scenes that show one without
// its behaviour too.
engine::MeshModel& showCreature(engine::GameObject& root, Creature kind);

void addCreatureTemplates(engine::Templates& templates);

}  // namespace content::classic
