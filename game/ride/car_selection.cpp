/*
 * Runs the garage where the player steps through bikes, buys them with saved cash and moves on to
 * the next screen. The selection lives in the global Constants::currentcar, and the scene's arrays
 * of bikes, prices and names share its numbering. After a change of selection or a purchase,
 * CheckCarUnlock must run to bring the buttons, price and name in line with the saved ownership.
 */
#include "game/ride/car_selection.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"

namespace {

constexpr int kPlayScene = 2;

// The scene's arrays are as long as the scene made them; an index past one is the scene's
// mistake and ends the handler like any missing object.
template <class T>
const T& entry(const std::vector<T>& list, int index, const char* what) {
  // Tested while still signed: -1 cast to size_t would become a huge index. The access below
  // relies on missing() not returning.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::missing("object", std::string(what) + " " + std::to_string(index));
  }
  return list[static_cast<std::size_t>(index)];
}

engine::Text& firstChildText(const engine::Ref<engine::GameObject>& object) {
  return object->child(0).requireComponent<engine::Text>();
}

void playButtonSound() { UIManager::Instance->btnsound(); }

}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

void CarSelection::beforeFirstFrame() {
  // The selection is global and may hold an earlier choice, so the garage starts again from bike
  // 0.
  Constants::currentcar = 0;
  engine::GameObject* tagged = engine().findWithTag(kCarsTag);
  if (!tagged) engine::missing("object", std::string("tagged ") + kCarsTag);
  carsparent = tagged;
  for (std::size_t k = 0; k < tagged->childCount(); ++k) {
    // Children only fill slots that cars already has, and the list never grows here: 6 children
    // with 5 slots end with an error at k = 5.
    if (k >= cars.size()) engine::missing("object", "cars slot " + std::to_string(k));
    cars[k] = &tagged->child(k);
    // Slot 0 is filled on the first pass, so bike 0 can be shown from then on. The other bikes
    // keep the active state the scene gave them.
    entry(cars, Constants::currentcar, "cars")->setActive(true);
  }
  showCash();
  CheckCarUnlock();
  firstChildText(buybutton).text =
      std::to_string(entry(carsprice, Constants::currentcar, "carsprice"));
}

// Back switches the bikes off, so they are switched on again here. The cash is read afresh because
// the saved score may have changed in between.
void CarSelection::whenEnabled() {
  showCash();
  bikes->setActive(true);
}

// --- Stepping through the bikes -------------------------------------------------------------

void CarSelection::SelectByIndex(int index) {
  // Stepping past the last bike comes round to the first: with 5 bikes, index 5 becomes 0 and 4
  // stays 4. The index must lie between 0 and the count.
  Constants::currentcar = index == bikeCount() ? 0 : index;
  showOnly(Constants::currentcar, true);
  CheckCarUnlock();
  playButtonSound();
}

void CarSelection::Left() {
  Constants::currentcar -= 1;
  // With 5 bikes, stepping left from 0 gives -1, which becomes 4. This must come before showOnly,
  // which would match no bike at -1.
  if (Constants::currentcar < 0) Constants::currentcar = bikeCount() - 1;
  showOnly(Constants::currentcar, false);
  CheckCarUnlock();
  playButtonSound();
}

// The list buttons' markers follow SelectByIndex only, so Left leaves them alone.
void CarSelection::showOnly(int bike, bool withMarkers) {
  // The arrays need an entry for each k below bikeCount(); a shorter one ends the handler partway,
  // with the earlier bikes already switched.
  for (int k = 0; k < bikeCount(); ++k) {
    const bool shown = k == bike;
    entry(acc, k, "acc")->setActive(shown);
    entry(cars, k, "cars")->setActive(shown);
    if (withMarkers) entry(ObjButtons, k, "ObjButtons")->child(2).setActive(shown);
  }
}

void CarSelection::Increment() { moveScrollbar(Step); }
void CarSelection::Decrement() { moveScrollbar(-Step); }

void CarSelection::moveScrollbar(float by) {
  // A step past either end stops there: 0.9 plus a step of 0.25 gives 1, not 1.15.
  Target->setValue(std::clamp(Target->value() + by, 0.0f, 1.0f));
}

