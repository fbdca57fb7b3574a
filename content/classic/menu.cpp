// "Menu" (build index 0): the classic main menu. MenuScript draws the logo, Play (to the level
// pages), Rate, More, the free coins and the exit dialog; MAIN_MENU sits beside it for scene
// controls. The one retained button, top left, leads to the 3D menu ("Newmenu") with the animal
// hunts and the gun shop, which the immediate-mode menu has no button for.
//
//   Menu          AudioSource, MenuScript, MAIN_MENU, Coins, MenuCaptions
//   MenuBackdrop  the live scene behind the menu: deer and a rabbit on a savanna by day, its
//                 camera (tagged "MainCamera") drifting
//   Links         Canvas, SceneLink: "ANIMAL HUNT / GUN SHOP" -> "Newmenu"
//   Music         tagged "menumusic"
#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/level_rules.h"
#include "content/classic/menu_backdrop.h"
#include "content/templates/live_backdrop.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "game/classic/main_menu.h"
#include "game/classic/mission_tallies.h"

namespace content::classic {
namespace {

LiveBackdrop savannaByDay() {
  LiveBackdrop backdrop{.sky = {.time = TimeOfDay::Day}, .trees = art::Trees::Savanna};
  backdrop.ground.dryness = 0.6f;
  backdrop.animals = {
      {.model = "stag", .centre = {-2, 19}, .radius = 5, .speed = 0.9f, .startDegrees = 210},
      {.model = "stag", .centre = {-6, 15}, .radius = 3, .startDegrees = 40},
      {.model = "rabbit", .centre = {-1, 11}, .radius = 1.5f, .speed = 0.5f},
  };
  return backdrop;
}

void addLinks(engine::Engine& engine) {
  engine::GameObject& links = ui::canvas(engine.createObject("Links"), 10);
  auto& link = links.addComponent<SceneLink>();
  ui::button(links, "AnimalHunts", "ANIMAL HUNTS", {30, 30, 400, 100}, link, "Load",
             engine::OpArg(std::string(kNewMenuScene)));
}

}  // namespace

void buildMenu(engine::Engine& engine, const WebPages& web, const ClassicData& data) {
  buildLiveBackdrop(engine, savannaByDay());
  engine::GameObject& root = engine.createObject("Menu");
  root.addComponent<engine::AudioSource>();
  auto& menu = root.addComponent<MenuScript>();
  menu.logo = "classic/logo";
  menu.exitbg = "classic/exit";
  menu.playstyle = picture("classic/play");
  menu.ratestyle = picture("classic/rate");
  menu.morestyle = picture("classic/more");
  menu.yesstyle = picture("classic/yes");
  menu.nostyle = picture("classic/no");
  menu.freecoins = picture("classic/freecoins");
  menu.btnaudio = engine::sharedSoundClip(engine, "button_click");
  menu.gameStorePage = web.gameStore;
  menu.developerStorePage = web.developerStore;
  menu.freeCoinsAmount = data.freeCoins;
  root.addComponent<MAIN_MENU>();
  root.addComponent<Coins>();  // a first run's balance, before any level ran
  root.addComponent<MenuCaptions>().menu = menu;
  addLinks(engine);
  addMenuMusic(engine, menuTheme(engine));
}

}  // namespace content::classic
