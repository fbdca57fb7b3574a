// The 2D painter's layout maths, kept apart from ImGui so it can be tested without a window.
//
// Everything here works in one pixel space (screen pixels in, screen pixels out); the painter
// maps the result to the window's display space last.
//
//   const auto starts = engine::ui_layout::alignLines(rect, {120.0f, 80.0f}, 24.0f,
//   TextAlign::Centre); const Rect bar = engine::ui_layout::filledRect(rect, image.fillAmount());
#pragma once

#include <functional>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/ui_types.h"

namespace engine::ui_layout {

// The top-left corner of each line of a text block inside `rect`: the block as a whole follows
// the vertical alignment, each line the horizontal one. Text larger than the rect spills away
// from the aligned edge (centred text spills both ways), as nothing is cut.
std::vector<Vec2> alignLines(const Rect& rect, const std::vector<float>& lineWidths,
                             float lineHeight, TextAlign alignment);

// The part of a Filled image drawn for a fill amount: from the left edge, clamped to 0..1
// (NaN draws nothing).
Rect filledRect(const Rect& rect, float fillAmount);

struct SliderLayout {
  Rect track;   // a thin bar across the middle of the rect
  Rect fill;    // the track from its left end up to the handle
  Rect handle;  // a square the height of the rect, centred on the value
};
// A horizontal slider: the handle's centre is on the left edge at 0 and the right edge at 1.
SliderLayout sliderLayout(const Rect& rect, float normalizedValue);

// A scrollbar's handle: `size` of the track, placed by `value` (0 left/top, 1 right/bottom).
// Vertical when the rect is taller than it is wide.
Rect scrollbarHandle(const Rect& rect, float value, float size);

// A widget's font size in pixels: canvas units times the canvas' vertical scale, never below 1.
float scaledFontSize(float fontSize, Vec2 canvasScale);

// The player's text scale as the painter uses it: 1 when it is not a positive number.
float textScale(float setting);

// The pixel size to draw a text of authored pixel size `size` at under the player's text scale:
// scaled, then shrunk back towards `size` (never below it) while the text's extent at that size
// (`extentAt`: the wrapped block's width and height) does not fit `room`, so larger text does
// not spill onto its neighbours where the authored size did not.
float fittedFontSize(float size, float textScale, Vec2 room,
                     const std::function<Vec2(float)>& extentAt);

// A focus ring's rect: `rect` grown by `gap` on every side.
Rect grown(const Rect& rect, float gap);

// Which of the atlas' font sizes to draw a pixel size with: the smallest that is not smaller
// (glyphs shrink cleanly), else the largest. -1 when there are none.
int pickFont(const std::vector<float>& atlasSizes, float pixelSize);

// Display units per screen pixel, for a window whose display size differs from the Screen
// service (a stale Screen, or a display scale); 1 where a size is not positive.
Vec2 displayFactor(Screen screen, Vec2 displaySize);
Rect scaled(const Rect& rect, Vec2 factor);

struct LoadingBarLayout {
  Rect frame;  // the bar's outline, centred low on the screen
  Rect fill;   // progress of the frame's inside, from the left
};
LoadingBarLayout loadingBar(Vec2 displaySize, float progress);

// The colour laid over a button's image: dimmed when it cannot be clicked, darker while held,
// lighter under the pointer; alpha 0 when nothing applies.
Colour buttonTint(bool interactable, bool hovered, bool pressed);

}  // namespace engine::ui_layout
