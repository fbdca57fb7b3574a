/*
 * Builds and draws one frame's 2D layer in two phases. record() starts an ImGui frame, makes a
 * Painter over the background draw list and fills it back to front; submit() then hands the
 * finished draw data to the OpenGL backend. Widgets and GUI commands arrive in screen units: hover
 * tests use those directly, while drawing first goes through Painter::display(). Painter and
 * PointerState are rebuilt for each record(), whereas fonts, the ImGui context and the recorded
 * flag persist in UiPainter::State. Functions that enter from outside and touch ImGui make that
 * context current first.
 */
#include "engine/render/ui_painter/ui_painter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/video_player.h"
#include "engine/input/input.h"
#include "engine/render/scope_overlay.h"
#include "engine/render/ui_painter/sprite_painters.h"
#include "engine/render/ui_painter/ui_layout.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

namespace layout = ui_layout;

// Pixel sizes baked into the font atlas, one ImFont each. Text of another size is scaled from the
// one pickFont() chooses.
constexpr std::array<float, 4> kFontSizes{16.0f, 24.0f, 36.0f, 56.0f};
constexpr float kPi = 3.14159265f;

ImVec2 im(Vec2 v) { return {v.x, v.y}; }
ImVec2 topLeft(const Rect& r) { return {r.x, r.y}; }
ImVec2 bottomRight(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
ImU32 colourOf(Colour c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }
// Darkens and also fades: white at alpha 0.9 becomes 0.6 grey at alpha 0.63.
Colour dimmed(Colour c, bool dim) {
  return dim ? Colour(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.7f) : c;
}

// A file that starts like a TrueType or OpenType font; ImGui asserts on anything else.
bool looksLikeFont(const std::string& path) {
  // A missing file, or one shorter than four bytes, fails the read and counts as no font, which
  // sends loadFonts() to its fallback.
  std::ifstream file(path, std::ios::binary);
  char magic[4] = {};
  if (!file.read(magic, sizeof magic)) return false;
  const std::string_view tag(magic, sizeof magic);
  // The first tag contains zero bytes, so its length is given; built from the bare literal, the
  // view would stop at the first zero and be empty.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

// The start of the UTF-8 character after the one at `at`.
const char* nextCharacter(const char* at, const char* end) {
  // Steps at least one byte, then over continuation bytes (10xxxxxx), so a two-byte character is
  // passed whole. `at` must be before `end` on entry.
  do ++at;
  while (at < end && (static_cast<unsigned char>(*at) & 0xC0) == 0x80);
  return at;
}

// One frame's drawing: the draw list, the fonts, the screen-to-display mapping and the
// player's text scale.
class Painter : public SpriteCanvas {
 public:
  // The list and fonts are held by reference and the services by pointer, so they must outlive the
  // Painter. Null sprites or images are allowed: drawing then falls back to plain shapes.
  Painter(ImDrawList& list, const std::vector<ImFont*>& fonts, Vec2 factor, float textScale,
          const SpritePainters* sprites, const ImageTextures* images = nullptr)
      : list_(list),
        fonts_(fonts),
        factor_(factor),
        textScale_(textScale),
        sprites_(sprites),
        images_(images) {}

  Rect display(const Rect& screenRect) const { return layout::scaled(screenRect, factor_); }
  // Uses the vertical factor alone, so glyphs keep their proportions when the two factors differ:
  // with a factor of (2, 1.5), 20 screen pixels become 30.
  float displayFont(float screenPixels) const { return screenPixels * factor_.y; }

  void fill(const Rect& r, Colour c, float rounding = 0.0f) override {
    list_.AddRectFilled(topLeft(r), bottomRight(r), colourOf(c), rounding);
  }
  void outline(const Rect& r, Colour c, float rounding, float thickness) {
    list_.AddRect(topLeft(r), bottomRight(r), colourOf(c), rounding, 0, thickness);
  }
  void line(Vec2 a, Vec2 b, Colour c, float thickness) override {
    list_.AddLine(im(a), im(b), colourOf(c), thickness);
  }
  void circle(Vec2 centre, float radius, Colour c, float thickness, int segments = 32) override {
    list_.AddCircle(im(centre), radius, colourOf(c), segments, thickness);
  }
  void filledCircle(Vec2 centre, float radius, Colour c, int segments = 32) override {
    list_.AddCircleFilled(im(centre), radius, colourOf(c), segments);
  }
  // Around a focused widget's display rect: a white core between dark edges, so it shows on
  // light and dark faces alike and is not mistaken for a screen's yellow "chosen" highlight.
  void focusRing(const Rect& r) {
    // Both strokes follow the same path, so the order matters: the 4-wide white one over the
    // 7-wide black one leaves 1.5 of dark edge on either side.
    const Rect ring = layout::grown(r, 5.0f);
    outline(ring, {0.0f, 0.0f, 0.0f, 0.9f}, 6.0f, 7.0f);
    outline(ring, {1.0f, 1.0f, 1.0f, 1.0f}, 6.0f, 4.0f);
  }
  // The final true intersects with the clip already in force, so a nested clip can narrow the area
  // but not widen it. Each push needs a matching popClip().
  void pushClip(const Rect& r) override { list_.PushClipRect(topLeft(r), bottomRight(r), true); }
  void popClip() override { list_.PopClipRect(); }
  ImDrawList& list() { return list_; }
  const SpritePainters* sprites() const { return sprites_; }
  // Draws the render image over `r`, tinted; false when it has no texture (yet).
  bool picture(const Rect& r, const RenderImage& image, Colour c) {
    // Two tests, because the pointer may be null and the function it points to may be empty;
    // calling an empty std::function throws.
    const unsigned int texture = images_ && *images_ ? (*images_)(image) : 0u;
    if (texture == 0) return false;
    // GL images are stored bottom row first.
    list_.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), topLeft(r),
                   bottomRight(r), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), colourOf(c));
    return true;
  }

  // UI text: the authored size times the player's text scale, shrunk back while it would not
  // fit the rect (see ui_layout::fittedFontSize).
  void uiText(const Rect& r, std::string_view text, float size, Colour colour,
              TextAlign alignment) {
    if (text.empty() || fonts_.empty()) return;
    // Each size tried is measured by wrapping the text again at the rect's width, since a smaller
    // font can also change the number of lines.
    const float fitted =
        layout::fittedFontSize(size, textScale_, {r.width, r.height},
                               [&](float tried) { return extent(text, tried, r.width); });
    this->text(r, text, fitted, colour, alignment);
  }

  // Text in display units: wrapped at the rect's width, each line aligned inside the rect.
  void text(const Rect& r, std::string_view text, float size, Colour colour, TextAlign alignment) {
    if (text.empty() || fonts_.empty()) return;
    ImFont* font = pickFont(size);
    std::vector<std::string_view> lines = wrap(*font, size, text, r.width);
    // Each line is measured separately because centring and right alignment depend on that line's
    // own width.
    std::vector<float> widths;
    for (std::string_view l : lines)
      widths.push_back(font->CalcTextSizeA(size, FLT_MAX, 0.0f, l.data(), l.data() + l.size()).x);
    const std::vector<Vec2> starts = layout::alignLines(r, widths, size, alignment);
    // The lines are views into the caller's text with no terminator of their own, so both ends are
    // passed to ImGui.
    for (std::size_t i = 0; i < lines.size(); ++i)
      list_.AddText(font, size, im(starts[i]), colourOf(colour), lines[i].data(),
                    lines[i].data() + lines[i].size());
  }

 private:
  // The wrapped block's width and height.
  Vec2 extent(std::string_view text, float size, float width) const {
    ImFont* font = pickFont(size);
    const std::vector<std::string_view> lines = wrap(*font, size, text, width);
    float widest = 0.0f;
    for (std::string_view l : lines)
      widest = std::max(widest,
                        font->CalcTextSizeA(size, FLT_MAX, 0.0f, l.data(), l.data() + l.size()).x);
    // Height is the line count times the font size, with no extra spacing: three lines at 20
    // measure 60.
    return {widest, size * static_cast<float>(lines.size())};
  }

  // Sizes are collected in the order of fonts_, so the index that comes back fits both lists.
  // fonts_ must not be empty; uiText() and text() return early in that case.
  ImFont* pickFont(float size) const {
    std::vector<float> sizes;
    for (const ImFont* f : fonts_) sizes.push_back(f->FontSize);
    return fonts_[static_cast<std::size_t>(layout::pickFont(sizes, size))];
  }

  static std::vector<std::string_view> wrap(const ImFont& font, float size, std::string_view text,
                                            float width) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets a trailing newline produce its empty last line: for "a\n", start reaches 2,
    // which equals the size, and one more empty paragraph is added.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      wrapParagraph(font, size, text.substr(start, end - start), width, lines);
      start = end + 1;
    }
    return lines;
  }

  static void wrapParagraph(const ImFont& font, float size, std::string_view paragraph, float width,
                            std::vector<std::string_view>& lines) {
    const char* begin = paragraph.data();
    const char* end = begin + paragraph.size();
    // A blank paragraph still takes up a line, which keeps the gap between paragraphs. With no
    // width to wrap to, the text stays whole.
    if (begin == end || width <= 0.0f) {
      lines.push_back(paragraph);
      return;
    }
    // ImGui wants a scale relative to the baked size: text at 30 from the 24 font gives 1.25.
    const float scale = size / font.FontSize;
    while (begin < end) {
      const char* cut = font.CalcWordWrapPositionA(scale, begin, end, width);
      // The cut must move past begin, or this loop would not end.
      if (cut <= begin)
        cut = nextCharacter(begin, end);  // a glyph wider than the rect: a line of its own
      // Trailing spaces, and the '\r' of a CRLF line end, are left out so they do not count in the
      // width used for alignment.
      const char* lineEnd = cut;
      while (lineEnd > begin && (lineEnd[-1] == ' ' || lineEnd[-1] == '\r')) --lineEnd;
      lines.emplace_back(begin, static_cast<std::size_t>(lineEnd - begin));
      // Continues from the cut rather than the trimmed end. Spaces are skipped here, after a line
      // is stored, so a paragraph's own leading indent survives while wrapped lines start flush.
      begin = cut;
      while (begin < end && *begin == ' ') ++begin;
    }
  }

  ImDrawList& list_;
  const std::vector<ImFont*>& fonts_;
  Vec2 factor_;
  float textScale_;
  const SpritePainters* sprites_;
  const ImageTextures* images_;
};

