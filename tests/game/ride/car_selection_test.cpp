/*
 * Checks CarSelection against a small garage scene built in code: which bike, companion and list
 * marker are shown, when a bike counts as owned, what a purchase does to the stored cash, and how
 * the garage hands over to the next menu or scene. The fixture's constructor only registers the
 * scenes; the garage exists once open() has loaded scene 0 and stepped a frame, so stored values
 * that the set-up should read are written before open(). The tests then call the handlers directly
 * and read the outcome from scene objects, prefs and Constants.
 */
#include "game/ride/car_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/saved_keys.h"
#include "ride_menus_fixture.h"

namespace ride::testing {
namespace {

// kPrices and kNames hold one entry per bike and are copied whole into the garage, so the three
// change together.
constexpr int kBikes = 3;
const std::vector<int> kPrices = {0, 1500, 3000};
const std::vector<std::string> kNames = {"Scout", "Rover", "Comet"};

// A garage of three bikes: "Cars" tagged "cars" holds the models (only bike 0 shown as built),
// each with a companion and a list button whose child 2 is the marker.
class CarSelectionTest : public RideMenusTest {
 protected:
  CarSelectionTest() {
    // The order gives the build indices: open() loads the garage as 0, and LoadScene is expected
    // to ask for GamePlay as 2.
    engine.setBuild("test", {{"Garage", [this](engine::Engine&) { buildGarage(); }},
                             {"Menu", [](engine::Engine&) {}},
                             {"GamePlay", [](engine::Engine&) {}}});
  }

  void buildGarage() {
    addOverlayManagers();
    engine::GameObject& models = engine.createObject("Cars");
    models.setTag(CarSelection::kCarsTag);
    engine::GameObject& root = engine.createObject("GarageRoot");
    engine::GameObject& panel = engine.createObject("Garage", &root);
    auto& garage = panel.addComponent<CarSelection>();
    // Empty slots only: the set-up fills them from the children of the tagged object, and a child
    // without a slot ends it with an error.
    garage.cars.resize(kBikes);
    for (int k = 0; k < kBikes; ++k) {
      engine.createObject("bike" + std::to_string(k), &models).setActive(k == 0);
      engine::GameObject& companion = engine.createObject("acc" + std::to_string(k), &root);
      companion.setActive(k == 0);
      garage.acc.push_back(companion);
      engine::GameObject& listButton = engine.createObject("item" + std::to_string(k), &panel);
      // The order matters, because the marker is addressed by position: "Selected" has to come
      // third to be child 2.
      for (const char* child : {"Face", "Label", "Selected"})
        engine.createObject(child, &listButton);
      garage.ObjButtons.push_back(listButton);
    }
    garage.carsprice = kPrices;
    garage.Names = kNames;
    garage.nextObjectToInstantiate = "ModeMenu";
    garage.bikes = engine.createObject("GarageSet");
    garage.buybutton = engine.createObject("Buy", &panel);
    engine.createObject("Price", &*garage.buybutton).addComponent<engine::Text>();
    garage.scorebg = engine.createObject("PriceTag", &panel);
    engine.createObject("Text", &*garage.scorebg).addComponent<engine::Text>();
    garage.nextbutton = engine.createObject("Next", &panel).addComponent<engine::Button>();
    garage.score = engine.createObject("Cash", &panel).addComponent<engine::Text>();
    garage.Namestxt = engine.createObject("Name", &panel).addComponent<engine::Text>();
    garage.bikeselection = panel;
    garage.menupanel = engine.createObject("MainPanel", &root);
    garage.menupanel->setActive(false);
    garage.Target = engine.createObject("List", &panel).addComponent<engine::Scrollbar>();
  }

