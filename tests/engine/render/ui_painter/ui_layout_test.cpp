/*
 * Checks the UI's layout arithmetic on plain numbers: where text lines start, how bars, sliders
 * and scrollbars divide their rects, and how sizes, fonts and tints are chosen. The functions take
 * values and return values, so each case stands alone with no window or engine. Many cases probe
 * the edges: zero, negative, too large and not a number.
 */
#include "engine/render/ui_painter/ui_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::ui_layout {
namespace {

// Uses EXPECT for each field, so one failure still reports the other fields; callers that loop add
// a SCOPED_TRACE to tell which case failed.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(AlignLines, PlacesOneLineInEachOfTheNineAlignments) {
  const Rect rect{100, 50, 200, 100};  // a 40 x 20 line leaves 160 x 80 of room
  struct Case {
    TextAlign alignment;
    Vec2 start;
  };
  // The start is the rect's corner plus none, half or all of the spare room: Centre gives 100 +
  // 160 / 2 = 180 and 50 + 80 / 2 = 90.
  const Case cases[] = {
      {TextAlign::TopLeft, {100, 50}},      {TextAlign::Top, {180, 50}},
      {TextAlign::TopRight, {260, 50}},     {TextAlign::Left, {100, 90}},
      {TextAlign::Centre, {180, 90}},       {TextAlign::Right, {260, 90}},
      {TextAlign::BottomLeft, {100, 130}},  {TextAlign::Bottom, {180, 130}},
      {TextAlign::BottomRight, {260, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto starts = alignLines(rect, {40.0f}, 20.0f, c.alignment);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0].x, c.start.x);
    EXPECT_FLOAT_EQ(starts[0].y, c.start.y);
  }
}

TEST(AlignLines, CentresEachLineAndTheBlockAsAWhole) {
  const auto starts = alignLines({0, 0, 100, 100}, {80.0f, 20.0f}, 10.0f, TextAlign::Centre);
  ASSERT_EQ(starts.size(), 2u);
  // Each line is centred by its own width, (100 - 80) / 2 = 10 and (100 - 20) / 2 = 40, while y is
  // shared out for the block.
  EXPECT_FLOAT_EQ(starts[0].x, 10.0f);
  EXPECT_FLOAT_EQ(starts[1].x, 40.0f);
  EXPECT_FLOAT_EQ(starts[0].y, 40.0f);  // a 20-high block in 100
  EXPECT_FLOAT_EQ(starts[1].y, 50.0f);
}

TEST(AlignLines, TextLargerThanTheRectSpillsAwayFromTheAlignedEdge) {
  // The spare room is negative here, 50 - 80 = -30 across and 10 - 30 = -20 down, and is not
  // clamped: the far edges take all of it and the centre half, -15.
  const Rect rect{0, 0, 50, 10};
  EXPECT_FLOAT_EQ(alignLines(rect, {80.0f}, 30.0f, TextAlign::TopLeft)[0].x, 0.0f);
  EXPECT_FLOAT_EQ(alignLines(rect, {80.0f}, 30.0f, TextAlign::TopLeft)[0].y, 0.0f);
  EXPECT_FLOAT_EQ(alignLines(rect, {80.0f}, 30.0f, TextAlign::BottomRight)[0].x, -30.0f);
  EXPECT_FLOAT_EQ(alignLines(rect, {80.0f}, 30.0f, TextAlign::BottomRight)[0].y, -20.0f);
  EXPECT_FLOAT_EQ(alignLines(rect, {80.0f}, 30.0f, TextAlign::Centre)[0].x, -15.0f);
  EXPECT_TRUE(alignLines(rect, {}, 30.0f, TextAlign::Centre).empty());
}

