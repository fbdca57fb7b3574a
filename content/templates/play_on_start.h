// PlayOnStart: plays a clip (or, on a state animator, a state) of its own object before the
// object's first frame, unless something already started one, as an authored "play
// automatically" clip would. A ground animal walks its route from the start; nothing in the
// game plays its walk until its speed changes.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace content {

class PlayOnStart : public engine::Behaviour {
 public:
  std::string clip;

  void beforeFirstFrame() override;
};

}  // namespace content