  // Each call builds a new garage, so a test can change the prefs and open again; the prefs
  // themselves carry over.
  void open() {
    engine.loadSceneNow(0);
    stepFrames(1);
  }
  // Passing true lets the lookup reach an inactive panel, which is needed when LoadScene is called
  // after Back() has hidden it.
  CarSelection& garage() { return *engine.findObjectOfType<CarSelection>(true); }
  engine::GameObject& at(const char* path) { return *engine.objectAtPath(path); }
  // Reads the object's own flag, so a child of a hidden parent can still count as shown. The path
  // must name an existing object.
  bool shown(const std::string& path) { return engine.objectAtPath(path)->activeSelf(); }
  std::string priceTag() {
    return at("GarageRoot/Garage/PriceTag/Text").requireComponent<engine::Text>().text;
  }
  std::string cash() { return garage().score->text; }
  // Returns -1 when no bike is shown. With two shown it records a failure and goes on with the
  // later one.
  int shownBike() {
    int only = -1;
    for (int k = 0; k < kBikes; ++k) {
      if (!shown("Cars/bike" + std::to_string(k))) continue;
      EXPECT_EQ(only, -1) << "two bikes shown";
      only = k;
    }
    return only;
  }
  int markedButton() {
    int only = -1;
    for (int k = 0; k < kBikes; ++k) {
      if (shown("GarageRoot/Garage/item" + std::to_string(k) + "/Selected")) only = k;
    }
    return only;
  }
};

TEST_F(CarSelectionTest, AFreshStoreOwnsBikeZeroOnlyAndShowsPricesOfTheOthers) {
  Constants::currentcar = 2;  // left from an earlier garage
  open();
  EXPECT_EQ(Constants::currentcar, 0);
  EXPECT_EQ(garage().carsparent.get(), engine.objectAtPath("Cars"));
  EXPECT_EQ(garage().cars[2].get(), engine.objectAtPath("Cars/bike2"));
  EXPECT_EQ(cash(), "$0");
  EXPECT_EQ(at("GarageRoot/Garage/Buy/Price").requireComponent<engine::Text>().text, "0");

  struct Case {
    int bike;
    bool owned;
    std::string tag;
  };
  // A price tag is compared only for bikes not owned, so the empty tag of bike 0 is a placeholder.
  const Case cases[] = {{0, true, ""}, {1, false, "$1500"}, {2, false, "$3000"}};
  for (const Case& c : cases) {
    garage().SelectByIndex(c.bike);
    EXPECT_EQ(shown("GarageRoot/Garage/Buy"), !c.owned) << "bike " << c.bike;
    EXPECT_EQ(shown("GarageRoot/Garage/PriceTag"), !c.owned) << "bike " << c.bike;
    EXPECT_EQ(garage().nextbutton->interactable, c.owned) << "bike " << c.bike;
    if (!c.owned) {
      EXPECT_EQ(priceTag(), c.tag);
    }
    EXPECT_EQ(garage().Namestxt->text, kNames[static_cast<std::size_t>(c.bike)]);
  }
  EXPECT_FALSE(anyError());
}

TEST_F(CarSelectionTest, BuyingTakesThePriceOnlyWhenTheCashSuffices) {
  struct Case {
    int cash;
    bool bought;
    int cashAfter;
  };
  // A price equal to the cash is enough: 3000 - 3000 leaves 0. With 2999 the sale is refused and
  // the cash stays, and 5000 - 3000 leaves 2000.
  const Case cases[] = {{3000, true, 0}, {2999, false, 2999}, {5000, true, 2000}};
  for (const Case& c : cases) {
    prefs->setInt(game::keys::kScore, c.cash);
    // The first case leaves bike 2 owned in the prefs, so each case locks it again before the
    // garage reads the key.
    prefs->setInt(game::keys::unlockCarKey(2), 0);
    open();
    garage().SelectByIndex(2);
    garage().Buy();
    // An owned bike is stored as its own index, here 2, not as a plain 1.
    EXPECT_EQ(prefs->getInt(game::keys::unlockCarKey(2)), c.bought ? 2 : 0) << c.cash;
    EXPECT_EQ(prefs->getInt(game::keys::kScore), c.cashAfter) << c.cash;
    EXPECT_EQ(cash(), c.bought ? "$" + std::to_string(c.cashAfter) : "$" + std::to_string(c.cash));
    EXPECT_EQ(garage().nextbutton->interactable, c.bought) << c.cash;
    EXPECT_EQ(shown("GarageRoot/Garage/Buy"), !c.bought) << c.cash;
    EXPECT_EQ(shown("GarageRoot/Garage/PriceTag"), !c.bought) << c.cash;
  }
}

TEST_F(CarSelectionTest, SteppingWrapsAroundAndLeftLeavesTheListMarkers) {
  open();
  garage().SelectByIndex(kBikes);  // one past the last: bike 0
  EXPECT_EQ(Constants::currentcar, 0);
  EXPECT_EQ(shownBike(), 0);
  EXPECT_EQ(markedButton(), 0);
  garage().Left();  // from bike 0 to the last one
  EXPECT_EQ(Constants::currentcar, kBikes - 1);
  EXPECT_EQ(shownBike(), kBikes - 1);
  // The companions follow the shown bike even when the step wraps, while the list marker stays
  // where SelectByIndex put it.
  EXPECT_TRUE(shown("GarageRoot/acc2"));
  EXPECT_FALSE(shown("GarageRoot/acc0"));
  EXPECT_EQ(markedButton(), 0) << "markers follow the list buttons only";
  garage().Left();
  EXPECT_EQ(shownBike(), 1);
  EXPECT_EQ(legacySound->isPlaying(), true);
}

TEST_F(CarSelectionTest, TheScrollbarStepsStayInsideZeroToOne) {
  struct Case {
    float start;
    bool up;
    float expected;
  };
  // One step is 0.1, so 0.5 becomes 0.6; 0.95 + 0.1 and 0.05 - 0.1 would leave the range and stop
  // at 1 and 0.
  const Case cases[] = {{0.95f, true, 1.0f}, {0.5f, true, 0.6f}, {0.05f, false, 0.0f}};
  open();
  for (const Case& c : cases) {
    garage().Target->setValue(c.start);
    if (c.up) {
      garage().Increment();
    } else {
      garage().Decrement();
    }
    EXPECT_FLOAT_EQ(garage().Target->value(), c.expected) << c.start;
  }
}

TEST_F(CarSelectionTest, DraggingTurnsTheShownBikeAboutItsOwnUpAxis) {
  open();
  garage().SelectByIndex(1);
  at("Cars/bike1").transform().setLocalEulerAngles({0.0f, 0.0f, 20.0f});  // rolled: own axis
  input->setAxis("Mouse X", 5.0f);
  garage().RotateVehicles();
  const engine::Vec3 up = at("Cars/bike1").transform().up();
  // An axis value of 5 turns the bike by -15 degrees. The turn stands on the right of the product,
  // so it acts about the bike's own up axis; on a bike rolled by 20 degrees, a turn about the
  // world's up would end in another rotation.
  const engine::Quat expected =
      engine::fromEuler({0.0f, 0.0f, 20.0f}) * engine::angleAxis(-15.0f, engine::kUp);
  // The dot product of two equal unit quaternions is 1, so this checks the whole turn. The up
  // vector alone would not do, as it is the same for any angle about that axis.
  EXPECT_NEAR(glm::dot(at("Cars/bike1").transform().rotation(), expected), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(up - expected * engine::kUp), 0.0f, 1e-5f);
}

TEST_F(CarSelectionTest, LeavingTheGarage) {
  open();
  garage().Back();
  EXPECT_TRUE(shown("GarageRoot/MainPanel"));
  EXPECT_FALSE(shown("GarageRoot/Garage"));
  EXPECT_FALSE(shown("GarageSet"));

  garage().LoadScene();
  EXPECT_EQ(Constants::scenetoload, 2);
  ASSERT_NE(engine.backgroundLoad(), nullptr);
  EXPECT_EQ(engine.backgroundLoad()->sceneIndex, 2);

  // Back() has hidden the panel, so Next() gets a freshly loaded garage.
  open();
  garage().Next();
  EXPECT_EQ(clones("ModeMenu(Clone)"), 1);
  // The new menu is expected at once, the removal of the old root only after a frame.
  stepFrames(1);
  EXPECT_EQ(engine.objectAtPath("GarageRoot"), nullptr) << "the garage's root is gone";
}

TEST_F(CarSelectionTest, TooFewCarSlotsEndTheSetUpWithAnError) {
  // A garage whose slot array is shorter than the tagged object's children.
  engine.setBuild("short", {{"Garage", [this](engine::Engine&) {
                               buildGarage();
                               // Runs after the garage is built but before its set-up, so bike2,
                               // the third child, meets only slots 0 and 1.
                               garage().cars.resize(2);
                             }}});
  open();
  EXPECT_TRUE(errorLogged("cars slot 2"));
  EXPECT_EQ(garage().Namestxt->text, "") << "the rest of the set-up did not run";
}

}  // namespace
}  // namespace ride::testing