TEST(FilledRect, KeepsTheLeftShareOfTheRectClampedToZeroToOne) {
  const Rect rect{10, 20, 200, 40};
  struct Case {
    float fill;
    float width;
  };
  // A NaN fill must count as empty. An ordinary clamp would let it through, because comparisons
  // with NaN are false.
  const Case cases[] = {{0.0f, 0.0f},   {0.25f, 50.0f},
                        {1.0f, 200.0f}, {1.5f, 200.0f},
                        {-1.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    expectRect(filledRect(rect, c.fill), {10, 20, c.width, 40});
  }
}

TEST(SliderLayout, PutsTheHandleCentreOnTheValueBetweenTheEdges) {
  const Rect rect{100, 0, 200, 20};
  struct Case {
    float value;
    float handleCentre;
  };
  // The centre is 100 + 200 * value with the value clamped to 0..1, so at either end half of the
  // handle lies outside the rect.
  const Case cases[] = {
      {0.0f, 100.0f}, {0.5f, 200.0f}, {1.0f, 300.0f}, {2.0f, 300.0f}, {-1.0f, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const SliderLayout l = sliderLayout(rect, c.value);
    EXPECT_FLOAT_EQ(l.handle.centre().x, c.handleCentre);
    EXPECT_FLOAT_EQ(l.handle.height, 20.0f);
    // The fill ends under the handle's centre, leaving no gap between them.
    EXPECT_FLOAT_EQ(l.fill.x + l.fill.width, c.handleCentre);
  }
  const SliderLayout l = sliderLayout(rect, 0.5f);
  expectRect(l.track, {100, 7, 200, 6});  // 30% of the height, centred
}

TEST(ScrollbarHandle, RunsAlongTheLongSideByValueAndSize) {
  // Horizontal: 200 wide, a quarter-size handle travels 150.
  expectRect(scrollbarHandle({0, 0, 200, 20}, 0.0f, 0.25f), {0, 0, 50, 20});
  // The handle is 200 * 0.25 = 50 long, so value 1 puts it at 200 - 50 = 150 and its far end meets
  // the track's.
  expectRect(scrollbarHandle({0, 0, 200, 20}, 1.0f, 0.25f), {150, 0, 50, 20});
  // Vertical: value 0 at the top.
  expectRect(scrollbarHandle({0, 0, 20, 200}, 0.5f, 0.5f), {0, 50, 20, 100});
  // A full-size handle fills the track whatever the value; out-of-range inputs are clamped.
  expectRect(scrollbarHandle({0, 0, 200, 20}, 0.7f, 3.0f), {0, 0, 200, 20});
  expectRect(scrollbarHandle({0, 0, 200, 20}, -2.0f, 0.5f), {0, 0, 100, 20});
}

TEST(Scaling, FontSizeFollowsTheCanvasVerticalScale) {
  EXPECT_FLOAT_EQ(scaledFontSize(40.0f, {1280.0f / 1920.0f, 720.0f / 1080.0f}),
                  40.0f * 720.0f / 1080.0f);
  // Unequal factors show which axis counts: 40 * 0.5 = 20, where the horizontal factor would give
  // 80.
  EXPECT_FLOAT_EQ(scaledFontSize(40.0f, {2.0f, 0.5f}), 20.0f);
  EXPECT_FLOAT_EQ(scaledFontSize(0.0f, {1.0f, 1.0f}), 1.0f);  // never vanishes or goes negative
  EXPECT_FLOAT_EQ(scaledFontSize(std::nanf(""), {1.0f, 1.0f}), 1.0f);
}

TEST(Scaling, DisplayFactorMapsTheScreenServiceOntoTheWindow) {
  const Vec2 same = displayFactor({1280, 720}, {1280.0f, 720.0f});
  EXPECT_FLOAT_EQ(same.x, 1.0f);
  EXPECT_FLOAT_EQ(same.y, 1.0f);
  const Vec2 half = displayFactor({1920, 1080}, {960.0f, 540.0f});
  expectRect(scaled({100, 200, 40, 20}, half), {50, 100, 20, 10});
  // A zero size on either side yields a factor of 1, which avoids dividing by zero or scaling
  // everything away.
  const Vec2 minimised = displayFactor({1280, 720}, {0.0f, 0.0f});  // nothing to map onto
  EXPECT_FLOAT_EQ(minimised.x, 1.0f);
  EXPECT_FLOAT_EQ(displayFactor({0, 0}, {800.0f, 600.0f}).y, 1.0f);
}

TEST(PickFont, PrefersTheSmallestSizeNotSmallerThanAsked) {
  const std::vector<float> sizes{16.0f, 24.0f, 36.0f, 56.0f};
  // The result is an index into sizes, not a size: 25 skips 24 and takes 36, at index 2.
  EXPECT_EQ(pickFont(sizes, 10.0f), 0);
  EXPECT_EQ(pickFont(sizes, 24.0f), 1);
  EXPECT_EQ(pickFont(sizes, 25.0f), 2);
  EXPECT_EQ(pickFont(sizes, 90.0f), 3);  // larger than any: the largest, scaled up
  EXPECT_EQ(pickFont({13.0f}, 40.0f), 0);
  // With no fonts the result is -1, so a caller has to test it before indexing.
  EXPECT_EQ(pickFont({}, 20.0f), -1);
}

TEST(LoadingBar, FillsTheInsideOfItsFrameByProgress) {
  const LoadingBarLayout empty = loadingBar({1000.0f, 800.0f}, 0.0f);
  const LoadingBarLayout half = loadingBar({1000.0f, 800.0f}, 0.5f);
  // Progress 7 is clamped to 1, so this is the full bar that the half one is measured against.
  const LoadingBarLayout over = loadingBar({1000.0f, 800.0f}, 7.0f);
  EXPECT_FLOAT_EQ(half.frame.x, 250.0f);  // half the width, centred
  EXPECT_FLOAT_EQ(half.frame.width, 500.0f);
  EXPECT_FLOAT_EQ(empty.fill.width, 0.0f);
  EXPECT_GT(half.fill.x, half.frame.x);
  EXPECT_FLOAT_EQ(half.fill.width * 2.0f, over.fill.width);
  // Even a full bar stops short of the frame's right edge, so the border stays visible.
  EXPECT_LT(over.fill.x + over.fill.width, over.frame.x + over.frame.width);
}

TEST(ButtonTint, DimsUnclickableDarkensHeldAndLightensHovered) {
  // The arguments are clickable, hovered and held, in that order. The result is an overlay: r
  // tells dark from light, and alpha 0 leaves an idle button unchanged.
  EXPECT_GT(buttonTint(false, true, true).a, buttonTint(true, false, true).a);  // dimmed wins
  EXPECT_FLOAT_EQ(buttonTint(false, false, false).r, 0.0f);
  EXPECT_FLOAT_EQ(buttonTint(true, true, true).r, 0.0f);  // held beats hovered
  EXPECT_FLOAT_EQ(buttonTint(true, true, false).r, 1.0f);
  EXPECT_FLOAT_EQ(buttonTint(true, false, false).a, 0.0f);
}

TEST(FittedFontSize, ScalesTextUpAndShrinksItBackOnlyAsFarAsTheAuthoredSize) {
  // A one-line text four sizes wide and one size high.
  const auto extent = [](float size) { return Vec2(4.0f * size, size); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The authored size is 20. Scale 1.5 asks for 30, but a 25-high room caps it at 25; scale 1.25
  // asks for 25, which is 100 wide, so a room of 88 caps it at 88 / 4 = 22. Below 20 it never
  // shrinks, even if the text overflows, and a NaN or negative scale counts as none.
  const struct {
    const char* name;
    float scale;
    Vec2 room;
    float atLeast;
    float atMost;
  } cases[] = {
      {"room to spare", 1.5f, {1000, 1000}, 30.0f, 30.0f},
      {"shrunk to fit the height", 1.5f, {1000, 25}, 20.0f, 25.0f},
      {"shrunk to fit the width", 1.25f, {88, 1000}, 20.0f, 22.0f},
      {"no room even unscaled", 1.5f, {10, 10}, 20.0f, 20.0f},
      {"unscaled", 1.0f, {10, 10}, 20.0f, 20.0f},
      {"not a number", nan, {1000, 1000}, 20.0f, 20.0f},
      {"not positive", -2.0f, {1000, 1000}, 20.0f, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float size = fittedFontSize(20.0f, c.scale, c.room, extent);
    // A range, not an exact size, so the fitting may stop a little under the limit but never above
    // it.
    EXPECT_GE(size, c.atLeast);
    EXPECT_LE(size, c.atMost);
  }
}

}  // namespace
}  // namespace engine::ui_layout
