/*
 * Builds one button per catalogue mission, opens those the stored progress allows, and passes the
 * clicked mission on to the weapon shop. Each button is a clone whose levelInfo carries its own
 * copy of the mission's data. A click first marks the mission through the owning list, then hands
 * that data over and loads the shop. The list's buttons are kept in catalogue order, so button i
 * is mission i + 1, and the unlock test, the marking and the container's position all depend on
 * that. All buttons must exist before the unlock state is shown.
 */
#include "game/menus/level_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/mission_handover.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kWeaponShop = game::names::hunt::kWeaponShop;
constexpr const char* kMainMenu = game::names::hunt::kMainMenu;

}  // namespace

// --- levelInfo ----------------------------------------------------------------------------

void levelInfo::SelectLevel(int levelno) {
  // createButton() sets this link on each clone; a levelInfo placed in a scene by other means has
  // to be given one.
  if (!list) engine::missing("object", "mission list of " + gameObject().name());
  list->markChosen(levelno);
}

// The number is already stored: SelectLevel runs first on the same click.
void levelInfo::OnClickbtn() {
  SniperMode::UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  // The values follow the member order of MissionBrief. The objective is read back from the label,
  // so whatever text the label shows is what gets handed over.
  const game::MissionBrief brief{Scenename, Discription->text, TotalTime, AnimalsToHunt, Wind};
  game::handOverMission(brief, typeofAnimal);
  engine().loadScene(kWeaponShop);
  game::menus::playButtonSound();
}

// createButton() binds "SelectLevel" by name on each clone, so that string and the one in this
// table must change together.
const engine::OperationTable& levelInfo::operations() const {
  static const auto table = engine::Ops<levelInfo>()
                                .add("SelectLevel", &levelInfo::SelectLevel)
                                .add("OnClickbtn", &levelInfo::OnClickbtn)
                                .table();
  return table;
}

namespace SniperMode {

// --- Building the list --------------------------------------------------------------------

void LevelSelection::beforeFirstFrame() {
  const LevelManager& levels = catalogue();
  for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
    // Mission numbers start at 1 and indices at 0: the entry at index 0 becomes mission 1.
    createButton(levels.Levels[i], static_cast<int>(i) + 1);
  }
  // Runs after the loop because placeContainer() works from the total number of buttons, which is
  // not final until then.
  showUnlockState();
}

void LevelSelection::createButton(const LevelInfo& mission, int number) {
  engine::InstantiateOptions underList;
  // Refs are not plain pointers, so this dereferences the list object and takes its address.
  underList.parent = &*LevelContentList;
  engine::GameObject& clone = engine().instantiate(LevelPrefab, underList);
  levelInfo& info = clone.requireComponent<levelInfo>();
  const game::MissionBrief brief = game::briefOf(mission);
  info.LevelNO->text = std::to_string(number);
  info.Discription->text = brief.objective;
  info.TotalTime = brief.timeLimit;
  info.Scenename = brief.sceneName;
  // Added to the clone's starting value, not assigned, so the template's own count must be 0 for
  // the total to equal the brief's. The species below are likewise appended after any the template
  // holds.
  info.AnimalsToHunt += brief.animalTotal;
  info.Wind = brief.wind;
  info.typeofAnimal->insert(info.typeofAnimal->end(), mission.AnimalToKill.begin(),
                            mission.AnimalToKill.end());
  // The template cannot know its own number: store it before the template's handlers run.
  info.list = this;
  std::vector<engine::BoundOperation>& onClick = info.btn->onClick;
  onClick.insert(onClick.begin(), {engine::Ref<engine::Behaviour>(info), "SelectLevel", number});
  // The position in this vector is the mission number less one; buttonAt(levelno - 1) relies on
  // it.
  buttons.push_back(info.btn);
}

void LevelSelection::showUnlockState() {
  for (std::size_t j = 0; j < buttons.size(); ++j) {
    const int index = static_cast<int>(j);
    engine::Button& button = *buttons[j];
    // The stored number is the highest open index, not a count: 0 opens mission 1 alone, and 2
    // opens missions 1 to 3.
    if (index > unlockCount()) {
      showLocked(button);
    } else {
      showOpen(button, index);
    }
  }
}

