#include "content/art/sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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

// The scope's wind arrow, turned `degrees` clockwise from pointing straight up: a shaft with a
// head, on a faint disc so it reads over the scope's dark surround and the view alike.
void drawWindArrow(SpriteCanvas& p, const SpriteDraw& d, float degrees) {
  const Rect& r = d.rect;
  const Vec2 m = r.centre();
  const float reach = std::min(r.width, r.height) * 0.42f;
  const float a = degrees * 3.14159265f / 180.0f;
  const Vec2 along{std::sin(a), -std::cos(a)};  // screen y grows downward
  const Vec2 side{-along.y, along.x};
  const float t = std::max(2.0f, reach * 0.12f);
  p.circle(m, reach * 1.12f, withAlpha(d.colour, 0.35f), std::max(1.0f, t * 0.4f));
  const Vec2 tip = m + along * reach;
  p.line(m - along * reach, tip, d.colour, t);
  p.line(tip, tip - along * (reach * 0.5f) + side * (reach * 0.4f), d.colour, t);
  p.line(tip, tip - along * (reach * 0.5f) - side * (reach * 0.4f), d.colour, t);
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

// A model's card before its picture is rendered (and in a run that draws nothing): an empty
// frame, so no stand-in drawing shows in its place.
void drawCardFrame(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Colour c = withAlpha(d.colour, 0.35f);
  const float t = std::max(1.0f, std::min(r.width, r.height) * 0.02f);
  const Vec2 a{r.x, r.y}, b{r.x + r.width, r.y}, e{r.x + r.width, r.y + r.height},
      f{r.x, r.y + r.height};
  p.line(a, b, c, t);
  p.line(b, e, c, t);
  p.line(e, f, c, t);
  p.line(f, a, c, t);
}

// A padlock centred in the rect: a shackle arc over a solid body with a keyhole cut in it.
void drawLock(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const Colour c = d.colour;
  const float side = std::min(r.width, r.height);
  const Vec2 m = r.centre();
  const float bodyW = side * 0.7f, bodyH = side * 0.5f;
  const Rect body{m.x - bodyW * 0.5f, m.y - bodyH * 0.1f, bodyW, bodyH};
  const float t = std::max(2.0f, side * 0.1f);
  const float arc = side * 0.22f;
  p.pushClip({r.x, r.y, r.width, body.y - r.y + t});  // the shackle's upper half only
  p.circle({m.x, body.y}, arc, c, t, 32);
  p.popClip();
  p.line({m.x - arc, body.y}, {m.x - arc, body.y + t}, c, t);
  p.line({m.x + arc, body.y}, {m.x + arc, body.y + t}, c, t);
  p.fill(body, c, side * 0.06f);
  const Colour hole{0.0f, 0.0f, 0.0f, 0.75f * c.a};
  p.filledCircle({m.x, body.y + bodyH * 0.4f}, side * 0.06f, hole, 16);
  p.fill({m.x - side * 0.025f, body.y + bodyH * 0.4f, side * 0.05f, bodyH * 0.35f}, hole);
}

// Horizontal bands from `top` to `bottom`: a cheap gradient on a canvas of plain fills.
void drawBands(SpriteCanvas& p, const Rect& r, Colour top, Colour bottom, int bands) {
  const float h = r.height / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
    const Colour c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                   top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    p.fill({r.x, r.y + h * static_cast<float>(i), r.width, h + 1.0f}, c);
  }
}

// The classic level pages' backdrop: an evening sky over dark hills.
void drawLevelPagesBackdrop(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  drawBands(p, {r.x, r.y, r.width, r.height * 0.7f}, {0.08f, 0.12f, 0.22f, 1.0f},
            {0.45f, 0.35f, 0.3f, 1.0f}, 12);
  p.pushClip(r);
  p.filledCircle({r.x + r.width * 0.25f, r.y + r.height * 1.1f}, r.width * 0.45f,
                 {0.1f, 0.16f, 0.1f, 1.0f}, 64);
  p.filledCircle({r.x + r.width * 0.8f, r.y + r.height * 1.2f}, r.width * 0.5f,
                 {0.07f, 0.12f, 0.08f, 1.0f}, 64);
  p.popClip();
  p.fill({r.x, r.y + r.height * 0.9f, r.width, r.height * 0.1f}, {0.05f, 0.09f, 0.06f, 1.0f});
}

