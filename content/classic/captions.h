// The immediate-mode screens' pictures are plain rounded rects in this build's procedural art,
// so each screen gets a caption pass that writes what a button does over its picture. A caption
// is a box with a centred label: it takes no clicks, so the screen's own buttons stay the ones
// that react. Each pass runs after the screen's own (it is added later) and reads the screen's
// public state, so the captions follow the slides, pages and panels.
//
//   menu.addComponent<MenuCaptions>().menu = script;
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/rect.h"

namespace engine {
class Gui;
}
class MenuScript;
class Gun_Select;
class levelselect;
class LevelController;

namespace content::classic {

// A box over `rect` with `text` centred in it, in the pass's current scale.
void caption(engine::Gui& gui, const engine::Rect& rect, std::string_view text, float fontSize);

class MenuCaptions : public engine::Behaviour {
 public:
  engine::Ref<MenuScript> menu;
  void guiPass() override;
};

class ShopCaptions : public engine::Behaviour {
 public:
  engine::Ref<Gun_Select> shop;
  void guiPass() override;
};

// Each level's card: its number over the picture, its hint above it and its clock under it.
class PageCaptions : public engine::Behaviour {
 public:
  struct Card {
    std::string hint;
    int seconds = 0;
  };
  engine::Ref<levelselect> pages;
  std::vector<Card> cards;  // index 0 = level 1; a level without one shows its number only
  void guiPass() override;

 private:
  void cardTexts(engine::Gui& gui, int slot) const;
};

class NightCaptions : public engine::Behaviour {
 public:
  engine::Ref<LevelController> controller;
  void guiPass() override;
};

// Labels under 3D objects, projected through the main camera.
class WorldCaptions : public engine::Behaviour {
 public:
  struct Entry {
    engine::Ref<engine::GameObject> object;
    std::string text;
    float width = 200.0f;  // screen pixels
  };
  std::vector<Entry> entries;
  void guiPass() override;
};

}  // namespace content::classic
