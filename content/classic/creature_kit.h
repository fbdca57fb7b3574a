// The creatures of the classic scenes and their dead bodies:
//
//   "Classic/<Kind>"        root tagged "Enemy", animals layer: CharacterMover, ClipPlayer
//                           ("Run" / "Idle"; birds "fly" / "fly glide"), Enemy (birds keep their
//                           height: no gravity), OutlineHighlighter, ProceduralModel, Status
//                           with one dead-body variant, the sniper kit's DamageReceiver with
//                           StatusHits, and the "Body" and "Head" hit zones
//   "Classic/Dead/<Kind>"   the same model playing "Death" (it rolls onto its side)
//
// <Kind> is Stag, Rabbit, Wolf, Boar, Eagle or Duck.
#pragma once

#include <string>
#include <vector>

#include "content/classic/classic_data.h"
#include "engine/core/scene.h"
#include "engine/render/procedural_model.h"

namespace content::classic {

inline constexpr float kWanderRange = 90.0f;  // the square the creatures pick targets in

std::string creatureTemplate(Creature kind);
std::string deadBodyTemplate(Creature kind);
// The creature's procedural model, for scenes that show one without its behaviour.
std::vector<engine::ModelPart> creatureModel(Creature kind);

void addCreatureTemplates(engine::Templates& templates);

}  // namespace content::classic