// --- Sprites -----------------------------------------------------------------------

// A sprite is drawn by the painter content registered for its name; any other name is a
// rounded rect in its colour, and no name at all a plain rect (panels and backgrounds).
void drawSprite(Painter& p, const Rect& r, std::string_view sprite, Colour c,
                bool maskedByRenderer = false) {
  if (sprite.empty()) return p.fill(r, c);
  if (const SpritePainters* sprites = p.sprites()) {
    if (const SpritePainter* painter = sprites->find(sprite))
      return (*painter)(p, SpriteDraw{r, c, maskedByRenderer});
  }
  // The corner radius is 15% of the shorter side: 6 for a 100 by 40 rect.
  p.fill(r, c, std::min(r.width, r.height) * 0.15f);
}

// --- Retained widgets --------------------------------------------------------------

struct PointerState {
  // Stays false without an Input service, which turns hover effects off instead of testing against
  // the default position.
  bool known = false;
  Vec2 position{0.0f};
  bool held = false;
  bool captured = false;  // the player aims: no focus ring
  const Widget* pressed = nullptr;
};

bool isPressed(const Clickable& c, const PointerState& pointer) {
  // The pressed widget may be a child of the clickable, such as a label on a button, so the search
  // climbs from its object through the parents until it meets the clickable's object.
  if (!pointer.held || !pointer.pressed) return false;
  for (const GameObject* o = &pointer.pressed->gameObject(); o; o = o->parent())
    if (o == &c.gameObject()) return true;
  return false;
}