// An open level's card: a small landscape (sky, sun, hill, a pine) in a light frame. The level
// number moves the sun, so neighbours differ.
void drawLevelCard(SpriteCanvas& p, const SpriteDraw& d, int level) {
  const Rect& r = d.rect;
  const float a = d.colour.a;
  const float round = std::min(r.width, r.height) * 0.08f;
  p.fill(r, {0.95f * d.colour.r, 0.9f * d.colour.g, 0.75f * d.colour.b, a}, round);
  const float in = std::max(3.0f, r.width * 0.05f);
  const Rect view{r.x + in, r.y + in, r.width - 2.0f * in, r.height - 2.0f * in};
  p.pushClip(view);
  drawBands(p, view, {0.35f, 0.55f, 0.85f, a}, {0.85f, 0.75f, 0.55f, a}, 6);
  const float sunX = view.x + view.width * (0.2f + 0.08f * static_cast<float>(level % 8));
  p.filledCircle({sunX, view.y + view.height * 0.3f}, view.width * 0.09f, {1.0f, 0.9f, 0.5f, a});
  p.filledCircle({view.x + view.width * 0.3f, view.y + view.height * 1.25f}, view.width * 0.75f,
                 {0.25f, 0.45f, 0.2f, a}, 48);
  p.filledCircle({view.x + view.width * 0.95f, view.y + view.height * 1.35f}, view.width * 0.7f,
                 {0.18f, 0.36f, 0.16f, a}, 48);
  const Vec2 pine{view.x + view.width * 0.72f, view.y + view.height * 0.58f};
  for (int tier = 0; tier < 3; ++tier) {
    const float w = view.width * (0.08f + 0.04f * static_cast<float>(tier));
    p.fill({pine.x - w * 0.5f, pine.y + view.height * 0.07f * static_cast<float>(tier), w,
            view.height * 0.08f},
           {0.08f, 0.25f, 0.1f, a});
  }
  p.popClip();
}

// A locked level's card: dark, framed, with a padlock.
void drawLockedCard(SpriteCanvas& p, const SpriteDraw& d) {
  const Rect& r = d.rect;
  const float round = std::min(r.width, r.height) * 0.08f;
  p.fill(r, {0.35f, 0.35f, 0.38f, d.colour.a}, round);
  const float in = std::max(3.0f, r.width * 0.05f);
  p.fill({r.x + in, r.y + in, r.width - 2.0f * in, r.height - 2.0f * in},
         {0.12f, 0.13f, 0.15f, d.colour.a}, round * 0.6f);
  const float side = std::min(r.width, r.height) * 0.4f;
  drawLock(p, {{r.centre().x - side * 0.5f, r.centre().y - side * 0.5f, side, side},
               {0.8f, 0.8f, 0.82f, d.colour.a},
               false});
}

}  // namespace

void installSprites(engine::Engine& engine) {
  auto& sprites = engine.provide(std::make_unique<engine::SpritePainters>());
  sprites.add("crosshair", drawCrosshair);
  sprites.add("scope", drawScope);
  sprites.add("zoomdial", drawDial);
  sprites.add("zoomhandle", drawHandle);
  // ScopeReadouts picks one of 36, 10 degrees apart.
  for (int step = 0; step < 36; ++step) {
    sprites.add("wind/arrow" + std::to_string(step), [step](SpriteCanvas& p, const SpriteDraw& d) {
      drawWindArrow(p, d, 10.0f * static_cast<float>(step));
    });
  }
  sprites.add("ui/close", drawClose);
  sprites.add("ui/card_frame", drawCardFrame);
  sprites.add("ui/lock", drawLock);
  sprites.add("classic/pages", drawLevelPagesBackdrop);
  sprites.add("classic/locked", drawLockedCard);
  for (int level = 1; level <= 8; ++level) {
    sprites.add("classic/level" + std::to_string(level),
                [level](SpriteCanvas& p, const SpriteDraw& d) { drawLevelCard(p, d, level); });
  }
}

}  // namespace content::art
