// "Menus/HuntersLog": the hunter's log the hunt's main menu opens, one row per species and the
// overall figures below them. HuntersLog fills the figures from the store when it opens.
#include <string>

#include "content/templates/menu_overlays.h"
#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/log/hunters_log.h"

namespace content {
namespace {

// Over the main menu, below the settings.
constexpr int kLogSortOrder = 20;
constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};
// The headings sit at this height and row i starts at 270 + 66 * (i + 1), so the first row is at
// 336. Six rows fit above the overall figures: the sixth ends at 726 and kOverallY is 730. A
// seventh would run into them.
constexpr float kTableTop = 270;
constexpr float kRowStep = 66;
// Columns: species, kills, head shots, longest shot.
constexpr float kSpeciesX = 420;
constexpr float kKillsX = 820;
constexpr float kHeadsX = 1040;
constexpr float kLongestX = 1300;
constexpr float kOverallY = 730;

// Creates the text empty; the caller keeps the returned reference in HuntersLog, which writes the
// number later.
engine::Text& figure(engine::GameObject& window, const std::string& name, float x, float y,
                     float width) {
  return ui::text(window, name, "", {x, y, width, 60}, 44, engine::TextAlign::Centre);
}

void speciesTable(engine::GameObject& window, HuntersLog& log) {
  const float header = kTableTop;
  ui::text(window, "SpeciesHeading", "SPECIES", {kSpeciesX, header, 340, 60}, 40);
  ui::text(window, "KillsHeading", "KILLS", {kKillsX, header, 180, 60}, 40,
           engine::TextAlign::Centre);
  // The heading is wider than its column's figures, so it starts 20 further left: 1020 + 120 and
  // 1040 + 100 both put the centre at 1140.
  ui::text(window, "HeadsHeading", "HEAD SHOTS", {kHeadsX - 20, header, 240, 60}, 40,
           engine::TextAlign::Centre);
  ui::text(window, "LongestHeading", "LONGEST", {kLongestX, header, 220, 60}, 40,
           engine::TextAlign::Centre);
  for (std::size_t i = 0; i < game::hunters_log::kSpecies.size(); ++i) {
    const std::string name = toString(game::hunters_log::kSpecies[i]);
    const float y = kTableTop + kRowStep * static_cast<float>(i + 1);
    ui::text(window, "Name" + name, name, {kSpeciesX, y, 340, 60}, 44);
    // Row i of the log belongs to entry i of kSpecies, so log.species needs at least as many
    // entries, in the same order.
    HuntersLog::SpeciesTexts& row = log.species[i];
    row.kills = figure(window, "Kills" + name, kKillsX, y, 180);
    row.heads = figure(window, "Heads" + name, kHeadsX, y, 200);
    row.longest = figure(window, "Longest" + name, kLongestX, y, 220);
  }
}

// A label over its figure.
engine::Text& overall(engine::GameObject& window, const std::string& name, const std::string& label,
                      float x) {
  ui::text(window, name + "Label", label, {x, kOverallY, 380, 60}, 40, engine::TextAlign::Centre);
  return figure(window, name, x, kOverallY + 56, 380);
}

void buildHuntersLog(engine::GameObject& root) {
  ui::canvas(root, kLogSortOrder);
  auto& log = root.addComponent<HuntersLog>();
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  // Positions are in the full 1920 by 1080 layout even for nested elements, so moving the window
  // means moving its contents too.
  engine::GameObject& window = ui::panel(dim, "Window", {360, 100, 1200, 880});
  ui::text(window, "Title", "HUNTER'S LOG", {360, 130, 1200, 100}, 72, engine::TextAlign::Centre);
  speciesTable(window, log);
  // The three columns are 370 apart and 380 wide, which centres the middle one on the screen at
  // 960.
  log.accuracy = overall(window, "Accuracy", "ACCURACY", 400);
  log.cleared = overall(window, "Cleared", "MISSIONS CLEARED", 770);
  log.timePlayed = overall(window, "TimePlayed", "TIME PLAYED", 1140);
  // The overall figures end at 846 and the window at 980, which leaves the room this button uses.
  ui::button(window, "Close", "CLOSE", {760, 870, 400, 80}, log, "Close");
}

}  // namespace

void addHuntersLogOverlay(engine::Templates& templates) {
  templates.add(kHuntersLogOverlay, buildHuntersLog);
}

}  // namespace content
