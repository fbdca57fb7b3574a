// The classic build's overlays: "Menus/LevelClearMenu" and "Menus/LevelFailMenu" with the result
// texts the mission controller fills (Time, Reward, Headshsot, Bodyshsot) and ClassicResult's
// buttons; "Menus/PauseMenu" with ClassicPause's; the shared "Menus/Settings" over them all.
#include "content/classic/classic_scenes.h"
#include "content/classic/level_rules.h"
#include "content/templates/menu_overlays.h"
#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"

namespace content::classic {
namespace {

constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};
// The pause menu over the result screens, the settings over both.
constexpr int kPauseSortOrder = kSettingsSortOrder - 5;
// Ten below the settings in all, so a pause opened over a result still leaves room for the
// settings on top.
constexpr int kResultSortOrder = kPauseSortOrder - 5;

// Adds one line of the result table and returns only the value text on the right, which starts
// empty until the mission controller writes to it. Rows are 80 apart: row 0 sits at y 380 and row
// 3 at 620, ending at 690, clear of the buttons at 740.
engine::Ref<engine::Text> resultRow(engine::GameObject& window, const char* name,
                                    const char* caption, int row) {
  const float y = 380.0f + 80.0f * static_cast<float>(row);
  ui::text(window, std::string(name) + "Label", caption, {620, y, 400, 70}, 44);
  return ui::text(window, name, "", {1020, y, 280, 70}, 44, engine::TextAlign::Right);
}

// Both outcomes share this layout. `cleared` changes only the caption of the first button; either
// way it calls Continue.
void buildOverlay(engine::GameObject& root, const char* title, bool cleared) {
  ui::canvas(root, kResultSortOrder);
  // Added before the rows and buttons, because the rows are stored in its fields and the buttons
  // call it.
  auto& result = root.addComponent<ClassicResult>();
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  engine::GameObject& window = ui::panel(dim, "Window", {560, 200, 800, 700});
  ui::text(window, "Title", title, {560, 230, 800, 110}, 80, engine::TextAlign::Centre);
  result.Time = resultRow(window, "Time", "TIME LEFT", 0);
  result.Reward = resultRow(window, "Reward", "REWARD", 1);
  result.Headshsot = resultRow(window, "Headshsot", "HEAD SHOTS", 2);
  result.Bodyshsot = resultRow(window, "Bodyshsot", "BODY SHOTS", 3);
  // Rectangles are in full-screen coordinates, not relative to the window. The three buttons run
  // from 600 to 1320 with gaps of 15, leaving 40 at each side of the window. The last argument
  // names an operation of ClassicResult, so a rename there has to be repeated here.
  ui::button(window, "Continue", cleared ? "CONTINUE" : "LEVELS", {600, 740, 230, 100}, result,
             "Continue");
  ui::button(window, "Restart", "RESTART", {845, 740, 230, 100}, result, "Restart");
  ui::button(window, "Menu", "MENU", {1090, 740, 230, 100}, result, "Menu");
}

void buildPause(engine::GameObject& root) {
  ui::canvas(root, kPauseSortOrder);
  auto& pause = root.addComponent<ClassicPause>();
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  engine::GameObject& window = ui::panel(dim, "Window", {660, 200, 600, 720});
  ui::text(window, "Title", "PAUSED", {660, 230, 600, 110}, 80, engine::TextAlign::Centre);
  // Four buttons of height 100 start 130 apart, from y 370 to 860, inside a window that ends at
  // 920. Another one at this spacing would not fit without a taller window.
  ui::button(window, "Resume", "RESUME", {760, 370, 400, 100}, pause, "Resume");
  ui::button(window, "Restart", "RESTART", {760, 500, 400, 100}, pause, "Restart");
  ui::button(window, "Menu", "MENU", {760, 630, 400, 100}, pause, "Menu");
  ui::button(window, "Settings", "SETTINGS", {760, 760, 400, 100}, pause, "OpenSettings");
}

}  // namespace

// Registers builders by overlay name; each one receives the root object that it has to fill.
void addResultOverlays(engine::Templates& templates) {
  templates.add(kLevelClearOverlay,
                [](engine::GameObject& root) { buildOverlay(root, "LEVEL CLEARED", true); });
  templates.add(kPauseOverlay, buildPause);
  addSettingsOverlay(templates);
  templates.add(kLevelFailOverlay,
                [](engine::GameObject& root) { buildOverlay(root, "LEVEL FAILED", false); });
}

}  // namespace content::classic
