/*
 * Rebuilds, on each GUI pass, the list of objects to outline from the enabled highlighters, whose
 * colour depends on being on target.
 */
#include "kits/outline/outline.h"

#include "engine/core/engine.h"

namespace kit {

void OutlineHighlighter::setOnTarget(bool onTarget) {
  OnTarget = onTarget;
  colour = onTarget ? onTargetColour : offTargetColour;
}

void OutlineRenderer::guiPass() {
  outlines_.clear();
  for (OutlineHighlighter* highlighter : engine().findObjectsOfType<OutlineHighlighter>()) {
    if (highlighter->enabled())
      outlines_.push_back({&highlighter->gameObject(), highlighter->colour});
  }
}

}  // namespace kit
