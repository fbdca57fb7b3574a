// "UI/MissionButton": one button of the mission list, built at the list's first cell (the list's
// ButtonGrid moves each copy to its own cell).
//
//   root   Image (sprite set by the list: locked, open, chosen) and Button -> levelInfo.OnClickbtn
//          (the list puts SelectLevel with the button's own number ahead of it)
//     0 "Number"     the mission number (LevelNO), shown once the mission is open
//     1 "Objective"  the objective lines (Discription), shown once the mission is open
//     2 "Locked"     LockedMissionFace: the number and a padlock while the mission is locked
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/widgets.h"

namespace content {

// Shows its object while the button's own number is hidden (a locked mission), with that
// number copied in, so a locked button still says which mission it is.
class LockedMissionFace : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> number;  // the button's LevelNO
  engine::Ref<engine::GameObject> face;
  engine::Ref<engine::Text> shownNumber;

  void everyFrame() override;
};

inline constexpr const char* kMissionButton = "UI/MissionButton";
inline constexpr engine::Rect kMissionButtonCell{160, 260, 360, 220};

void addMissionButton(engine::Templates& templates);

}  // namespace content
