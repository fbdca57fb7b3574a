// The sniper input's class-wide shot counter (firecount, firestatus of FPSInputController).
// It lives here, below the controls module that counts with it, because the mission
// controller's waittoshow() clears it; nothing reads it yet.
#pragma once

#include "engine/core/class_wide_state.h"

struct FireCounter {
  static inline int firecount = 0;
  static inline bool firestatus = false;

  static void reset() {  // test fixtures only
    firecount = 0;
    firestatus = false;
  }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};
