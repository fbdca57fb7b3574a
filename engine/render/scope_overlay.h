// ScopeOverlay: while one is enabled on an active object, the renderer blacks out the screen
// outside a centred circle, as a rifle scope shows. Content puts it on the object that is shown
// while the scope is up (the HUD's zoom image), so the mask follows that object's active flag.
#pragma once

#include "engine/core/object.h"

namespace engine {

class ScopeOverlay : public Behaviour {
 public:
  using TrackedType = ScopeOverlay;  // looked up every frame by the renderer

  float radius = 0.45f;  // of the screen height
};

}  // namespace engine
