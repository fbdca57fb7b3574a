// Small UI props: progress fills and the demo's close button.
#pragma once

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

// Fills `dotfilling` by 0.008 each frame (full after 125 frames, whatever the time scale).
class DotFill : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> dotfilling;

  void everyFrame() override;
};

// While `coolingDown`, fills `cooldown` from empty to full in `waitTime` seconds of game time.
// A waitTime of 0 or less fills it at once.
class Filling : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> cooldown;
  bool coolingDown = false;
  float waitTime = 30.0f;

  void everyFrame() override;
};

// "CloseDemo" quits the application.
class closedemo : public engine::Behaviour {
 public:
  void CloseDemo();

  const engine::OperationTable& operations() const override;
};
