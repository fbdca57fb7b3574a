/*
 * Runs the weapon shop around one shared number, Constants::currentcar, the index of the card on
 * show. The play mode decides which card list and which ownership prefix that index refers to, and
 * both are looked up afresh on each use. SelectByIndex() sets the index, showCard() switches the
 * card objects, and CheckCarUnlock() then equips the weapon or puts up its price. Buy() changes
 * the store and runs CheckCarUnlock() again, so the screen follows from what is stored. OnClick()
 * is a separate browser with its own stored index and leaves currentcar alone.
 */
#include "game/menus/gun_selection.h"

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kMainMenu = game::names::hunt::kMainMenu;

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

// The label has to stay the first child of the object; another child placed before it would be
// taken instead.
engine::Text& firstChildText(const engine::Ref<engine::GameObject>& object) {
  return object->child(0).requireComponent<engine::Text>();
}

// Signed, so that it compares properly with indices that may be negative.
int listSize(const std::vector<ObjectProperties>& list) { return static_cast<int>(list.size()); }

}  // namespace

void Gun_Selection::whenCreated() {
  (sellsAssaultRifles() ? ARBottom : SniperBottom)->setActive(true);
}

void Gun_Selection::beforeFirstFrame() {
  // The index is static and may be left over from the other card list. Cleared first, because
  // CheckCarUnlock() below looks the card up and an index past the end of this list is an error.
  SniperMode::Constants::currentcar = 0;
  ReloadCoins();
  // Card 0 counts as owned, so this already stores 0 under "Gun", and the stored index read at the
  // end of this method is that 0.
  CheckCarUnlock();
  // Set once: later cards carry their price on the price tag instead.
  firstChildText(buybutton).text = std::to_string(cardAt(0).Price);
  // Uses the same operation as the buttons, so the button sound also plays when the shop opens.
  SelectByIndex(storedWeaponIndex());
}

// --- Showing a card -----------------------------------------------------------------------

void Gun_Selection::SelectByIndex(int index) {
  game::menus::playButtonSound();
  // Just the exact length wraps: with 5 cards, 5 becomes 0. A 6 or a -1 is kept, hides every card
  // in showCard() and then ends in cardAt()'s error.
  SniperMode::Constants::currentcar = index == listSize(cards()) ? 0 : index;
  showCard(SniperMode::Constants::currentcar);
  CheckCarUnlock();
}

void Gun_Selection::showCard(int shown) {
  const std::vector<ObjectProperties>& list = cards();
  // Walks the whole list rather than just the new card, since nothing records which card was on
  // before.
  for (int i = 0; i < listSize(list); ++i) {
    const ObjectProperties& card = list[static_cast<std::size_t>(i)];
    const bool isShown = i == shown;
    if (isShown) {
      Zoom->text = "-" + card.Zoom;
      Power->text = "-" + card.Power;
      Stablity->text = "-" + card.Stability;
    }
    card.PropertiesGUI->setActive(isShown);
    card.Obj->setActive(isShown);
    // Done for hidden cards too, so each card's button object needs at least three children.
    card.ObjButtons->child(2).setActive(isShown);
  }
}

// Showing an owned card equips it; a card for sale locks the play button.
void Gun_Selection::CheckCarUnlock() {
  const int shown = SniperMode::Constants::currentcar;
  const ObjectProperties& card = cardAt(shown);
  const bool owned = owns(shown);
  // A card for sale leaves "Gun" alone, so the weapon equipped last stays equipped while the
  // player looks around.
  if (owned) prefsOf(*this).setInt(game::keys::kGun, shown);
  buybutton->setActive(!owned);  // the engine switches only on a change
  nextbutton->interactable = owned;
  scorebg->setActive(!owned);
  if (owned) return;
  firstChildText(scorebg).text = "$" + std::to_string(card.Price);
  Namestxt->text = card.Name;
}

// --- Buying, browsing, leaving ------------------------------------------------------------

void Gun_Selection::Buy() {
  game::menus::playButtonSound();
  const int shown = SniperMode::Constants::currentcar;
  const ObjectProperties& card = cardAt(shown);
  engine::Prefs& prefs = prefsOf(*this);
  // Read once, and used for both the test and the subtraction. Cash equal to the price is enough:
  // 500 against a price of 500 buys the weapon and leaves 0.
  const int cash = prefs.getInt(game::keys::kScore);
  // An owned weapon is never charged for again, whichever button asked.
  if (owns(shown) || cash < card.Price) {
    CheckCarUnlock();
    return;
  }
  // The value must be the index itself, because owns() compares the two: buying sniper card 2
  // stores 2 under "Sniper2".
  prefs.setInt(prefix() + std::to_string(shown), shown);
  prefs.setInt(game::keys::kScore, cash - card.Price);
  // Both calls read the store, so they follow the two writes. CheckCarUnlock() now finds the
  // weapon owned, equips it and unlocks the play button.
  ReloadCoins();
  CheckCarUnlock();
}

