#include "app/classic_autoplay.h"

#include <ostream>
#include <utility>
#include <vector>

#include "content/classic/level_rules.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "game/classic/level_pages.h"
#include "game/classic/main_menu.h"
#include "game/mission/hit_reactions.h"
#include "game/state/scene_names.h"
#include "kits/weapons/first_person_controller.h"

namespace app {
namespace {

constexpr const char* kMenuScene = game::names::classic::kMenu;
constexpr const char* kLevelPagesScene = game::names::classic::kLevelPages;
constexpr long kFramesBeforeClicking = 60;  // the menu's buttons have slid in by then
constexpr long kFramesBetweenClicks = 90;   // longer than a click sound's wait before a load
constexpr long kFramesBetweenPresses = 20;
constexpr long kFramesReadingTheResult = 120;
constexpr long kFramesBeforeGivingUp = 1800;  // a menu or objective panel that leads nowhere

}  // namespace

void ClassicAutoPlayer::report(const char* outcome) {
  out_ << "autoplay: level " << engine_.activeSceneIndex() << " (" << sceneClock_.scene << ") "
       << outcome << " at " << engine_.time().time << " s\n"
       << std::flush;
}

void ClassicAutoPlayer::finish(const std::string& why) {
  done_ = true;
  marksman_.standDown();
  releasePointer();
  out_ << "autoplay: " << why << ", " << cleared_ << " levels cleared\n" << std::flush;
}

// A press now, its release on the next turn: the GUI sees a click that went down and up inside
// the button, as from a finger.
bool ClassicAutoPlayer::tapGuiButton(const std::string& picture) {
  if (picture.empty()) return false;
  for (const engine::GuiCommand& command : engine_.service<engine::Gui>().commands()) {
    if (command.kind != engine::GuiCommand::Kind::Button || command.style.background != picture) {
      continue;
    }
    pointerAt_ = command.rect.centre();
    engine_.service<engine::Input>().setPointer(pointerAt_, true);
    pointerHeld_ = true;
    return true;
  }
  return false;
}

void ClassicAutoPlayer::releasePointer() {
  if (!pointerHeld_) return;
  engine_.service<engine::Input>().setPointer(pointerAt_, false);
  pointerHeld_ = false;
}

// Every living creature counts towards a classic level's quota.
void ClassicAutoPlayer::hunt() {
  std::vector<engine::GameObject*> living;
  for (Status* creature : engine_.findObjectsOfType<Status>()) {
    if (creature->hp > 0) living.push_back(&creature->gameObject());
  }
  marksman_.hunt(std::move(living));
}

// The result is decided once, when it first shows; the button is pressed after it was read.
// A clear goes on to the next level, a fail tries again until the tries are used up.
void ClassicAutoPlayer::readResult() {
  marksman_.standDown();
  if (!reported_) {
    reported_ = true;
    const auto* quota = engine_.findObjectOfType<content::classic::LevelQuota>();
    const bool clear = quota && quota->cleared();
    report(clear ? "cleared" : "failed");
    if (clear) ++cleared_;
    if (clear || ++tries_ >= kTriesPerLevel) {
      level_ = engine_.activeSceneIndex() + 1;
      tries_ = 0;
      afterResult_ = "Continue";  // back to the level pages
    } else {
      afterResult_ = "Restart";
    }
  }
  if (++resultFrames_ >= kFramesReadingTheResult) pressButton(engine_, afterResult_);
}

// The next level to play when it is open, turning the page to it first; a locked one ends the
// run, as does the end of the list.
void ClassicAutoPlayer::chooseLevel() {
  auto* pages = engine_.findObjectOfType<levelselect>();
  if (!pages) return;
  if (level_ > levelselect::kLevels) {
    finish("every level played");
    return;
  }
  if (!pages->isOpen(level_)) {
    finish("level " + std::to_string(level_) + " stays locked");
    return;
  }
  const int page = (level_ - 1) / levelselect::kLevelsPerPage + 1;
  if (pages->no < page) {
    tapGuiButton(pages->NextButton.background);
  } else if (pages->no > page) {
    tapGuiButton(pages->PreviousButton.background);
  } else if (static_cast<std::size_t>(level_) <= pages->level.size()) {
    tapGuiButton(pages->level[static_cast<std::size_t>(level_ - 1)]);
  }
}

void ClassicAutoPlayer::menus() {
  if (sceneClock_.frames < kFramesBeforeClicking || sceneClock_.frames % kFramesBetweenClicks != 0)
    return;
  if (sceneClock_.scene == kMenuScene) {
    if (auto* menu = engine_.findObjectOfType<MenuScript>())
      tapGuiButton(menu->playstyle.background);
  } else if (sceneClock_.scene == kLevelPagesScene) {
    chooseLevel();
  }
}

void ClassicAutoPlayer::endFrame() {
  if (done_) return;
  releasePointer();
  if (sceneClock_.tick(engine_)) marksman_.standDown();
  if (skipShowingAd(engine_)) return;
  if (engine_.findObjectOfType<content::classic::ClassicResult>()) {
    readResult();
    return;
  }
  reported_ = false;  // the next result is a new one
  resultFrames_ = 0;
  const bool objectiveUp = engine_.service<engine::UiEvents>().findButton("Play") != nullptr;
  const bool hunting = !objectiveUp && engine_.findObjectOfType<kit::FirstPersonController>();
  if (hunting) {
    hunt();  // the level's clock ends it, cleared or not
    return;
  }
  if (sceneClock_.frames > kFramesBeforeGivingUp) {
    finish("no way on from " + sceneClock_.scene);
    return;
  }
  // The objective comes first: no shot before the clock runs, as for a player.
  if (objectiveUp) {
    marksman_.standDown();
    if (sceneClock_.frames % kFramesBetweenPresses == 0) pressButton(engine_, "Play");
    return;
  }
  menus();
}

}  // namespace app
