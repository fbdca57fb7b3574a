// The on-foot side of "GamePlay": the arena, the foot player with its rifles, and the endless
// and zombie mode objects (hidden as built; the manager shows the chosen one).
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace content::ride {

struct OnFootParts {
  engine::GameObject* player = nullptr;   // the manager's FpsPlayer and PlayerObj
  engine::GameObject* weapons = nullptr;  // the manager's wapon
  engine::GameObject* endless = nullptr;
  engine::GameObject* zombie = nullptr;
  engine::Text* enemyLeft = nullptr;
  engine::Text* waveText = nullptr;
  engine::Text* healthText = nullptr;
  engine::Text* ammoText = nullptr;
};

OnFootParts buildOnFoot(engine::Engine& engine);

}  // namespace content::ride