// A locked mission never opens, whatever interactivity the template gives its button.
void LevelSelection::showLocked(engine::Button& button) {
  button.interactable = false;
  setSprites(button, &LevelMode::Locked);
}

void LevelSelection::showOpen(engine::Button& button, int index) {
  button.interactable = true;
  // The template needs at least two children on its button object. showLocked() does not touch
  // them, so a locked button keeps the state the template gives them.
  button.gameObject().child(0).setActive(true);
  button.gameObject().child(1).setActive(true);
  setSprites(button, &LevelMode::UnLocked);
  placeContainer(index);
}

// Moved for every open button, so the container ends at the highest open mission.
void LevelSelection::placeContainer(int openIndex) {
  const int missions = static_cast<int>(buttons.size());
  engine::Vec3& position = LevelContentList->transform().localPosition;
  // The offset shrinks by one step for each further open mission: with 10 missions, open index 2
  // gives 9 steps and open index 9 gives 2. The height is kept and the depth is set to zero.
  position = engine::Vec3(static_cast<float>((missions - openIndex + 1) * kContainerStep),
                          position.y, 0.0f);
}

// Every record in list order, so the last record's picture is the one that stays.
void LevelSelection::setSprites(engine::Button& button, std::string LevelMode::*sprite) {
  // The caller names the picture by a pointer to member, so one loop serves both the locked and
  // the open look. With no records the button keeps its template picture.
  for (const LevelMode& mode : LevelModes) button.targetImage->sprite = mode.*sprite;
}

// --- Buttons ------------------------------------------------------------------------------

void LevelSelection::SelectLevel(int levelno) {
  // Unlike levelInfo::SelectLevel, which goes straight to markChosen(), this one raises the
  // loading overlay and plays the sound itself; on a clone's click OnClickbtn() does both.
  UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  game::menus::playButtonSound();
  markChosen(levelno);
}

void LevelSelection::markChosen(int levelno) {
  Constants::currentlevel = levelno;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Locked buttons are passed over. Each open one is reset to the plain open picture, which
    // clears the earlier choice before the new one is painted below.
    if (static_cast<int>(i) > unlockCount()) continue;
    engine::Button& button = *buttons[i];
    button.interactable = true;
    setSprites(button, &LevelMode::UnLocked);
    button.gameObject().child(0).setActive(true);
    button.transform().localScale = engine::Vec3(1.0f);
  }
  // An empty picture list touches no button, so no number is out of range then.
  for (const LevelMode& mode : LevelModes)
    buttonAt(levelno - 1).targetImage->sprite = mode.Selected;
}

void LevelSelection::Back() {
  engine().loadScene(kMainMenu);
  UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  game::menus::playButtonSound();
}

// --- Helpers ------------------------------------------------------------------------------

const LevelManager& LevelSelection::catalogue() const {
  if (!LevelData) engine::missing("object", "LevelData on " + gameObject().name());
  return *LevelData;
}

// Only compared with button indices, never used to index.
int LevelSelection::unlockCount() const {
  // Read from the store on each call, so building the list and marking a choice apply the same
  // limit.
  return engine().service<engine::Prefs>().getInt(Constants::Key_LevelLock);
}

engine::Button& LevelSelection::buttonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons.size())) {
    // Reported as a mission number, counted from 1: index -1 is named mission button 0.
    engine::missing("object", "mission button " + std::to_string(index + 1));
  }
  return *buttons[static_cast<std::size_t>(index)];
}

const engine::OperationTable& LevelSelection::operations() const {
  static const auto table = engine::Ops<LevelSelection>()
                                .add("SelectLevel", &LevelSelection::SelectLevel)
                                .add("Back", &LevelSelection::Back)
                                .add("Next", &LevelSelection::Next)
                                .table();
  return table;
}

}  // namespace SniperMode