void drawText(Painter& p, const Text& t) {
  // Two conversions: the authored size goes through the widget's screen scale to screen pixels,
  // then to display pixels. The player's text scale comes last, inside uiText().
  const float size = p.displayFont(layout::scaledFontSize(t.fontSize, t.screenScale()));
  p.uiText(p.display(t.screenRect()), t.text, size, t.colour, t.alignment);
}

bool maskedByRenderer(const GameObject& object) {
  // Looks on the same object only. The result is passed on to the sprite painter; without an
  // active overlay it is false.
  const ScopeOverlay* mask = object.getComponent<ScopeOverlay>();
  return mask && mask->isActiveAndEnabled();
}

// A button's own plain image: its face, drawn rounded and edged rather than as a bare rect.
bool isPlainButtonFace(const Image& image) {
  if (!image.sprite.empty() || image.type != ImageType::Simple) return false;
  const auto* button = image.gameObject().getComponent<Button>();
  // Being on the button's object is not enough: the image must be the very one the button targets.
  return button && button->targetImage.get() == &image;
}

// Shared by drawButtonFace() and drawButton(), so the hover or press tint has the same corners as
// the face beneath it.
float faceRounding(const Rect& r) { return std::min(r.width, r.height) * 0.15f; }

// The face in its colour with a darker rim and a lighter band along the top, so a flat colour
// reads as a raised key.
void drawButtonFace(Painter& p, const Rect& r, Colour c) {
  // For a 200 by 50 face the radius is 7.5 and the rim 2; the light band starts 3.75 in and 2
  // down, and is 192.5 wide and 9 high. Its alpha follows the face's, so a faded button fades as a
  // whole.
  const float rounding = faceRounding(r);
  p.fill(r, c, rounding);
  const float rim = std::max(1.5f, r.height * 0.04f);
  p.fill({r.x + rounding * 0.5f, r.y + rim, r.width - rounding, r.height * 0.18f},
         {1.0f, 1.0f, 1.0f, 0.12f * c.a}, rounding * 0.5f);
  // A stroke is centred on its path, so the path is pulled in by half the rim to keep the edge
  // within the face.
  p.outline(layout::grown(r, -rim * 0.5f), {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}, rounding,
            rim);
}

