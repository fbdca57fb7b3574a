// Outlines: objects drawn with a coloured edge, seen through a camera.
//
//   auto& outline = animal.addComponent<kit::OutlineHighlighter>();
//   outline.setOnTarget(true);                    // flag and colour together
//   auto& renderer = camera.addComponent<kit::OutlineRenderer>();
//   renderer.setEnabled(false);                   // no outlines until switched on
//   for (const kit::Outline& o : renderer.outlines()) draw(o.object, o.colour);
//
// A highlighter is switched on and off by its enabled flag. The renderer gathers, late in
// every frame, the switched-on highlighters of active objects; it is the engine's OutlineSource
// for its camera, so the engine's renderer draws them without knowing this kit.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/outline_source.h"

namespace kit {

inline constexpr engine::Vec4 kOutlineGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Vec4 kOutlineRed{1.0f, 0.0f, 0.0f, 1.0f};

class OutlineHighlighter : public engine::Behaviour {
 public:
  using TrackedType = OutlineHighlighter;  // the outline renderer gathers them every frame

  bool OnTarget = false;  // the player's aim is on this object
  engine::Vec4 onTargetColour = kOutlineGreen;
  engine::Vec4 offTargetColour = kOutlineRed;
  engine::Vec4 colour = kOutlineRed;  // what is drawn (RGBA, 0..1)

  // Sets OnTarget and picks the matching colour.
  void setOnTarget(bool onTarget);
};

using Outline = engine::OutlinedObject;  // the object and its colour

class OutlineRenderer : public engine::OutlineSource {
 public:
  // This frame's outlines, in scene order; empty while the renderer is disabled.
  const std::vector<Outline>& outlines() const override { return outlines_; }

  // The last per-frame hook: colours changed by this frame's steps are already in.
  void guiPass() override;
  void whenDisabled() override { outlines_.clear(); }

 private:
  std::vector<Outline> outlines_;
};

}  // namespace kit
