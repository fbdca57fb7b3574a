// SpritePainters: how named UI sprites look. The UI painter draws an Image's sprite and a GUI
// button's background through the painter registered for that name; content registers the
// game's icons at start-up. A name with no painter is a rounded rect in its colour, and no
// name at all a plain rect (panels and backgrounds).
//
//   auto& sprites = engine.provide(std::make_unique<engine::SpritePainters>());
//   sprites.add("crosshair", [](engine::SpriteCanvas& canvas, const engine::SpriteDraw& d) {
//     canvas.circle(d.rect.centre(), d.rect.width * 0.35f, d.colour, 2.0f);
//   });
//   sprites.addPrefix("weapons/", drawRifleIcon);  // every "weapons/..." name
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/rect.h"
#include "engine/ui/ui_types.h"

namespace engine {

// What a sprite painter draws with, in display pixels.
class SpriteCanvas {
 public:
  virtual ~SpriteCanvas() = default;
  virtual void fill(const Rect& r, Colour c, float rounding = 0.0f) = 0;
  virtual void line(Vec2 a, Vec2 b, Colour c, float thickness) = 0;
  virtual void circle(Vec2 centre, float radius, Colour c, float thickness, int segments = 32) = 0;
  virtual void filledCircle(Vec2 centre, float radius, Colour c, int segments = 32) = 0;
  virtual void pushClip(const Rect& r) = 0;
  virtual void popClip() = 0;
};

struct SpriteDraw {
  Rect rect;  // display pixels
  Colour colour{1.0f};
  bool maskedByRenderer = false;  // a ScopeOverlay on the image's object masks the screen already
};

using SpritePainter = std::function<void(SpriteCanvas&, const SpriteDraw&)>;

class SpritePainters {
 public:
  // A later painter for the same name or prefix replaces the earlier one.
  void add(std::string name, SpritePainter painter);
  void addPrefix(std::string prefix, SpritePainter painter);
  // The painter for `name`: its own first, then the longest prefix it starts with; null if none.
  const SpritePainter* find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, SpritePainter>> names_;
  std::vector<std::pair<std::string, SpritePainter>> prefixes_;
};

}  // namespace engine
