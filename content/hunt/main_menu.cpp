// "MainMenu" (build index 1) and "MainMenuSniper": the hub. Every field SniperMode::MainMenus
// reads is set here; the web pages come from data/web.json, the free modes' objectives from
// data/free_modes.json.
//
//   MainMenu             Canvas, SniperMode::UIManager (button click), SniperMode::MainMenus
//     MainPanel          (mainmenu) title, cash (score), the four play modes, the reward video,
//                        settings, the hunter's log, share, more games, privacy policy, quit
//     Privacy            (privacy) hidden as built: the first-run notice with the policy link
//                        and Accept; its dim backdrop keeps clicks off the menu below
//   Music                tagged "menumusic"
//   MenuBackdrop         the live scene behind the canvas: deer and a boar in a pine clearing
//                        by day, its camera drifting (scenery only: no animal the rules see)
#include "content/hunt/menu_scenes.h"
#include "content/templates/live_backdrop.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "game/menus/main_menus.h"
#include "game/menus/ui_manager.h"

namespace content::hunt {
namespace {

constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};

engine::Rect modeRow(int row) { return {710, 330 + 120 * static_cast<float>(row), 500, 100}; }

void modeButtons(engine::GameObject& panel, SniperMode::MainMenus& menu) {
  ui::button(panel, "Story", "STORY", modeRow(0), menu, "Hunt");
  ui::button(panel, "FreeHunting", "FREE HUNT", modeRow(1), menu, "PlayFreeHunting");
  ui::button(panel, "Contracts", "CONTRACTS", modeRow(2), menu, "PlayContractKill");
  ui::button(panel, "Zombies", "ZOMBIES", modeRow(3), menu, "PlayEndlessZombieMode");
}

// The platform has no share sheet: sharing opens the game's store page to pass on.
void pageButtons(engine::GameObject& panel, SniperMode::MainMenus& menu, const WebPages& web) {
  engine::Button& share =
      ui::button(panel, "Share", "SHARE", {80, 960, 260, 80}, menu, "shareGame");
  share.onClick.push_back({engine::Ref<engine::Behaviour>(menu), "OpenUrl", web.gameStore});
  ui::button(panel, "MoreGames", "MORE GAMES", {360, 960, 320, 80}, menu, "OpenUrl",
             web.developerStore);
  ui::button(panel, "Privacy", "PRIVACY", {700, 960, 280, 80}, menu, "privacylink");
}

engine::GameObject& mainPanel(engine::GameObject& canvas, SniperMode::MainMenus& menu,
                              SniperMode::UIManager& manager, const WebPages& web) {
  engine::GameObject& panel = canvas.engine().createObject("MainPanel", &canvas);
  // A light shade over the live scene keeps the white title readable against the sky.
  ui::panel(panel, "Shade", kFullScreen, {0.0f, 0.02f, 0.0f, 0.22f})
      .requireComponent<engine::Image>()
      .raycastTarget = false;
  ui::button(panel, "Quit", "QUIT", {1700, 960, 180, 80}, menu, "Quit");
  ui::text(panel, "Title", "WILDSCOPE", {460, 130, 1000, 140}, 110, engine::TextAlign::Centre);
  menu.score = ui::text(panel, "Cash", "", {1480, 130, 400, 70}, 52, engine::TextAlign::Right);
  modeButtons(panel, menu);
  ui::button(panel, "RewardVideo", "+50 CASH", {80, 330, 420, 100}, menu, "WatchRewardVideo");
  ui::button(panel, "Settings", "SETTINGS", {80, 450, 420, 100}, menu, "OpenSettings");
  // Opened like the settings, through the overlay manager, without a button sound.
  ui::button(panel, "HuntersLog", "HUNTER'S LOG", {80, 570, 420, 100}, manager,
             "InstantitatePrefab", std::string(game::names::overlays::kHuntersLog));
  pageButtons(panel, menu, web);
  return panel;
}

engine::GameObject& privacyPanel(engine::GameObject& canvas, SniperMode::MainMenus& menu) {
  engine::GameObject& dim = ui::panel(canvas, "Privacy", kFullScreen, ui::kDim);
  engine::GameObject& window = ui::panel(dim, "Window", {460, 240, 1000, 600});
  ui::text(window, "Heading", "YOUR PRIVACY", {460, 270, 1000, 100}, 64, engine::TextAlign::Centre);
  ui::text(window, "Notice",
           "This game keeps your progress on this device and shows ads.\n"
           "Read the privacy policy to learn what the ads may collect.",
           {520, 400, 880, 200}, 36, engine::TextAlign::TopLeft);
  ui::button(window, "Policy", "PRIVACY POLICY", {520, 700, 420, 90}, menu, "privacylink");
  ui::button(window, "Accept", "ACCEPT", {980, 700, 420, 90}, menu, "Accept");
  dim.setActive(false);  // the menu shows it until the notice is accepted
  return dim;
}

}  // namespace

void buildMainMenu(engine::Engine& engine, const HuntData& data) {
  engine::GameObject& canvas = ui::canvas(engine.createObject("MainMenu"), 0);
  SniperMode::UIManager& manager = addOverlayManager(canvas);
  auto& menu = canvas.addComponent<SniperMode::MainMenus>();
  menu.privacyPolicyUrl = data.web.privacyPolicy;
  menu.freeHuntingHint = data.freeModes.freeHunting;
  menu.contractKillHint = data.freeModes.contractKilling;
  menu.zombieHint = data.freeModes.zombies;
  menu.mainmenu = mainPanel(canvas, menu, manager, data.web);
  menu.privacy = privacyPanel(canvas, menu);
  addMenuMusic(engine, menuTheme(engine));
  // The herd grazes right of the buttons, where the menu leaves the view open.
  buildLiveBackdrop(
      engine,
      {.sky = {.time = TimeOfDay::Day},
       .animals = {
           {.model = "stag", .centre = {7, 20}, .radius = 4, .speed = 0.8f, .startDegrees = 250},
           {.model = "stag", .centre = {10, 24}, .radius = 3, .startDegrees = 130},
           {.model = "boar", .centre = {5, 14}, .radius = 2.5f, .speed = 0.6f}}});
}

}  // namespace content::hunt
