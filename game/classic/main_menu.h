// MenuScript: the classic flow's main menu, drawn with the immediate-mode GUI. A logo slides down
// from above, Play, Rate and More slide in from the right one after the other, a free-coins
// button sits in the lower left, and the back key raises an exit dialog (Yes: the game's store
// page, No: quit). Play loads "LevelSelection". Everything is laid out in the reference screen
// (1024 x 768) and stretched to the Screen service's size each GUI pass.
//
// A scene sets, on the object that also holds an engine::AudioSource (the click plays there):
//   logo, exitbg                                    picture names
//   playstyle, ratestyle, morestyle, yesstyle,
//   nostyle, freecoins                              GuiStyle{.background = picture} (no text)
//   btnaudio                                        the click sound
//   gameStorePage, developerStorePage               addresses (content/data/web.json)
//   freeCoinsAmount                                 what a free-coins press adds to the classic
//                                                   balance "Earnings" (content/data/classic.json)
//
// A free-coins press adds its amount once and hides the button for kFreeCoinsPause seconds.
//
// MAIN_MENU: two operations for scene controls, PlayGame (the next scene in build order) and
// QuitGame.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/input/rect.h"
#include "engine/ui/gui.h"

class MenuScript : public engine::Behaviour {
 public:
  static constexpr float kSlideSpeed = 400.0f;  // reference units per second, all three buttons
  static constexpr float kLogoSpeed = 300.0f;
  static constexpr float kLogoRest = 10.0f;  // the logo's top edge once it has arrived
  static constexpr float kPlayWidth = 342.0f;
  static constexpr float kSideWidth = 278.0f;  // Rate and More
  static constexpr double kFreeCoinsPause = 30.0;

  // --- Reference size: every rectangle below is in these units ---
  float referenceWidth = 1024.0f;
  float referenceHeight = 768.0f;

  // --- Slide-in and state ---
  float logoanimation = -300.0f;  // the logo's top edge
  float Buttonplay = 0.0f;        // how far Play has slid in from the right edge
  float Buttonrate = 0.0f;
  float Buttonmore = 0.0f;
  bool btnratestate = false;  // Rate has started sliding
  bool btnmorestate = false;  // More has started sliding
  bool exitdialogue = false;  // the exit dialog is shown; only leaving the scene ends it
  bool showcoinfree = true;   // the free-coins button is shown

  // --- Scene content ---
  std::string logo;    // picture
  std::string exitbg;  // picture of the exit dialog
  engine::GuiStyle playstyle, ratestyle, morestyle, yesstyle, nostyle, freecoins;
  std::shared_ptr<const engine::AudioClip> btnaudio;
  std::string gameStorePage;       // Rate and the dialog's Yes
  std::string developerStorePage;  // More
  int freeCoinsAmount = 0;         // added to "Earnings" per free-coins press

  void whenCreated() override;
  void beforeFirstFrame() override;
  void everyFrame() override;
  void guiPass() override;

  // The layout in reference units, as drawn this frame (tests read it to aim taps).
  engine::Rect logoRect() const;
  engine::Rect freeCoinsRect() const;
  engine::Rect exitDialogRect() const;
  engine::Rect yesRect() const;
  engine::Rect noRect() const;
  engine::Rect playRect() const;
  engine::Rect rateRect() const;
  engine::Rect moreRect() const;

 private:
  void slideIn(float dt);
  void drawExitDialog(engine::Gui& gui);
  void drawMenuButtons(engine::Gui& gui);
  void pressFreeCoins();
  void pressPlay();
  void pressRate();
  void pressMore();
  bool effectsOn() const;
  void clickIfEffectsOn();
  void playClick();
  void openPage(const std::string& address);
  void loadMissionList();
  engine::Sequence showfreecoinsbutton();
  engine::Sequence waitforlevelsound();
};

class MAIN_MENU : public engine::Behaviour {
 public:
  void PlayGame();  // the scene whose build index follows the active scene's
  void QuitGame();

  const engine::OperationTable& operations() const override;
};