void drawImage(Painter& p, const Image& image) {
  const Rect r = p.display(image.screenRect());
  if (isPlainButtonFace(image)) return drawButtonFace(p, r, image.colour);
  // When picture() has no texture to draw it returns false, and the image falls through to its
  // sprite instead of leaving a hole.
  if (image.picture && image.type == ImageType::Simple &&
      p.picture(r, *image.picture, image.colour))
    return;
  if (image.type != ImageType::Filled)
    return drawSprite(p, r, image.sprite, image.colour, maskedByRenderer(image.gameObject()));
  // The sprite is laid out over the full rect and clipped to the filled part, so a partial fill
  // cuts the picture off rather than squashing it. Returning before the push keeps clips paired.
  const Rect shown = layout::filledRect(r, image.fillAmount());
  if (shown.width <= 0.0f) return;
  p.pushClip(shown);
  drawSprite(p, r, image.sprite, image.colour);
  p.popClip();
}

// A button shows as its target image when it has an active one.
Rect faceRect(const Clickable& clickable) {
  // Other clickables give a null button and use their own rect. The result is in screen units,
  // ready for hit tests; callers convert it before drawing.
  const auto* button = dynamic_cast<const Button*>(&clickable);
  const Image* image = button ? button->targetImage.get() : nullptr;
  return image && image->isActiveAndEnabled() ? image->screenRect() : clickable.screenRect();
}

void drawButton(Painter& p, const Button& button, const PointerState& pointer) {
  // An active target image is not drawn here, as drawImage() handles it as a widget; this adds
  // just the state tint. A button without one gets a dark backing first.
  const Image* image = button.targetImage.get();
  const bool hasImage = image && image->isActiveAndEnabled();
  const Rect screen = faceRect(button);
  const Rect r = p.display(screen);
  const float rounding = hasImage ? faceRounding(r) : 4.0f;
  if (!hasImage) p.fill(r, {0.22f, 0.24f, 0.26f, 0.9f}, 4.0f);
  // Tested against the unconverted rect, because the pointer position is in screen units.
  const bool hovered = pointer.known && screen.contains(pointer.position);
  const Colour tint = layout::buttonTint(button.interactable, hovered, isPressed(button, pointer));
  if (tint.a > 0.0f) p.fill(r, tint, rounding);
}

