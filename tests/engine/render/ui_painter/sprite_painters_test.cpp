/*
 * Checks how SpritePainters resolves a sprite name: an exact name first, then the longest matching
 * prefix, otherwise null. The painters registered here draw nothing; each writes its tag to a
 * shared string, which painterFor returns after running the painter it found.
 */
#include "engine/render/ui_painter/sprite_painters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SpriteCanvas;
using engine::SpriteDraw;
using engine::SpritePainter;
using engine::SpritePainters;

// Each painter leaves its tag, so a test sees which one a name found.
std::string drawn;
// The lambda keeps its own copy of the tag, since the painter outlives this call.
SpritePainter tagged(std::string tag) {
  return [tag](SpriteCanvas&, const SpriteDraw&) { drawn = tag; };
}

std::string painterFor(const SpritePainters& sprites, std::string_view name) {
  const SpritePainter* painter = sprites.find(name);
  if (!painter) return "none";
  // The painters ignore the canvas, but calling one needs an object, so every override is empty.
  struct NoCanvas : SpriteCanvas {
    void fill(const engine::Rect&, engine::Colour, float) override {}
    void line(engine::Vec2, engine::Vec2, engine::Colour, float) override {}
    void circle(engine::Vec2, float, engine::Colour, float, int) override {}
    void filledCircle(engine::Vec2, float, engine::Colour, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
  } canvas;
  (*painter)(canvas, SpriteDraw{});
  return drawn;
}

TEST(SpritePainters, NamesBeforePrefixesLongestPrefixFirstAndLaterOnesReplace) {
  SpritePainters sprites;
  sprites.add("scope", tagged("scope"));
  sprites.addPrefix("weapons/", tagged("rifle"));
  sprites.addPrefix("weapons/pistols/", tagged("pistol"));
  sprites.add("weapons/special", tagged("special"));
  // weapons/pistols/P1 matches both prefixes and the longer one wins, though it was added second.
  // Plain weapons lacks the slash, and scope2 shows that an exact name does not act as a prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"scope", "scope"},
      {"weapons/Hunter", "rifle"},
      {"weapons/pistols/P1", "pistol"},
      {"weapons/special", "special"},
      {"weapons", "none"},
      {"scope2", "none"},
      {"", "none"},
  };
  for (const auto& [name, painter] : cases) EXPECT_EQ(painterFor(sprites, name), painter) << name;
  sprites.add("scope", tagged("new scope"));
  EXPECT_EQ(painterFor(sprites, "scope"), "new scope");
}

}  // namespace
