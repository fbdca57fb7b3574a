// Small builders for the retained UI of the hunt's screens: canvases, panels, texts and buttons
// laid out on a 1920 x 1080 reference canvas.
//
//   engine::GameObject& menu = ui::canvas(root, 20);
//   ui::text(menu, "Title", "LEVEL CLEARED", {560, 220, 800, 90}, 64, engine::TextAlign::Centre);
//   ui::button(menu, "Next", "NEXT", {760, 700, 400, 90}, clearMenu, "Next");
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

namespace content::ui {

// Windows are solid, so nothing behind shows through their text; the scene round an overlay's
// window is dimmed.
inline constexpr engine::Colour kPanelColour{0.08f, 0.1f, 0.08f, 1.0f};
inline constexpr engine::Colour kButtonColour{0.85f, 0.55f, 0.1f, 1.0f};
inline constexpr engine::Colour kDim{0.0f, 0.0f, 0.0f, 0.7f};

// Adds a Canvas (reference 1920 x 1080) to `object` and returns it.
engine::GameObject& canvas(engine::GameObject& object, int sortOrder);
engine::GameObject& panel(engine::GameObject& parent, const std::string& name,
                          const engine::Rect& rect, engine::Colour colour = kPanelColour);
engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& text,
                   const engine::Rect& rect, float fontSize,
                   engine::TextAlign alignment = engine::TextAlign::Left);
engine::Image& image(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                     const engine::Rect& rect, engine::Colour colour = engine::Colour{1.0f});
// A button bound to `operation` of `target`, with a centred label that lets clicks through.
engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& label, const engine::Rect& rect,
                       engine::Behaviour& target, const std::string& operation,
                       engine::OpArg arg = {});

// Fills its Filled image with the progress 0..1 of the engine's background scene load; between
// loads it holds what it showed last (empty at first).
class LoadProgress : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bar;
  void beforeFirstFrame() override { everyFrame(); }
  void everyFrame() override;
};

// A loading screen's bar: a dark track and over it the fill a LoadProgress drives.
LoadProgress& loadProgressBar(engine::GameObject& parent, const engine::Rect& rect);

}  // namespace content::ui