void drawToggle(Painter& p, const Toggle& toggle) {
  const Rect r = p.display(toggle.screenRect());
  // The box is a square of the shorter side, at the left edge and centred vertically: a 120 by 30
  // toggle gets a 30 by 30 box.
  const float side = std::min(r.width, r.height);
  const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
  const Colour c = dimmed({1.0f, 1.0f, 1.0f, 0.9f}, !toggle.interactable);
  p.fill(box, {0.1f, 0.1f, 0.1f, 0.6f}, side * 0.15f);
  p.outline(box, c, side * 0.15f, std::max(1.0f, side * 0.06f));
  if (toggle.isOn() && !toggle.checkmark.get()) {  // a checkmark image draws itself
    const float t = std::max(2.0f, side * 0.1f);
    // Two strokes meet at (0.42, 0.75) of the box to form the tick; the coordinates are fractions
    // of the side, so it scales with the toggle.
    p.line({box.x + side * 0.2f, box.y + side * 0.55f},
           {box.x + side * 0.42f, box.y + side * 0.75f}, c, t);
    p.line({box.x + side * 0.42f, box.y + side * 0.75f},
           {box.x + side * 0.8f, box.y + side * 0.25f}, c, t);
  }
}

void drawSlider(Painter& p, const Slider& slider) {
  const layout::SliderLayout l =
      layout::sliderLayout(p.display(slider.screenRect()), slider.normalizedValue());
  const bool dim = !slider.interactable;
  p.fill(l.track, dimmed({0.1f, 0.1f, 0.1f, 0.7f}, dim), l.track.height * 0.5f);
  // Rounded by the track's height, so that the ends of both bars match.
  p.fill(l.fill, dimmed({0.85f, 0.75f, 0.35f, 0.95f}, dim), l.track.height * 0.5f);
  p.list().AddCircleFilled(im(l.handle.centre()), l.handle.height * 0.45f,
                           colourOf(dimmed(Colour(1.0f), dim)), 24);
}

void drawScrollbar(Painter& p, const Scrollbar& bar) {
  const Rect r = p.display(bar.screenRect());
  const Rect handle = layout::scrollbarHandle(r, bar.value(), bar.size());
  // Half the shorter side gives round ends whether the bar is horizontal or vertical.
  const float rounding = std::min(r.width, r.height) * 0.5f;
  p.fill(r, {0.1f, 0.1f, 0.1f, 0.6f}, rounding);
  p.fill(handle, dimmed({0.85f, 0.85f, 0.85f, 0.9f}, !bar.interactable), rounding);
}

void drawWidget(Painter& p, const Widget& w, const PointerState& pointer) {
  // The first matching type wins. A widget of none of these types draws nothing here, though a
  // focused clickable can still get its ring from record().
  if (const auto* t = dynamic_cast<const Text*>(&w)) return drawText(p, *t);
  if (const auto* i = dynamic_cast<const Image*>(&w)) return drawImage(p, *i);
  if (const auto* b = dynamic_cast<const Button*>(&w)) return drawButton(p, *b, pointer);
  if (const auto* t = dynamic_cast<const Toggle*>(&w)) return drawToggle(p, *t);
  if (const auto* s = dynamic_cast<const Slider*>(&w)) return drawSlider(p, *s);
  if (const auto* s = dynamic_cast<const Scrollbar*>(&w)) return drawScrollbar(p, *s);
}

// --- Immediate-mode GUI ----------------------------------------------------------

void drawGuiCommand(Painter& p, const GuiCommand& command, const PointerState& pointer) {
  // Gui has already applied its own scale to the rect and font size, so just the screen-to-display
  // step remains.
  const Rect r = p.display(command.rect);
  const float size = p.displayFont(command.style.fontSize);
  switch (command.kind) {
    case GuiCommand::Kind::Button: {
      // A picture button dims while pressed and has no hover shade.
      if (!command.style.background.empty()) {  // a picture button: the picture is the face
        drawSprite(p, r, command.style.background, dimmed(Colour(1.0f), command.pressed));
      } else {
        const bool hovered = pointer.known && command.rect.contains(pointer.position);
        // Pressed takes priority over hovered, so a held button darkens even though the pointer is
        // over it.
        const float shade = command.pressed ? 0.15f : hovered ? 0.38f : 0.28f;
        p.fill(r, {shade, shade, shade, 0.9f}, 4.0f);
        p.outline(r, {0.6f, 0.6f, 0.6f, 0.9f}, 4.0f, 1.0f);
      }
      p.uiText(r, command.text, size, command.style.colour, TextAlign::Centre);
      // Drawn last so that neither the face nor the caption covers it.
      if (command.focused && !pointer.captured) p.focusRing(r);
      break;
    }
    case GuiCommand::Kind::Label:
      if (!command.style.background.empty())
        drawSprite(p, r, command.style.background, Colour(1.0f));
      p.uiText(r, command.text, size, command.style.colour, command.style.alignment);
      break;
    case GuiCommand::Kind::Texture:
      drawSprite(p, r, command.texture, Colour(1.0f));
      break;
    case GuiCommand::Kind::Box:  // nearly solid: what lies behind must not show through text
      p.fill(r, {0.04f, 0.05f, 0.05f, 0.92f}, 4.0f);
      p.outline(r, {0.6f, 0.6f, 0.6f, 0.8f}, 4.0f, 1.0f);
      // The caption is moved down by a quarter of its font size to clear the border: 6 for size
      // 24.
      p.uiText({r.x, r.y + size * 0.25f, r.width, r.height}, command.text, size, Colour(1.0f),
               TextAlign::Top);
      break;
  }
}

