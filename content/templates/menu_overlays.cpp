/*
 * Builds the two outcome screens and the loading card from ui_kit pieces and registers them,
 * together with the pause, settings and log overlays, as templates. Each outcome builder puts its
 * menu component on the root first, because the shared helpers store text references in it and
 * bind buttons to it by operation name. The same catalogue pointer passes from registration
 * through the builder into that component.
 */
#include "content/templates/menu_overlays.h"

#include <string>
#include <utility>

#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/menus/loading_image.h"
#include "game/mission/outcome_menus.h"

namespace content {
namespace {

// Overlays sit above the HUD (0); the loading card above everything.
constexpr int kOutcomeSortOrder = 20;
// Settings sort at 25, between these two values, so they cover an outcome screen but not the
// loading card.
constexpr int kLoadingSortOrder = 30;
constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};

engine::Text& resultRow(engine::GameObject& window, int row, const std::string& label,
                        const char* valueName) {
  // Rows are 80 apart and 70 tall: row 3 starts at 570 and ends at 640, just above the Next button
  // at 660.
  const float y = 330.0f + 80.0f * static_cast<float>(row);
  ui::text(window, label + " Label", label, {620, y, 420, 70}, 44);
  return ui::text(window, valueName, "0", {1060, y, 240, 70}, 44, engine::TextAlign::Right);
}

// The window with its title and result texts; the buttons are the caller's.
engine::GameObject& outcomeWindow(engine::GameObject& root, Gameover& outcome, const char* title,
                                  std::shared_ptr<const LevelManager> catalogue) {
  ui::canvas(root, kOutcomeSortOrder);
  outcome.LevelData = std::move(catalogue);
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  engine::GameObject& window = ui::panel(dim, "Window", {560, 160, 800, 760});
  ui::text(window, "Title", title, {560, 200, 800, 100}, 72, engine::TextAlign::Centre);
  outcome.Headshsot = resultRow(window, 0, "Head shots", "Headshsot");
  outcome.Bodyshsot = resultRow(window, 1, "Body shots", "Bodyshsot");
  outcome.Time = resultRow(window, 2, "Time left", "Time");
  outcome.Reward = resultRow(window, 3, "Reward", "Reward");
  return window;
}

// Three buttons 230 wide with gaps of 15 run from 600 to 1320, leaving 40 on either side inside
// the window's 560 to 1360.
void sharedButtons(engine::GameObject& window, Gameover& outcome) {
  ui::button(window, "Restart", "RESTART", {600, 780, 230, 90}, outcome, "Restart");
  ui::button(window, "MainMenu", "MENU", {845, 780, 230, 90}, outcome, "MainMenu");
  ui::button(window, "Settings", "SETTINGS", {1090, 780, 230, 90}, outcome, "OpenSettings");
}

void buildLevelClear(engine::GameObject& root, std::shared_ptr<const LevelManager> catalogue) {
  auto& outcome = root.addComponent<SniperMode::LevelClearMenu>();
  engine::GameObject& window = outcomeWindow(root, outcome, "LEVEL CLEARED", std::move(catalogue));
  // The overlay hides Next by itself after the catalogue's last mission.
  ui::button(window, "Next", "NEXT MISSION", {760, 660, 400, 90}, outcome, "Next");
  sharedButtons(window, outcome);
}

void buildLevelFail(engine::GameObject& root, std::shared_ptr<const LevelManager> catalogue) {
  auto& outcome = root.addComponent<SniperMode::LevelFailMenu>();
  engine::GameObject& window = outcomeWindow(root, outcome, "MISSION FAILED", std::move(catalogue));
  sharedButtons(window, outcome);
}

void buildLoading(engine::GameObject& root) {
  ui::canvas(root, kLoadingSortOrder);
  root.addComponent<LoadingImage>();
  // Alpha 1 makes the card opaque, so nothing of the scene shows through it.
  engine::GameObject& card = ui::panel(root, "Card", kFullScreen, {0.02f, 0.03f, 0.02f, 1.0f});
  ui::text(card, "Label", "LOADING...", {660, 490, 600, 100}, 64, engine::TextAlign::Centre);
  ui::loadProgressBar(card, {560, 620, 800, 28});
}

}  // namespace

void addMenuOverlays(engine::Templates& templates, std::shared_ptr<const LevelManager> catalogue) {
  // The lambda keeps its own copy of the pointer, so the catalogue lives at least as long as the
  // template, and the overlays built from it share that one catalogue.
  templates.add(kLevelClearMenu,
                [catalogue](engine::GameObject& root) { buildLevelClear(root, catalogue); });
  templates.add(kLevelFailMenu,
                [catalogue](engine::GameObject& root) { buildLevelFail(root, catalogue); });
  templates.add(kLoadingOverlay, buildLoading);
  addPauseAndSettings(templates);
  addHuntersLogOverlay(templates);
}

}  // namespace content
