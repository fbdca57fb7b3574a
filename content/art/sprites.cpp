#include "content/art/sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/ui_painter/sprite_painters.h"

namespace content::art {
namespace {

using engine::Colour;
using engine::Rect;
using engine::SpriteCanvas;
using engine::SpriteDraw;
using engine::Vec2;

Colour withAlpha(Colour c, float a) { return {c.r, c.g, c.b, c.a * a}; }

void drawCrosshair(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Colour c = d.colour;
  const Vec2 m = r.centre();
  const float t = std::max(1.5f, r.width * 0.04f);
  const float gap = r.width * 0.15f;
  p.line({r.x, m.y}, {m.x - gap, m.y}, c, t);
  p.line({m.x + gap, m.y}, {r.x + r.width, m.y}, c, t);
  p.line({m.x, r.y}, {m.x, m.y - gap}, c, t);
  p.line({m.x, m.y + gap}, {m.x, r.y + r.height}, c, t);
  p.circle(m, std::min(r.width, r.height) * 0.35f, c, t);
}

// The scope sprite covers the whole screen: only its dark surround and reticle are opaque, so
// the view through the lens stays visible. When the renderer masks the surround already (a
// ScopeOverlay on the same object), only the reticle is drawn.
void drawScope(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Vec2 m = r.centre();
  const float lens = std::min(r.width, r.height) * 0.45f;
  const float reach = std::hypot(r.width, r.height) * 0.5f + 2.0f;
  const Colour dark{0.0f, 0.0f, 0.0f, d.colour.a};
  if (!d.maskedByRenderer) {
    p.pushClip(r);
    p.circle(m, (lens + reach) * 0.5f, dark, reach - lens, 96);
    p.popClip();
  }
  const float t = std::max(1.0f, r.height * 0.002f);
  p.line({m.x - lens, m.y}, {m.x + lens, m.y}, dark, t);
  p.line({m.x, m.y - lens}, {m.x, m.y + lens}, dark, t);
  p.circle(m, lens, dark, t * 3.0f, 96);
}

void drawDial(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  p.fill(r, withAlpha(d.colour, 0.35f), r.width * 0.5f);
  constexpr int kTicks = 7;
  for (int i = 0; i < kTicks; ++i) {
    const float y = r.y + r.height * (0.1f + 0.8f * static_cast<float>(i) / (kTicks - 1));
    p.line({r.x + r.width * 0.3f, y}, {r.x + r.width * 0.7f, y}, d.colour,
           std::max(1.0f, r.width * 0.03f));
  }
}

void drawHandle(SpriteCanvas& p, const SpriteDraw& d) {
  p.filledCircle(d.rect.centre(), std::min(d.rect.width, d.rect.height) * 0.45f, d.colour);
}

void drawClose(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Colour c = d.colour;
  p.fill(r, {0.0f, 0.0f, 0.0f, 0.6f * c.a}, std::min(r.width, r.height) * 0.5f);
  const float in = std::min(r.width, r.height) * 0.3f;
  const float t = std::max(2.0f, r.width * 0.08f);
  p.line({r.x + in, r.y + in}, {r.x + r.width - in, r.y + r.height - in}, c, t);
  p.line({r.x + r.width - in, r.y + in}, {r.x + in, r.y + r.height - in}, c, t);
}

// A rifle seen from the side, fitted into the rect at 4:1: stock, receiver, barrel and scope.
void drawRifle(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Colour c = d.colour;
  const float w = std::min(r.width, r.height * 4.0f);
  const float h = w / 4.0f;
  const float x = r.x + (r.width - w) * 0.5f;
  const float y = r.y + (r.height - h) * 0.5f;
  const Colour wood{0.45f * c.r, 0.28f * c.g, 0.14f * c.b, c.a};
  const Colour steel{0.22f * c.r, 0.23f * c.g, 0.25f * c.b, c.a};
  p.fill({x + w * 0.62f, y + h * 0.45f, w * 0.38f, h * 0.35f}, wood, h * 0.08f);  // stock
  p.fill({x + w * 0.42f, y + h * 0.42f, w * 0.24f, h * 0.2f}, steel);             // receiver
  p.fill({x, y + h * 0.46f, w * 0.44f, h * 0.08f}, steel);                        // barrel
  p.fill({x + w * 0.4f, y + h * 0.18f, w * 0.3f, h * 0.14f}, steel, h * 0.07f);   // scope
  p.fill({x + w * 0.62f, y + h * 0.62f, w * 0.05f, h * 0.3f}, wood);              // grip
}

}  // namespace

void installSprites(engine::Engine& engine) {
  auto& sprites = engine.provide(std::make_unique<engine::SpritePainters>());
  sprites.add("crosshair", drawCrosshair);
  sprites.add("scope", drawScope);
  sprites.add("zoomdial", drawDial);
  sprites.add("zoomhandle", drawHandle);
  sprites.add("ui/close", drawClose);
  sprites.addPrefix("weapons/", drawRifle);
}

}  // namespace content::art
