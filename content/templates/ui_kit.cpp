/*
 * Builds the screens' widgets as objects carrying engine UI components. Apart from canvas, which
 * equips the object it is given, the builders create a child of the parent and return a reference
 * to it or to one of its components, so callers can nest or adjust further. Larger widgets reuse
 * the smaller builders: a button holds a text, and the loading bar is a panel with an image over
 * it.
 */
#include "content/templates/ui_kit.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace content::ui {

engine::GameObject& canvas(engine::GameObject& object, int sortOrder) {
  auto& canvas = object.addComponent<engine::Canvas>();
  canvas.referenceResolution = {1920.0f, 1080.0f};
  canvas.sortOrder = sortOrder;
  return object;
}

engine::GameObject& panel(engine::GameObject& parent, const std::string& name,
                          const engine::Rect& rect, engine::Colour colour) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  auto& background = object.addComponent<engine::Image>();
  background.rect = rect;
  background.colour = colour;
  return object;
}

engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& text,
                   const engine::Rect& rect, float fontSize, engine::TextAlign alignment) {
  auto& label = parent.engine().createObject(name, &parent).addComponent<engine::Text>();
  label.text = text;
  label.rect = rect;
  label.fontSize = fontSize;
  label.alignment = alignment;
  // Labels and pictures lie on top of other widgets, so they must not take the clicks meant for
  // what is beneath them; panel leaves this flag at its default.
  label.raycastTarget = false;
  return label;
}

engine::Image& image(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                     const engine::Rect& rect, engine::Colour colour) {
  auto& picture = parent.engine().createObject(name, &parent).addComponent<engine::Image>();
  picture.sprite = sprite;
  picture.rect = rect;
  picture.colour = colour;
  picture.raycastTarget = false;
  return picture;
}

engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& label, const engine::Rect& rect,
                       engine::Behaviour& target, const std::string& operation, engine::OpArg arg) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  auto& background = object.addComponent<engine::Image>();
  background.rect = rect;
  background.colour = kButtonColour;
  auto& clickable = object.addComponent<engine::Button>();
  clickable.rect = rect;
  clickable.targetImage = background;
  // The operation is stored by name, so a misspelt one is not noticed here.
  clickable.onClick.push_back({engine::Ref<engine::Behaviour>(target), operation, std::move(arg)});
  // The label is the button's child yet gets the same rect, not one starting at 0, 0; the loading
  // bar's fill repeats its track's rect in the same way.
  text(object, "Label", label, rect, 40.0f, engine::TextAlign::Centre);
  return clickable;
}

void LoadProgress::everyFrame() {
  const engine::LoadOperation* load = engine().backgroundLoad();
  // Skipping the call while no load runs is what leaves the last fill standing; bar itself is
  // empty until loadProgressBar assigns it.
  if (bar && load) bar->setFillAmount(load->progress);
}

LoadProgress& loadProgressBar(engine::GameObject& parent, const engine::Rect& rect) {
  engine::GameObject& track = panel(parent, "LoadingTrack", rect, {0.12f, 0.12f, 0.12f, 1.0f});
  engine::Image& fill = image(track, "LoadingBar", "ui/loading_bar", rect, kButtonColour);
  fill.type = engine::ImageType::Filled;
  fill.setFillAmount(0.0f);
  auto& progress = track.addComponent<LoadProgress>();
  progress.bar = fill;
  return progress;
}

}  // namespace content::ui
