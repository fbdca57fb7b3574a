// "LevelSelection": the classic level pages. levelselect draws eight levels on two pages of four,
// open up to "LastLevel"; an open level loads build index 1..8 ("Level 1".."Level 8"), Home goes
// back to "Menu".
//
//   LevelPages    levelselect (1024 x 768 reference), PageCaptions with each level's hint and clock
//   Camera        tagged "MainCamera": a plain backdrop
#include "game/classic/level_pages.h"

#include <string>

#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/menu_backdrop.h"

namespace content::classic {

void buildLevelPages(engine::Engine& engine, const ClassicData& data) {
  addMenuCamera(engine, {0, 1, -5}, {0, 1, 0}, {0.1f, 0.12f, 0.16f, 1.0f});
  engine::GameObject& root = engine.createObject("LevelPages");
  auto& pages = root.addComponent<levelselect>();
  pages.bg = "classic/pages";
  for (int level = 1; level <= levelselect::kLevels; ++level) {
    pages.level.push_back("classic/level" + std::to_string(level));
  }
  pages.locked = "classic/locked";
  pages.SelectLevelStyle = {.fontSize = 44, .colour = {1.0f, 0.85f, 0.4f, 1.0f}};
  pages.NextButton = picture("classic/next");
  pages.PreviousButton = picture("classic/previous");
  pages.homestyle = picture("classic/home");
  auto& captions = root.addComponent<PageCaptions>();
  captions.pages = pages;
  for (const ClassicLevel& level : data.levels)
    captions.cards.push_back({level.hint, level.seconds});
}

}  // namespace content::classic
