// CarSelection: the ride template's vehicle garage panel. The player steps or jumps through the
// bikes, turns the shown one by dragging, buys a locked one with cash ("score") and moves on to
// the overlay the scene names. The shown bike is Constants::currentcar (legacy state); bike i is
// owned when "unlockcar" + i holds i, so bike 0 is owned on a fresh store.
//
//   garage.cars = {bike0, bike1, bike2};   // slots; overwritten by the children tagged "cars"
//   garage.carsprice = {0, 1500, 3000};
//   garage.SelectByIndex(2);               // from a list button
//   garage.Buy();                          // when the cash suffices
//
// Every per-bike array needs an entry per bike index 0..N-1 (N = cars.size()); a shorter one
// ends the handler with an engine error, as a missing tagged "cars" object or overlay does.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/scene_names.h"

class CarSelection : public engine::Behaviour {
 public:
  static constexpr const char* kCarsTag = game::names::ride_tags::kCars;
  static constexpr float kDragDegrees = -3.0f;  // per unit of "Mouse X"

  std::vector<engine::Ref<engine::GameObject>> cars;  // one per bike; not resized
  std::vector<engine::Ref<engine::GameObject>> acc;   // companion objects, shown with their bike
  std::string nextObjectToInstantiate;                // overlay that Next opens
  engine::Ref<engine::GameObject> carsparent;         // the object tagged "cars"
  std::vector<int> carsprice;
  std::vector<std::string> Names;
  engine::Ref<engine::GameObject> bikes;      // the garage's 3D set
  engine::Ref<engine::GameObject> buybutton;  // first child carries the price text
  engine::Ref<engine::GameObject> scorebg;    // price tag; first child carries a text
  engine::Ref<engine::Button> nextbutton;
  engine::Ref<engine::Text> score;     // cash display
  engine::Ref<engine::Text> Namestxt;  // shown bike's name
  engine::Ref<engine::GameObject> bikeselection;
  engine::Ref<engine::GameObject> menupanel;
  std::vector<engine::Ref<engine::GameObject>> ObjButtons;  // child 2 is the "selected" marker
  engine::Ref<engine::Scrollbar> Target;
  float Step = 0.1f;

  // Held for the scene; no operation reads them.
  std::string backObjectToInstantiate;
  std::string menutoenable;
  engine::Ref<engine::GameObject> Selector;
  engine::Ref<engine::GameObject> ContentPanel;
  engine::Ref<engine::GameObject> cam;
  engine::Ref<engine::GameObject> campoint;
  engine::Ref<engine::GameObject> pointsparent;
  engine::Ref<engine::Button> TheOtherButton;

  void beforeFirstFrame() override;
  void whenEnabled() override;  // the cash refresh; the ad manager calls it after a reward

  void SelectByIndex(int index);
  void Left();
  void Right(float value) { (void)value; }  // bound in the scene; steps nothing
  void Increment();
  void Decrement();
  void RotateVehicles();
  void CheckCarUnlock();
  void Buy();
  void Next();
  void Back();
  void LoadScene();

  const engine::OperationTable& operations() const override;

 private:
  int bikeCount() const { return static_cast<int>(cars.size()); }
  bool owns(int bike) const;
  void showCash();
  void showOnly(int bike, bool withMarkers);
  void moveScrollbar(float by);
};
