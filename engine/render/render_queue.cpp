/*
 * Empties both request lists together, so no request outlives its frame.
 */
#include "engine/render/render_queue.h"

namespace engine {

void RenderQueue::clear() {
  passes_.clear();
  cameraRenders_.clear();
}

}  // namespace engine