void CarSelection::RotateVehicles() {
  const float drag = engine().service<engine::Input>().getAxis("Mouse X");
  // Turning about the bike's own up axis keeps its tilt. The angle depends on the drag alone, so
  // no frame time enters.
  entry(cars, Constants::currentcar, "cars")
      ->transform()
      .rotate(engine::kUp, kDragDegrees * drag, engine::Space::Self);
}

// --- Ownership and buying -------------------------------------------------------------------

bool CarSelection::owns(int bike) const {
  return game::keys::isMarkerSet(engine().service<engine::Prefs>(), game::keys::unlockCarKey, bike);
}

// Buy and Next exclude each other: an owned bike enables Next, any other shows Buy and its price.
// Ownership is read from the saved settings on each call, so nothing cached can go stale.
void CarSelection::CheckCarUnlock() {
  const int bike = Constants::currentcar;
  const bool owned = owns(bike);
  if (owned) {
    if (buybutton->activeSelf()) buybutton->setActive(false);
    if (!nextbutton->interactable) nextbutton->interactable = true;
  } else {
    if (!buybutton->activeSelf()) buybutton->setActive(true);
    if (nextbutton->interactable) nextbutton->interactable = false;
  }
  scorebg->setActive(!owned);
  if (!owned)
    firstChildText(scorebg).text = "$" + std::to_string(entry(carsprice, bike, "carsprice"));
  Namestxt->text = entry(Names, bike, "Names");
}

// Ownership is not checked here: the buy button is hidden while the shown bike is owned.
void CarSelection::Buy() {
  engine::Prefs& prefs = engine().service<engine::Prefs>();
  const int bike = Constants::currentcar;
  const int price = entry(carsprice, bike, "carsprice");
  // Cash equal to the price is enough: 500 buys a bike at 500 and leaves 0, while 499 changes
  // nothing saved.
  if (prefs.getInt(game::keys::kScore) >= price) {
    // The value stored under the bike's key is its own index, so bike 3 stores 3; owns() asks
    // about the same key.
    prefs.setInt(game::keys::unlockCarKey(bike), bike);
    prefs.setInt(game::keys::kScore, prefs.getInt(game::keys::kScore) - price);
    showCash();
    playButtonSound();
  }
  // After a purchase this hides the buy button, which is what prevents paying twice for the same
  // bike.
  CheckCarUnlock();
}

void CarSelection::showCash() {
  score->text = "$" + std::to_string(engine().service<engine::Prefs>().getInt(game::keys::kScore));
}

// --- Leaving the garage ---------------------------------------------------------------------

void CarSelection::Next() {
  UIManager::InstantitatePrefab(nextObjectToInstantiate);
  // Removes the whole tree this object belongs to, not just the object itself.
  engine().destroy(gameObject().root());
}

// Unlike Next, this only hides things, so the selection is still there when the player returns.
void CarSelection::Back() {
  menupanel->setActive(true);
  bikeselection->setActive(false);
  bikes->setActive(false);
}

void CarSelection::LoadScene() {
  // SceneToLoad() takes no argument, so the scene number has to be stored first.
  Constants::scenetoload = kPlayScene;
  UIManager::SceneToLoad();
}

const engine::OperationTable& CarSelection::operations() const {
  // Built once, on the first call, and shared by every instance; it holds member pointers, not
  // objects.
  static const auto table = engine::Ops<CarSelection>()
                                .add("SelectByIndex", &CarSelection::SelectByIndex)
                                .add("Left", &CarSelection::Left)
                                .add("Right", &CarSelection::Right)
                                .add("Increment", &CarSelection::Increment)
                                .add("Decrement", &CarSelection::Decrement)
                                .add("RotateVehicles", &CarSelection::RotateVehicles)
                                .add("CheckCarUnlock", &CarSelection::CheckCarUnlock)
                                .add("Buy", &CarSelection::Buy)
                                .add("Next", &CarSelection::Next)
                                .add("Back", &CarSelection::Back)
                                .add("LoadScene", &CarSelection::LoadScene)
                                .table();
  return table;
}
