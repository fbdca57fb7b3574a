/*
 * Computes where and how large UI elements are drawn: text lines, bars, sliders, scrollbars, fonts
 * and button tints. Each function works from its arguments alone and keeps no state. Values that
 * stand for a fraction pass through clamp01 first, so a slider or bar cannot run past its rect's
 * ends on a wild value. Alignment is split into a horizontal and a vertical Place, which share one
 * formula.
 */
#include "engine/render/ui_painter/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui_layout {
namespace {

// NaN needs its own test because std::clamp would hand it straight back.
float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

enum class Place { Start, Middle, End };

Place horizontal(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return Place::Start;
    case TextAlign::Top:
    case TextAlign::Centre:
    case TextAlign::Bottom:
      return Place::Middle;
    default:
      return Place::End;
  }
}

Place vertical(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return Place::Start;
    case TextAlign::Left:
    case TextAlign::Centre:
    case TextAlign::Right:
      return Place::Middle;
    default:
      return Place::End;
  }
}

// The room left over may be negative: centring 140 in a room of 100 starts 20 before the rect and
// ends 20 after it.
float place(Place p, float start, float room, float extent) {
  switch (p) {
    case Place::Start:
      return start;
    case Place::Middle:
      return start + (room - extent) * 0.5f;
    default:
      return start + room - extent;
  }
}

}  // namespace

// Three lines of 20 centred in a rect 100 high form a block of 60, so they start 20, 40 and 60
// below its top. An empty list gives no positions.
std::vector<Vec2> alignLines(const Rect& rect, const std::vector<float>& lineWidths,
                             float lineHeight, TextAlign alignment) {
  const float blockHeight = lineHeight * static_cast<float>(lineWidths.size());
  float y = place(vertical(alignment), rect.y, rect.height, blockHeight);
  std::vector<Vec2> starts;
  starts.reserve(lineWidths.size());
  for (float width : lineWidths) {
    starts.push_back({place(horizontal(alignment), rect.x, rect.width, width), y});
    y += lineHeight;
  }
  return starts;
}

Rect filledRect(const Rect& rect, float fillAmount) {
  return {rect.x, rect.y, rect.width * clamp01(fillAmount), rect.height};
}

SliderLayout sliderLayout(const Rect& rect, float normalizedValue) {
  const float t = clamp01(normalizedValue);
  const float trackHeight = std::max(2.0f, rect.height * 0.3f);
  const Rect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
  // At x = 10, width 200 and value 0.25 the handle's centre is at 60. The fill ends there, under
  // the handle, and at 0 or 1 half the handle sticks out of the rect.
  const float handleX = rect.x + rect.width * t;
  return {track,
          {track.x, track.y, handleX - track.x, track.height},
          {handleX - rect.height * 0.5f, rect.y, rect.height, rect.height}};
}

Rect scrollbarHandle(const Rect& rect, float value, float size) {
  const float t = clamp01(value);
  const float share = clamp01(size);
  if (rect.height > rect.width) {
    // The handle travels only the length it leaves free: in a rect 200 high with size 0.25 it is
    // 50 long and value 1 puts its top at 150, flush with the end. Size 1 leaves no travel.
    const float length = rect.height * share;
    return {rect.x, rect.y + (rect.height - length) * t, rect.width, length};
  }
  const float length = rect.width * share;
  return {rect.x + (rect.width - length) * t, rect.y, length, rect.height};
}

float scaledFontSize(float fontSize, Vec2 canvasScale) {
  const float pixels = fontSize * canvasScale.y;
  return std::isnan(pixels) ? 1.0f : std::max(1.0f, pixels);
}

float textScale(float setting) { return setting > 0.0f ? setting : 1.0f; }  // NaN fails too

float fittedFontSize(float size, float scale, Vec2 room,
                     const std::function<Vec2(float)>& extentAt) {
  const float wanted = size * textScale(scale);
  // A scale of 1 or less returns at once without measuring. The negated test also lets a NaN size
  // out here.
  if (!(wanted > size)) return wanted;
  constexpr int kSteps = 12;  // 0.9^12 takes 150 % below 100 %
  float tried = wanted;
  // Size 20 at scale 1.5 tries 30, 27, 24.3 and 21.87; the next step is held at 20, which ends the
  // loop and is returned unmeasured. The step limit bounds the calls to extentAt, which may be
  // costly.
  for (int i = 0; i < kSteps && tried > size; ++i) {
    const Vec2 extent = extentAt(tried);
    if (extent.x <= room.x && extent.y <= room.y) return tried;
    tried = std::max(size, tried * 0.9f);
  }
  return size;
}

Rect grown(const Rect& rect, float gap) {
  return {rect.x - gap, rect.y - gap, rect.width + 2.0f * gap, rect.height + 2.0f * gap};
}

// One pass tracks both candidates: with sizes 16, 24 and 48, a wanted 20 picks 24 and a wanted 60
// falls back to 48. Strict comparisons keep the first of equal sizes.
int pickFont(const std::vector<float>& atlasSizes, float pixelSize) {
  int best = -1;
  int largest = -1;
  for (int i = 0; i < static_cast<int>(atlasSizes.size()); ++i) {
    const float size = atlasSizes[static_cast<std::size_t>(i)];
    if (largest < 0 || size > atlasSizes[static_cast<std::size_t>(largest)]) largest = i;
    if (size >= pixelSize && (best < 0 || size < atlasSizes[static_cast<std::size_t>(best)]))
      best = i;
  }
  return best >= 0 ? best : largest;
}

// Each axis is worked out alone: a screen 1280 wide on a display 2560 wide gives 2 in x whatever y
// gives. The size tests also prevent a division by zero.
Vec2 displayFactor(Screen screen, Vec2 displaySize) {
  const float fx = screen.width > 0 && displaySize.x > 0.0f
                       ? displaySize.x / static_cast<float>(screen.width)
                       : 1.0f;
  const float fy = screen.height > 0 && displaySize.y > 0.0f
                       ? displaySize.y / static_cast<float>(screen.height)
                       : 1.0f;
  return {fx, fy};
}

Rect scaled(const Rect& rect, Vec2 factor) {
  return {rect.x * factor.x, rect.y * factor.y, rect.width * factor.x, rect.height * factor.y};
}

LoadingBarLayout loadingBar(Vec2 displaySize, float progress) {
  const float width = displaySize.x * 0.5f;
  const float height = std::max(8.0f, displaySize.y * 0.025f);
  const Rect frame{(displaySize.x - width) * 0.5f, displaySize.y * 0.85f, width, height};
  // On a 1280 by 720 display the frame is 640 by 18 at (320, 612) and the inset 2.7, so the inside
  // is 634.6 wide and half progress fills 317.3.
  const float inset = std::max(1.0f, height * 0.15f);
  const Rect inside{frame.x + inset, frame.y + inset, frame.width - 2.0f * inset,
                    frame.height - 2.0f * inset};
  return {frame, filledRect(inside, progress)};
}

// The order sets the priority: a disabled button ignores the pointer, and a held one shows as
// pressed although it is usually hovered too.
Colour buttonTint(bool interactable, bool hovered, bool pressed) {
  if (!interactable) return {0.0f, 0.0f, 0.0f, 0.45f};
  if (pressed) return {0.0f, 0.0f, 0.0f, 0.25f};
  if (hovered) return {1.0f, 1.0f, 1.0f, 0.18f};
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace engine::ui_layout
