// Data holders some scenes carry: nothing acts on them and nothing reads their fields.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

class FXBlock : public engine::Behaviour {
 public:
  std::vector<std::string> particlePrefabs;  // template paths
};

class AS_Environment : public engine::Behaviour {
 public:
  using TrackedType = AS_Environment;  // every bullet asks for the wind every physics step
  engine::Vec3 WindSpeed{0.0f};
};

class WaveEndless : public engine::Behaviour {
 public:
  static inline engine::Ref<WaveEndless> Ins;
};
