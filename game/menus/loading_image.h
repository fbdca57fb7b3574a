// LoadingImage: a component of loading screens. The classic flow's play and weapon buttons raise
// loadingstart when pressed; every loading screen lowers it again before its first frame.
#pragma once

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"

class LoadingImage : public engine::Behaviour {
 public:
  static inline bool loadingstart = false;

  void beforeFirstFrame() override;

  static void reset() { loadingstart = false; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};