// --- Overlays ----------------------------------------------------------------------

std::string_view clipTitle(std::string_view clip) {
  // "intro/logo" gives "logo". A name ending in a slash gives an empty title, for which text()
  // draws nothing.
  const std::size_t slash = clip.find_last_of('/');
  return slash == std::string_view::npos ? clip : clip.substr(slash + 1);
}

// A splash video frame: a slowly turning gradient, the clip's title and a progress line. It is
// driven by the video's own frame, so a paused video holds its picture.
void drawVideoFrame(Painter& p, const VideoPlayer& video, Vec2 displaySize) {
  // Without a frame rate there is nothing to divide by, so the playback time is used. Frame 48 at
  // 24 per second is 2 seconds, a phase of 1.6.
  const double seconds =
      video.frameRate > 0.0 ? static_cast<double>(video.frame()) / video.frameRate : video.time();
  const float phase = static_cast<float>(seconds) * 0.8f;
  const auto shade = [phase](float offset) {
    const float s = 0.5f + 0.5f * std::sin(phase + offset);
    return colourOf({0.05f + 0.25f * s, 0.12f + 0.2f * s, 0.1f + 0.1f * (1.0f - s), 1.0f});
  };
  // ImGui takes the corners in order round the rect, and each offset is about a quarter turn (1.6
  // of 6.28), so the light part travels round the screen.
  p.list().AddRectFilledMultiColor({0.0f, 0.0f}, im(displaySize), shade(0.0f), shade(1.6f),
                                   shade(3.2f), shade(4.8f));
  const Rect whole{0.0f, 0.0f, displaySize.x, displaySize.y};
  // Swings between 0.5 and 1, so the title dims but does not vanish.
  const float pulse = 0.75f + 0.25f * std::sin(phase * 2.0f);
  // Uses text() rather than uiText(), so the title follows the display height and ignores the
  // player's text scale.
  p.text(whole, clipTitle(video.clip), displaySize.y * 0.09f, {1.0f, 1.0f, 1.0f, pulse},
         TextAlign::Centre);
  // A length of zero would make the progress division meaningless, so no line is drawn.
  if (video.length > 0.0) {
    const Rect line{0.0f, displaySize.y - 4.0f, displaySize.x, 4.0f};
    p.fill(layout::filledRect(line, static_cast<float>(video.time() / video.length)),
           {1.0f, 1.0f, 1.0f, 0.6f});
  }
}

void drawLoadingBar(Painter& p, const LoadOperation& load, Vec2 displaySize) {
  const layout::LoadingBarLayout bar = layout::loadingBar(displaySize, load.progress);
  p.fill(bar.frame, {0.0f, 0.0f, 0.0f, 0.7f}, bar.frame.height * 0.5f);
  p.fill(bar.fill, {0.9f, 0.8f, 0.4f, 1.0f}, bar.fill.height * 0.5f);
  // Clamped before rounding so the caption stays within 0 to 100: 0.456 shows 46%, and 1.2 shows
  // 100%.
  const int percent = static_cast<int>(std::lround(std::clamp(load.progress, 0.0f, 1.0f) * 100.0f));
  const float size = bar.frame.height * 1.4f;
  // Sits above the bar: for a frame 20 high, the text is 28 high and starts 36.4 up, leaving a gap
  // of 8.4.
  const Rect caption{bar.frame.x, bar.frame.y - size * 1.3f, bar.frame.width, size};
  p.text(caption, "Loading " + std::to_string(percent) + "%", size, Colour(1.0f),
         TextAlign::Centre);
}

