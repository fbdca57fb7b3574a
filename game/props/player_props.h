// Props about the player: the level start point and a pick-up that names what touched it.
#pragma once

#include <functional>

#include "engine/core/object.h"

// Before its first frame, in the legacy Story mode, moves its object to the start point of
// level `currentlevel` (entry currentlevel - 1 of the ride play-scene manager's `levelpos`).
// Other modes leave the object where the scene put it.
class PlayerController : public engine::Behaviour {
 public:
  // The start point of a level by its 0-based index. The play-scene manager lives in a library
  // above this one, so it lends its start points here when created, e.g.
  //   PlayerController::levelStartPoint = [](int i) -> engine::GameObject& {
  //     return GameManager::instance.require().levelpos.at(i).require();
  //   };
  // Unset, or with no point for the level, the move ends with an error.
  static inline std::function<engine::GameObject&(int levelIndex)> levelStartPoint;

  void beforeFirstFrame() override;
};

namespace SniperMode {
// The current twin has no behaviour.
class PlayerController : public engine::Behaviour {};
}  // namespace SniperMode

// Writes the name of whatever collides with it to the log.
class PickUpTrigger : public engine::Behaviour {
 public:
  void contactBegin(const engine::Contact& contact) override;
};
