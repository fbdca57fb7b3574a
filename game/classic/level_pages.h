// Level choice screens of the older flows.
//
//   levelselect      immediate-mode GUI: eight levels on two pages of four, drawn in a W x H
//                    reference screen scaled to the real one each GUI pass. Levels up to
//                    "LastLevel" (at least level 1) are open; an open level's button shows the
//                    busy indicator and loads the scene whose build index is the level number.
//                    Next is shown on page 1, Previous on page 2; Home loads "Menu"; the back
//                    key quits. The scene sets W, H, the textures and the styles.
//   LevelSelection1  a list of UI buttons (index 0 = level 1) for the stunt-ride template:
//                    buttons 0.."unlocklevels1" are open; SelectLevel(n) stores n in
//                    Constants::currentlevel and marks its button; Next() starts build index 2.
//   LevelSelection   the same list with the first ten buttons always open ("unlocklevels" is
//                    stored as 9); SelectLevel(n) stores n and loads "GamePlay".
//
//   auto& list = menu.addComponent<LevelSelection1>();
//   list.buttons = {level1Button, level2Button, level3Button};  // each with a first child
//   list.backBtnInstantiate = "MainMenu";            // overlays under "Menus/"
//   list.nextBtnInstantiate = "Loading";
//   list.Unlocked = "level_open"; list.SelectedLevel = "level_selected";  // sprites
//   level2Button->onClick.push_back({list, "SelectLevel", 2});
//
// Back/Next open the named overlay with ::UIManager, play its button sound and destroy this
// screen's object, so a ::UIManager must be in the scene (its absence ends the handler).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/gui.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"

class levelselect : public engine::Behaviour {
 public:
  static constexpr int kLevels = 8;
  static constexpr int kLevelsPerPage = 4;
  static constexpr int kPages = kLevels / kLevelsPerPage;

  float W = 1024.0f;  // reference size
  float H = 768.0f;
  int levels = 1;                  // open levels, from "LastLevel"
  int no = 1;                      // the page, 1 or 2
  std::string bg;                  // background texture
  std::vector<std::string> level;  // eight level textures, index 0 = level 1
  std::string locked;              // texture of a locked level
  // The buttons' pictures are their styles' backgrounds; a slot shows its level's texture.
  engine::GuiStyle SelectLevelStyle;
  engine::GuiStyle NextButton;
  engine::GuiStyle PreviousButton;
  engine::GuiStyle homestyle;

  void beforeFirstFrame() override;
  void everyFrame() override;
  void guiPass() override;

  // The controls, also callable by name.
  void Next();                 // page 2; nothing on page 2
  void Previous();             // page 1; nothing on page 1
  void Home();                 // loads "Menu"
  void PlayLevel(int number);  // an open level 1..8: busy indicator on, its build index loads

  bool isOpen(int number) const { return number >= 1 && number <= levels && number <= kLevels; }

  // Slot j (0..3) of a page, in reference units: open slots 150 x 150, locked ones 140 x 140
  // and spaced a little wider.
  engine::Rect slotRect(int slot, bool open) const;
  engine::Rect nextRect() const;
  engine::Rect previousRect() const;
  engine::Rect homeRect() const;

  const engine::OperationTable& operations() const override;

 private:
  void drawSlot(engine::Gui& gui, int slot);
  std::string levelTexture(int number) const;  // "" when the list has no picture for it
};

namespace game {

// The body both UI-button level lists share.
class ButtonLevelList : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;  // index 0 = level 1
  std::string backBtnInstantiate;                    // overlay names, under "Menus/"
  std::string nextBtnInstantiate;

 protected:
  // Opens the back overlay, plays the button sound, destroys this screen's object.
  void goBack() { closeScreen(backBtnInstantiate); }
  // Buttons 0..highestOpen, as far as there are buttons.
  int openCount(int highestOpen) const;
  engine::Button& openButton(int index) const;  // its object must have a first child
  void closeScreen(const std::string& overlay);
};

}  // namespace game

class LevelSelection1 : public game::ButtonLevelList {
 public:
  std::string Unlocked;                      // sprite of an open level
  std::string SelectedLevel;                 // sprite of the chosen level
  engine::Ref<AddsMobileControl> adscaller;  // found by type before the first frame

  void beforeFirstFrame() override;

  // Level `levelno` (1-based) becomes Constants::currentlevel and shows SelectedLevel; a number
  // without a button only clears the marks.
  void SelectLevel(int levelno);
  void Back() { goBack(); }
  // Starts build index 2 in story mode, opens the next overlay, shows the standard video ad.
  void Next();

  const engine::OperationTable& operations() const override;

 private:
  void showOpenButtons();
  void showOpen(engine::Button& button) const;
};

class LevelSelection : public game::ButtonLevelList {
 public:
  static constexpr int kHighestOpen = 9;  // stored under "unlocklevels"

  void beforeFirstFrame() override;

  // Level `levelno` becomes Constants::currentlevel; opens the next overlay and loads
  // "GamePlay".
  void SelectLevel(int levelno);
  void Back() { goBack(); }
  void Next();  // opens the next overlay and closes this screen

  const engine::OperationTable& operations() const override;
};