// Eight dots round a circle in the bottom-right corner, the brightest one turning on real time.
void drawBusySpinner(Painter& p, double realTime, Vec2 displaySize) {
  constexpr int kDots = 8;
  const float radius = displaySize.y * 0.03f;
  const Vec2 centre{displaySize.x - radius * 2.5f, displaySize.y - radius * 2.5f};
  // The lead moves ten dots a second, so a full turn takes 0.8 seconds.
  const int lead = static_cast<int>(std::floor(realTime * 10.0)) % kDots;
  for (int i = 0; i < kDots; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kDots;
    // Counts how far a dot trails the lead, as a fraction of the circle. Adding kDots keeps the
    // remainder from going negative: with lead 1 and dot 7, (1 - 7 + 8) % 8 is 2, so age is 0.25
    // and alpha about 0.79.
    const float age = static_cast<float>((lead - i + kDots) % kDots) / kDots;
    const Vec2 at = centre + radius * Vec2(std::cos(angle), std::sin(angle));
    p.list().AddCircleFilled(im(at), radius * 0.2f,
                             colourOf({1.0f, 1.0f, 1.0f, 1.0f - 0.85f * age}), 12);
  }
}

PointerState pointerOf(const Engine& engine) {
  // A missing service leaves its defaults in place: without UiEvents no widget is pressed, so
  // isPressed() is false.
  PointerState state;
  if (const Input* input = engine.findService<Input>()) {
    state.known = true;
    state.position = input->pointerPosition();
    state.held = input->pointerHeld();
    state.captured = input->pointerCaptured();
  }
  if (const UiEvents* events = engine.findService<UiEvents>())
    state.pressed = events->pressedWidget();
  return state;
}

Screen screenOf(const Engine& engine) {
  const Screen* screen = engine.findService<Screen>();
  return screen ? *screen : Screen{};
}

}  // namespace

// ---------------------------------------------------------------------------------

struct UiPainter::State {
  SDL_Window* window = nullptr;
  ImGuiContext* context = nullptr;
  std::string fontPath;
  // Set after the fallback too, so the font file is tried once and the warning logged once.
  bool fontsLoaded = false;
  bool ttf = false;
  // The atlas owns these fonts; clearing it makes the pointers invalid.
  std::vector<ImFont*> fonts;
  // Zero means no frame has started yet.
  Uint64 lastTicks = 0;
  ImageTextures images;
  bool recorded = false;  // a layer laid out and not drawn yet

  void loadFonts(Log& log);
  void startFrame();
};

