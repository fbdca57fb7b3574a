/*
 * Runs three level choice screens over saved progress: one drawn and hit-tested on each GUI pass,
 * two built from lists of button objects. The first keeps its page in no and works out each slot's
 * level number and lock state from that and from levels, which is read once before the first
 * frame. The list screens share a base that turns a stored highest index into a count of buttons
 * to enable. They pass the choice on through Constants::currentlevel, so in LevelSelection1 a
 * level has to be selected before Next for the new choice to count.
 */
#include "game/classic/level_pages.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kClassicMenu = game::names::classic::kMenu;
constexpr const char* kTemplateGameplay = game::names::ride::kGamePlay;
constexpr const char* kSelectLevelLabel = "SELECT LEVEL";
constexpr int kTemplatePlayScene = 2;  // build index

// The distance between slots is this step times the spacing: 204 units for open slots, 205.2 for
// locked ones.
constexpr float kSlotStep = 200.0f;
constexpr float kOpenSpacing = 1.02f;
constexpr float kLockedSpacing = 1.026f;
constexpr float kOpenSize = 150.0f;
constexpr float kLockedSize = 140.0f;
constexpr float kPageButtonSize = 75.0f;

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

}  // namespace

// --- levelselect --------------------------------------------------------------------------

void levelselect::beforeFirstFrame() {
  no = 1;
  // A stored 0 or negative number still opens level 1; one above 8 is kept here and capped by
  // isOpen.
  levels = std::max(1, prefsOf(*this).getInt(game::keys::kLastLevel));
}

void levelselect::everyFrame() {
  if (engine().service<engine::Input>().getKeyDown(engine::kBackKey)) {
    engine().service<engine::Device>().quit();
  }
}

void levelselect::guiPass() {
  auto& gui = engine().service<engine::Gui>();
  const auto& screen = engine().service<engine::Screen>();
  const engine::Vec2 before = gui.scale();
  // Width and height scale separately, so the page fills any screen shape by stretching. W and H
  // are divisors and must not be zero.
  gui.setScale(static_cast<float>(screen.width) / W, static_cast<float>(screen.height) / H);

  gui.texture({0.0f, 0.0f, W, H}, bg);
  gui.label({W / 1.48f, H / 4.3f - 42.0f, 300.0f, 100.0f}, kSelectLevelLabel, SelectLevelStyle);
  // The page number is a public field. At 3, say, no slots are drawn, but Previous still shows and
  // leads back to page 2.
  if (no >= 1 && no <= kPages) {
    for (int slot = 0; slot < kLevelsPerPage; ++slot) drawSlot(gui, slot);
  }
  // A click here changes no at once, so Previous already appears in the same pass. The two
  // rectangles lie at opposite sides, so one click cannot hit both.
  if (no < kPages && gui.button(nextRect(), "", NextButton)) Next();
  if (no > 1 && gui.button(previousRect(), "", PreviousButton)) Previous();
  if (gui.button(homeRect(), "", homestyle)) Home();

  gui.setScale(before.x, before.y);
}

void levelselect::drawSlot(engine::Gui& gui, int slot) {
  // Page 2, slot 1 gives 4 * 1 + 1 + 1 = level 6.
  const int number = kLevelsPerPage * (no - 1) + slot + 1;
  const bool open = isOpen(number);
  engine::GuiStyle picture;
  picture.background = open ? levelTexture(number) : locked;
  // The button call also draws the picture, so it stands before the open test; the other way
  // round, locked slots would not be drawn.
  if (gui.button(slotRect(slot, open), "", picture) && open) PlayLevel(number);
}

std::string levelselect::levelTexture(int number) const {
  // Number 0 wraps to a huge index, so the one comparison below covers both ends of the list.
  const auto index = static_cast<std::size_t>(number - 1);
  return index < level.size() ? level[index] : std::string();
}

// Both steps clamp because they can be called by name, without the page tests that guard the drawn
// buttons.
void levelselect::Next() { no = std::min(no + 1, kPages); }
void levelselect::Previous() { no = std::max(no - 1, 1); }
void levelselect::Home() { engine().loadScene(kClassicMenu); }

void levelselect::PlayLevel(int number) {
  // Checked again here because a call by name does not pass through drawSlot.
  if (!isOpen(number)) return;
  engine().service<engine::Device>().setBusyIndicator(true);
  // The level number is the build index itself, so levels 1 to 8 must keep those places in the
  // build order.
  engine().loadScene(number);
}

// At the default size an open slot 3 starts at x = 137 + 612 = 749 and a locked one at 752.6, both
// at y = 600. A slot's place depends on its own state, not on its neighbours'.
engine::Rect levelselect::slotRect(int slot, bool open) const {
  const float spacing = open ? kOpenSpacing : kLockedSpacing;
  const float size = open ? kOpenSize : kLockedSize;
  return {W / 2.0f - 375.0f + spacing * kSlotStep * static_cast<float>(slot), H / 1.28f, size,
          size};
}

// At the default size this spans x 892 to 967 and y 634 to 709.
engine::Rect levelselect::nextRect() const {
  return {W / 2.0f + 380.0f, H / 2.0f + 250.0f, kPageButtonSize, kPageButtonSize};
}

// Mirrors Next about the screen's middle.
engine::Rect levelselect::previousRect() const {
  return {W / 2.0f - 380.0f - kPageButtonSize, H / 2.0f + 250.0f, kPageButtonSize, kPageButtonSize};
}

engine::Rect levelselect::homeRect() const {
  return {W / 4.0f - 185.0f, H / 3.0f - 20.0f, 90.0f, 90.0f};
}

