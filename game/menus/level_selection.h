// The mission list, scene "LevelSelection": one button per story mission of the catalogue.
//
//   SniperMode::LevelSelection  builds the buttons before its first frame and shows which
//                               missions are open: the stored unlock count (the key named by
//                               Constants::Key_LevelLock) is the 0-based index of the highest
//                               open mission. SelectLevel(n) marks mission n and stores it in
//                               Constants::currentlevel.
//   levelInfo                   one mission button; OnClickbtn hands its mission to the mission
//                               scene (game::handOverMission) and opens "WeaponSelection".
//
// Each created button's onClick starts with the button's own SelectLevel bound to its mission
// number, ahead of the handlers the template binds (OnClickbtn), so the mission number is
// stored before the hand-over and the outcome screen's next mission and unlock rule see the
// mission played. One press opens one loading overlay and plays one click: OnClickbtn's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/records.h"

namespace SniperMode {
class LevelSelection;
}

class levelInfo : public engine::Behaviour {
 public:
  // Set on the template.
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Text> LevelNO;      // the mission number
  engine::Ref<engine::Text> Discription;  // the objective, every line followed by "\n"
  // Filled by the mission list.
  std::string Scenename;
  int AnimalsToHunt = 0;
  int TotalTime = 0;  // seconds
  MissionWind Wind;   // handed over with the mission
  AnimalCountList typeofAnimal = std::make_shared<std::vector<AnimalCount>>();
  engine::Ref<SniperMode::LevelSelection> list;  // the list that made this button

  // Bound ahead of OnClickbtn with the button's own number: the list marks the mission and
  // stores its number, without its own loading overlay and click (OnClickbtn brings those).
  void SelectLevel(int levelno);
  void OnClickbtn();

  const engine::OperationTable& operations() const override;
};

namespace SniperMode {

class LevelSelection : public engine::Behaviour {
 public:
  // The container sits at (missions - highest open index + 1) x this, in local x.
  static constexpr int kContainerStep = 500;

  std::shared_ptr<const LevelManager> LevelData;     // the mission catalogue
  std::string LevelPrefab;                           // template path of a mission button
  engine::Ref<engine::GameObject> LevelContentList;  // the scrolling container of the buttons
  std::vector<LevelMode> LevelModes;                 // the button pictures
  std::vector<engine::Ref<engine::Button>> buttons;  // the created buttons, in mission order

  void beforeFirstFrame() override;

  void SelectLevel(int levelno);  // 1-based mission number: loading overlay, click, markChosen
  // SelectLevel without its loading overlay and click: stores the number, shows the open
  // missions afresh and marks this one chosen.
  void markChosen(int levelno);
  void Back();
  void Next() {}  // bound in the scene; does nothing

  const engine::OperationTable& operations() const override;

 private:
  const LevelManager& catalogue() const;
  void createButton(const LevelInfo& mission, int number);
  void showUnlockState();
  void showLocked(engine::Button& button);
  void showOpen(engine::Button& button, int index);
  void placeContainer(int openIndex);
  void setSprites(engine::Button& button, std::string LevelMode::*sprite);
  int unlockCount() const;
  engine::Button& buttonAt(int index) const;
};

}  // namespace SniperMode