UiPainter::UiPainter(SDL_Window* window, void* glContext, std::string fontPath)
    : state_(std::make_unique<State>()) {
  IMGUI_CHECKVERSION();
  state_->window = window;
  state_->fontPath = std::move(fontPath);
  state_->context = ImGui::CreateContext();
  // CreateContext() leaves an already current context in place, so this one is selected explicitly
  // before its IO is configured.
  ImGui::SetCurrentContext(state_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is saved
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange | ImGuiConfigFlags_NoMouse;
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiPainter::~UiPainter() {
  // The backends shut down whichever context is current and keep their data in it, so they must go
  // before the context is destroyed.
  ImGui::SetCurrentContext(state_->context);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(state_->context);
}

void UiPainter::processEvent(const SDL_Event& event) {
  // Only window events: fed the mouse, ImGui's SDL code would capture it and warp it, and the
  // pointer belongs to the game's input.
  if (event.type != SDL_WINDOWEVENT) return;
  ImGui::SetCurrentContext(state_->context);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

bool UiPainter::usingTtfFont() const { return state_->fontsLoaded && state_->ttf; }

void UiPainter::State::loadFonts(Log& log) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (looksLikeFont(fontPath)) {
    for (float size : kFontSizes) {
      // A size that fails to load is left out, which makes the count below fall short: the font is
      // used with all its sizes or not at all.
      if (ImFont* font = atlas.AddFontFromFileTTF(fontPath.c_str(), size)) fonts.push_back(font);
    }
    ttf = fonts.size() == kFontSizes.size() && atlas.Build();
  }
  if (!ttf) {
    log.warning("ui painter: cannot load font " + fontPath + "; using ImGui's built-in font");
    // Removes sizes that did load. Their pointers in fonts are now stale, so the next assignment
    // replaces the whole list.
    atlas.Clear();
    fonts = {atlas.AddFontDefault()};
    atlas.Build();
  }
  fontsLoaded = true;
}

// Our own frame start rather than the SDL backend's, which polls, captures and warps the mouse.
void UiPainter::State::startFrame() {
  ImGuiIO& io = ImGui::GetIO();
  int w = 0, h = 0, fw = 0, fh = 0;
  // Layout is in window units, and the framebuffer scale maps them to pixels: a 1280 by 720 window
  // with a 2560 by 1440 drawable gives a scale of 2. With a zero-sized window the old scale stays.
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &fw, &fh);
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  if (w > 0 && h > 0)
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(fw) / w, static_cast<float>(fh) / h);
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no earlier tick to measure from and is taken as 1/60 second.
  const double elapsed = lastTicks ? static_cast<double>(now - lastTicks) /
                                         static_cast<double>(SDL_GetPerformanceFrequency())
                                   : 1.0 / 60.0;
  // ImGui asserts on a zero delta, which two very close frames could otherwise give.
  io.DeltaTime = static_cast<float>(std::max(elapsed, 1e-4));
  lastTicks = now;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

void UiPainter::setImageTextures(ImageTextures textures) { state_->images = std::move(textures); }

void UiPainter::draw(Engine& engine) {
  record(engine);
  submit();
}

void UiPainter::record(Engine& engine) {
  State& s = *state_;
  ImGui::SetCurrentContext(s.context);
  // Fonts must be in the atlas before startFrame(), because ImGui needs a built atlas when its
  // frame begins.
  if (!s.fontsLoaded) s.loadFonts(engine.log());
  s.startFrame();
  const ImGuiIO& io = ImGui::GetIO();
  const Vec2 displaySize{io.DisplaySize.x, io.DisplaySize.y};
  const Screen screen = screenOf(engine);
  // The background list belongs to the current ImGui frame, so it is fetched after startFrame()
  // and filled before ImGui::Render().
  Painter p(*ImGui::GetBackgroundDrawList(), s.fonts, layout::displayFactor(screen, displaySize),
            screen.textScale, engine.findService<SpritePainters>(), &s.images);
  const PointerState pointer = pointerOf(engine);

  // The video gradient is opaque and covers the 3D image, so it goes first and the widgets stay
  // visible over it.
  for (const VideoPlayer* video : engine.findObjectsOfType<VideoPlayer>())
    if (video->isPlaying()) drawVideoFrame(p, *video, displaySize);
  if (const UiEvents* events = engine.findService<UiEvents>()) {
    for (const Widget* widget : events->drawOrder()) drawWidget(p, *widget, pointer);
    const Clickable* focused = events->focused();
    // Drawn after all the retained widgets so none of them hides it; the immediate-mode GUI still
    // goes on top.
    if (focused && !pointer.captured) p.focusRing(p.display(faceRect(*focused)));
  }
  if (const Gui* gui = engine.findService<Gui>())
    for (const GuiCommand& command : gui->commands()) drawGuiCommand(p, command, pointer);
  // Dropping a finished load lets the bar fall back to the engine's own background load within the
  // same frame.
  if (load_ && load_->isDone) load_.reset();
  if (const LoadOperation* load = load_ ? load_.get() : engine.backgroundLoad()) {
    drawLoadingBar(p, *load, displaySize);
  }
  if (const Device* device = engine.findService<Device>(); device && device->busyIndicator())
    drawBusySpinner(p, engine.time().realTime, displaySize);

  // Closes the ImGui frame. The draw data stays valid until the next one starts, which is what
  // lets submit() run later; recording again before that replaces the layer.
  ImGui::Render();
  s.recorded = true;
}

void UiPainter::submit() {
  State& s = *state_;
  if (!s.recorded) return;
  // Cleared before drawing, so a second submit() without a new record() draws nothing.
  s.recorded = false;
  ImGui::SetCurrentContext(s.context);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
