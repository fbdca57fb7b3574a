// The mission's small class-wide tallies, each with the component that (re)starts it in a
// mission scene:
//
//   DragonCounter  the animal quota, head- and body-shot counters; LevelComplete() brings up the
//                  level-clear overlay of a story mission
//   Coins          mirrors the classic cash balance "Earnings" into Coins::earning
//   PlayerHealth   the player's health, 0..100
//   GUI_Score      animal deaths since the scene's GUI_Score was created
//
// Every record offers reset() to its initial values (test fixtures only).
#pragma once

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"

class DragonCounter : public engine::Behaviour {
 public:
  static inline int totalanimals = 2;  // animals the mission asks for (the HUD quota)
  static inline int headshoots = 0;
  static inline int bodyshoots = 0;
  static inline int Missedanimals = 0;  // animals that got away

  void beforeFirstFrame() override;  // a new mission: the shot and escape counters start at 0

  // A story mission's quota is met: the level-clear overlay with the fixed reward "300" and the
  // seconds the controller had left; the mission is over from here on.
  static void LevelComplete();

  const engine::OperationTable& operations() const override;
  static void reset();
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

class Coins : public engine::Behaviour {
 public:
  static inline int earning = 0;  // "Earnings" as last read

  void beforeFirstFrame() override;  // a balance of 0 (or none) becomes 600
  void everyFrame() override;

  static void reset() { earning = 0; }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

class PlayerHealth : public engine::Behaviour {
 public:
  static inline float playerhealth = 100.0f;  // 0..100

  void beforeFirstFrame() override { playerhealth = 100.0f; }

  static void reset() { playerhealth = 100.0f; }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

class GUI_Score : public engine::Behaviour {
 public:
  static inline int score = 0;  // animal deaths; each death adds 1

  void whenCreated() override { score = 0; }

  static void reset() { score = 0; }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};
