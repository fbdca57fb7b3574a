// The creatures the free modes' spawners put down around the player, for the assault rifles:
//
//   "Creatures/Boar", "Creatures/Wolf"    the contract mode's animal spawner
//   "Zombies/Walker", "Zombies/Runner"    the zombie mode's spawner
//
//   root "<Name>(Clone)"   creatures layer: NavAgent, kit::CreatureHealth, the "boar", "wolf" or
//                          "person" model with its clips on a ClipPlayer, kit::ChasingCreature
//                          playing them ("Run", a walker "Walk"; "Idle", "Attack", "Death")
//     "Body"               box collider the rounds strike (creatures layer)
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace content {

std::vector<std::string> contractCreatures();
std::vector<std::string> zombieCreatures();

void addCreatureTemplates(engine::Templates& templates);

}  // namespace content
