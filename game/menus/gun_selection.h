// Gun_Selection: the weapon shop, scene "WeaponSelection". Every play mode passes through it.
//
// It shows one weapon card at a time (SniperMode::Constants::currentcar is the shown card), sells
// the shown weapon for cash, and equips it ("Gun" = its index) whenever an owned card is shown.
// The play mode picks the list:
//
//   Story, FreeHunting          objectProperties   panel SniperBottom   markers "Sniper" + index
//   ContractKilling, Zombie     AssaultRifleCards  panel ARBottom       markers "Ar" + index
//
// A weapon is owned when its marker holds its own index, so card 0 is owned from the start and
// the shop always opens on it. LoadScene starts GUI_Controller::SceneToLoad, which the mission
// list or the main menu chose.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/records.h"

class Gun_Selection : public engine::Behaviour {
 public:
  std::string SnipersUnlockKey = "Sniper";          // ownership prefix of the sniper rifles
  std::string AssaultRifleUnlockKey = "Ar";         // ownership prefix of the assault rifles
  engine::Ref<engine::GameObject> SniperBottom;     // button panel of the sniper rifles
  engine::Ref<engine::GameObject> ARBottom;         // button panel of the assault rifles
  std::vector<ObjectProperties> objectProperties;   // sniper rifle cards, in display order
  std::vector<ObjectProperties> AssaultRifleCards;  // assault rifle cards, in display order
  engine::Ref<engine::Text> Zoom;
  engine::Ref<engine::Text> Power;
  engine::Ref<engine::Text> Stablity;
  engine::Ref<engine::GameObject> buybutton;  // its first child holds the price label
  engine::Ref<engine::GameObject> scorebg;    // the price tag; its first child holds the text
  engine::Ref<engine::Button> nextbutton;     // play
  engine::Ref<engine::Text> score;            // the player's cash
  engine::Ref<engine::Text> Namestxt;         // the weapon name

  void whenCreated() override;
  void beforeFirstFrame() override;

  // --- Operations (bound by name) ---
  void SelectByIndex(int index);  // the list's length wraps to card 0
  void Buy();
  void LoadScene();
  void Back();
  void ReloadCoins();
  void OnClick(int btn_input);  // steps the "AnimalSelection" browse index over the sniper rifles
  void CheckCarUnlock();

  const engine::OperationTable& operations() const override;

 private:
  bool sellsAssaultRifles() const;
  const std::vector<ObjectProperties>& cards() const;
  const std::string& prefix() const;
  const ObjectProperties& cardAt(int index) const;  // error when out of range
  bool owns(int index) const;
  int storedWeaponIndex() const;
  void showCard(int shown);
};