void Gun_Selection::LoadScene() {
  // Ownership is not tested here; it is CheckCarUnlock() that locks the play button on a card for
  // sale.
  engine().loadScene(GUI_Controller::SceneToLoad);
  game::menus::playButtonSound();
}

void Gun_Selection::Back() {
  SniperMode::UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  game::menus::playButtonSound();
  engine().loadScene(kMainMenu);
}

void Gun_Selection::ReloadCoins() { score->text = game::menus::cashText(prefsOf(*this)); }

// Browses the sniper rifles whatever the mode; a step off either end does nothing.
void Gun_Selection::OnClick(int btn_input) {
  engine::Prefs& prefs = prefsOf(*this);
  // Added in 64 bits because the stored number may be anything: 2147483647 plus 1 would overflow
  // an int, but here it becomes 2147483648 and fails the range test.
  const std::int64_t next =
      static_cast<std::int64_t>(prefs.getInt(game::keys::kAnimalSelection)) + btn_input;
  if (next < 0 || next >= listSize(objectProperties)) return;
  for (const ObjectProperties& card : objectProperties) card.Obj->setActive(false);
  const int index = static_cast<int>(next);
  // Stores the browse position alone; "Gun" is not written, so browsing equips nothing.
  prefs.setInt(game::keys::kAnimalSelection, index);
  const ObjectProperties& card = objectProperties[static_cast<std::size_t>(index)];
  card.Obj->setActive(true);
  Namestxt->text = card.Name;
}

// --- Helpers ------------------------------------------------------------------------------

bool Gun_Selection::sellsAssaultRifles() const {
  // The panel, the card list and the prefix all hang on this answer, so the mode must not change
  // while the shop is open.
  const SniperMode::GamePlayMode mode = SniperMode::Constants::CurrentSelectedMode;
  return mode == SniperMode::GamePlayMode::ContractKilling ||
         mode == SniperMode::GamePlayMode::Zombie;
}

const std::vector<ObjectProperties>& Gun_Selection::cards() const {
  return sellsAssaultRifles() ? AssaultRifleCards : objectProperties;
}

// Has to switch on the same test as cards(); otherwise assault rifle 1 would be looked up as
// "Sniper1" instead of "Ar1".
const std::string& Gun_Selection::prefix() const {
  return sellsAssaultRifles() ? AssaultRifleUnlockKey : SnipersUnlockKey;
}

const ObjectProperties& Gun_Selection::cardAt(int index) const {
  const std::vector<ObjectProperties>& list = cards();
  if (index < 0 || index >= listSize(list)) {
    // The indexing below relies on this call not returning.
    engine::missing("object", "weapon card " + std::to_string(index));
  }
  return list[static_cast<std::size_t>(index)];
}

// A marker holding 0 means not owned for every index except 0: "Ar3" must hold 3.
bool Gun_Selection::owns(int index) const {
  return prefsOf(*this).getInt(prefix() + std::to_string(index)) == index;
}

// "Gun" is shared with other screens and may hold anything; a value off this list opens card 0.
int Gun_Selection::storedWeaponIndex() const {
  const int stored = prefsOf(*this).getInt(game::keys::kGun);
  // The list's length itself is let through, because SelectByIndex() turns it into card 0.
  if (stored >= 0 && stored <= listSize(cards())) return stored;
  engine().log().warning("stored Gun " + std::to_string(stored) +
                         " is not a weapon card; showing card 0");
  return 0;
}

const engine::OperationTable& Gun_Selection::operations() const {
  static const auto table = engine::Ops<Gun_Selection>()
                                .add("SelectByIndex", &Gun_Selection::SelectByIndex)
                                .add("Buy", &Gun_Selection::Buy)
                                .add("LoadScene", &Gun_Selection::LoadScene)
                                .add("Back", &Gun_Selection::Back)
                                .add("ReloadCoins", &Gun_Selection::ReloadCoins)
                                .add("OnClick", &Gun_Selection::OnClick)
                                .add("CheckCarUnlock", &Gun_Selection::CheckCarUnlock)
                                .table();
  return table;
}
