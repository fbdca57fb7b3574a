// Lights and reflection probes. A light shines along its object's +Z; switching it off is
// disabling it or deactivating its object. A reflection probe is re-rendered on request only.
#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  using TrackedType = Light;  // the renderer looks for the sun every frame

  LightType type = LightType::Directional;
  Vec4 colour{1.0f};  // RGBA, 0..1
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: how far they reach

  Vec3 direction() const { return transform().forward(); }  // where the light travels
};

class ReflectionProbe : public Behaviour {
 public:
  // Asks for a fresh capture; returns the request's number (1, 2, ...). The renderer captures
  // once for all requests made since its last capture.
  int renderProbe() { return ++renderRequests_; }
  int renderRequests() const { return renderRequests_; }

 private:
  int renderRequests_ = 0;
};

}  // namespace engine