const engine::OperationTable& levelselect::operations() const {
  // Built on the first call and shared by all instances; the strings are the names that button
  // handlers refer to.
  static const auto table = engine::Ops<levelselect>()
                                .add("Next", &levelselect::Next)
                                .add("Previous", &levelselect::Previous)
                                .add("Home", &levelselect::Home)
                                .add("PlayLevel", &levelselect::PlayLevel)
                                .table();
  return table;
}

// --- The UI-button level lists ------------------------------------------------------------

namespace game {

// A stored index past the list opens every button, never one that is not there.
int ButtonLevelList::openCount(int highestOpen) const {
  // The stored value is an index, hence the + 1: with three buttons, 1 opens two, 4 opens three
  // and -1 opens none.
  return std::clamp(highestOpen + 1, 0, static_cast<int>(buttons.size()));
}

// The index is not checked, so callers stay below openCount. Buttons past that count keep the
// interactable state the scene gave them.
engine::Button& ButtonLevelList::openButton(int index) const {
  engine::Button& button = *buttons[static_cast<std::size_t>(index)];
  button.interactable = true;
  return button;
}

void ButtonLevelList::closeScreen(const std::string& overlay) {
  ::UIManager::InstantitatePrefab(overlay);
  ::UIManager::Instance->btnsound();
  // Comes last because this component belongs to the object being destroyed.
  engine().destroy(gameObject());
}

}  // namespace game

// --- LevelSelection1 ----------------------------------------------------------------------

void LevelSelection1::beforeFirstFrame() {
  // A reference set by the scene is kept; the search runs only when there is none.
  if (!adscaller) adscaller = engine().findObjectOfType<AddsMobileControl>();
  showOpenButtons();
}

void LevelSelection1::showOpenButtons() {
  // Read from the saved value on each call, not cached, as SelectLevel does too.
  const int open = openCount(prefsOf(*this).getInt(game::keys::kUnlockLevels1));
  for (int k = 0; k < open; ++k) showOpen(openButton(k));
}

void LevelSelection1::showOpen(engine::Button& button) const {
  button.targetImage->sprite = Unlocked;
  // Here an open button shows its first child, while LevelSelection hides that child on its open
  // buttons.
  button.gameObject().child(0).setActive(true);
}

// Every open button is reset first, so only the chosen one stays marked.
void LevelSelection1::SelectLevel(int levelno) {
  // Stored before the range test below, so a number without a button still becomes the current
  // level.
  Constants::currentlevel = levelno;
  const int open = openCount(prefsOf(*this).getInt(game::keys::kUnlockLevels1));
  for (int k = 0; k < open; ++k) {
    engine::Button& button = openButton(k);
    showOpen(button);
    button.transform().localScale = engine::Vec3(1.0f);
  }
  if (levelno >= 1 && levelno <= static_cast<int>(buttons.size())) {
    // Level numbers start at 1 and the list at 0: level 3 marks buttons[2]. This follows the reset
    // loop, which would otherwise put the Unlocked sprite back.
    buttons[static_cast<std::size_t>(levelno - 1)]->targetImage->sprite = SelectedLevel;
  }
}

// The mode is set with the scene index, ahead of the steps that need scene objects, so the
// level never starts in another flow's mode.
void LevelSelection1::Next() {
  Constants::scenetoload = kTemplatePlayScene;
  Constants::CurrentSelectedMode = GamePlayMode::Story;
  ::UIManager::SceneToLoad();
  ::UIManager::InstantitatePrefab(nextBtnInstantiate);
  ::UIManager::Instance->btnsound();
  adscaller->ShowStandardVideoAd();
  engine().destroy(gameObject());
}

const engine::OperationTable& LevelSelection1::operations() const {
  static const auto table = engine::Ops<LevelSelection1>()
                                .add("SelectLevel", &LevelSelection1::SelectLevel)
                                .add("Back", &LevelSelection1::Back)
                                .add("Next", &LevelSelection1::Next)
                                .table();
  return table;
}

// --- LevelSelection -----------------------------------------------------------------------

void LevelSelection::beforeFirstFrame() {
  engine::Prefs& prefs = prefsOf(*this);
  // Overwrites the saved value each time this screen starts, so the read below yields 9 and opens
  // ten buttons, or all of them if the list is shorter.
  prefs.setInt(game::keys::kUnlockLevels, kHighestOpen);
  const int open = openCount(prefs.getInt(game::keys::kUnlockLevels));
  for (int k = 0; k < open; ++k) openButton(k).gameObject().child(0).setActive(false);
}

// A ride level is a story ride: after an endless or zombie run the mode would otherwise still
// send the play scene into that on-foot mode.
void LevelSelection::SelectLevel(int levelno) {
  Constants::currentlevel = levelno;
  Constants::CurrentSelectedMode = GamePlayMode::Story;
  ::UIManager::InstantitatePrefab(nextBtnInstantiate);
  ::UIManager::Instance->btnsound();
  // Loads by scene name and does not go through closeScreen, so this handler does not destroy the
  // screen's object itself.
  engine().loadScene(kTemplateGameplay);
}

// Loads no scene and leaves the current level and mode as they were.
void LevelSelection::Next() { closeScreen(nextBtnInstantiate); }

const engine::OperationTable& LevelSelection::operations() const {
  static const auto table = engine::Ops<LevelSelection>()
                                .add("SelectLevel", &LevelSelection::SelectLevel)
                                .add("Back", &LevelSelection::Back)
                                .add("Next", &LevelSelection::Next)
                                .table();
  return table;
}
