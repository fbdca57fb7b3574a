/*
 * Drives the weapon shop scene through opening, card selection, buying, browsing and leaving for a
 * mission. Ownership is a stored marker per card, named after its list ("Sniper2", "Ar2") and
 * holding the card's own index. Showing an owned card writes its index to kGun, while showing one
 * not owned leaves kGun alone. Card 0 therefore counts as owned on an empty store, because a
 * missing marker reads 0. The game mode decides which of the two lists is used, so tests set mode
 * and cash before the scene opens.
 */
#include "game/menus/gun_selection.h"

#include <gtest/gtest.h>

#include "game/state/saved_keys.h"
#include "menu_scenes_fixture.h"

namespace menus::testing {
namespace {

using SniperMode::Constants;
using SniperMode::GamePlayMode;

class GunSelectionTest : public MenuScenesTest {
 protected:
  // Looked up on every call and not kept, because the tests reopen the scene and a stored
  // reference would outlive its shop.
  Gun_Selection& shop() { return component<Gun_Selection>(); }
  // This and ownedAndPlayable() are not each other's negation. Both check the buy button, the
  // price background and the next button, so a half-updated screen, say with the buy button hidden
  // but next still disabled, fails both.
  bool forSale() {
    return shop().buybutton->activeSelf() && shop().scorebg->activeSelf() &&
           !shop().nextbutton->interactable;
  }
  bool ownedAndPlayable() {
    return !shop().buybutton->activeSelf() && !shop().scorebg->activeSelf() &&
           shop().nextbutton->interactable;
  }
  // Mode and cash go in before the scene opens, because the panel and the cash text are expected
  // to be right straight after opening. Without a cash argument the score is overwritten with 0.
  void openShop(GamePlayMode mode, int cash = 0) {
    Constants::CurrentSelectedMode = mode;
    prefs->setInt(game::keys::kScore, cash);
    openScene(kWeaponShop);
  }
};

TEST_F(GunSelectionTest, OpensOnCardZeroOwnedAndEquippedInTheModesList) {
  struct Case {
    GamePlayMode mode;
    const char* panel;
    const char* otherPanel;
    const char* shownModel;
  };
  const Case cases[] = {
      {GamePlayMode::Story, "Shop/SniperBottom", "Shop/ARBottom", "Shop/Sniper0Model"},
      {GamePlayMode::FreeHunting, "Shop/SniperBottom", "Shop/ARBottom", "Shop/Sniper0Model"},
      {GamePlayMode::ContractKilling, "Shop/ARBottom", "Shop/SniperBottom", "Shop/Rifle0Model"},
      {GamePlayMode::Zombie, "Shop/ARBottom", "Shop/SniperBottom", "Shop/Rifle0Model"},
  };
  for (const Case& c : cases) {
    // A value other than 0 is needed here: the check for 0 below then proves that opening equipped
    // card 0.
    prefs->setInt(game::keys::kGun, 1);  // as the main menu leaves it
    openShop(c.mode, 500);
    EXPECT_TRUE(engine.objectAtPath(c.panel)->activeSelf()) << c.panel;
    EXPECT_FALSE(engine.objectAtPath(c.otherPanel)->activeSelf()) << c.panel;
    EXPECT_TRUE(engine.objectAtPath(c.shownModel)->activeSelf()) << c.shownModel;
    EXPECT_EQ(prefs->getInt(game::keys::kGun), 0) << c.panel;
    EXPECT_EQ(Constants::currentcar, 0);
    EXPECT_TRUE(ownedAndPlayable()) << c.panel;
    EXPECT_EQ(text("Shop/Cash"), "$500");
    EXPECT_EQ(text("Shop/Buy/Label"), "0");  // card 0's price
  }
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(GunSelectionTest, AnUnboughtCardIsForSaleAndLeavesTheEquippedWeapon) {
  openShop(GamePlayMode::Story);
  shop().SelectByIndex(1);
  EXPECT_TRUE(forSale());
  EXPECT_EQ(text("Shop/PriceTag/Price"), "$1200");
  EXPECT_EQ(text("Shop/Name"), "Sniper1");
  EXPECT_EQ(text("Shop/Zoom"), "-z1");
  EXPECT_EQ(text("Shop/Stability"), "-s1");
  EXPECT_TRUE(engine.objectAtPath("Shop/Sniper1Model")->activeSelf());
  EXPECT_TRUE(engine.objectAtPath("Shop/Sniper1Buttons/Marker")->activeSelf());
  EXPECT_FALSE(engine.objectAtPath("Shop/Sniper0Model")->activeSelf());
  EXPECT_FALSE(engine.objectAtPath("Shop/Sniper0Figures")->activeSelf());
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 0);
  EXPECT_FALSE(click("LoadScene"));  // no play with a weapon not owned
}

// 2499 is one short of the price and 2500 meets it exactly, so the pair pins the comparison to "at
// least the price".
TEST_F(GunSelectionTest, BuyingNeedsTheFullPrice) {
  struct Case {
    GamePlayMode mode;
    int card, price, cash;
    const char* marker;
    bool bought;
  };
  const Case cases[] = {
      {GamePlayMode::Story, 2, kSniperPrices[2], 2499, "Sniper2", false},
      {GamePlayMode::Story, 2, kSniperPrices[2], 2500, "Sniper2", true},  // exactly enough: 0 left
      {GamePlayMode::Zombie, 2, kRiflePrices[2], 4000, "Ar2", true},
  };
  for (const Case& c : cases) {
    openShop(c.mode, c.cash);
    shop().SelectByIndex(c.card);
    // The press goes through even when the cash is too low: the button stays usable, and it is the
    // purchase that is refused.
    ASSERT_TRUE(click("Buy")) << c.marker << " " << c.cash;
    const int cashLeft = c.bought ? c.cash - c.price : c.cash;
    EXPECT_EQ(prefs->getInt(c.marker), c.bought ? c.card : 0) << c.marker << " " << c.cash;
    EXPECT_EQ(prefs->getInt(game::keys::kScore), cashLeft) << c.cash;
    EXPECT_EQ(text("Shop/Cash"), "$" + std::to_string(cashLeft)) << c.cash;
    EXPECT_EQ(prefs->getInt(game::keys::kGun), c.bought ? c.card : 0) << c.cash;
    EXPECT_TRUE(c.bought ? ownedAndPlayable() : forSale()) << c.cash;
    // The store lives on through the loop, so the marker is cleared to let a later case with the
    // same card start unowned.
    prefs->setInt(c.marker, 0);
  }
}

TEST_F(GunSelectionTest, OwnershipMarkersEquipWhenShownAndAreNeverChargedTwice) {
  prefs->setInt("Sniper1", 1);
  prefs->setInt("Ar2", 2);  // the other list's marker does not count here
  openShop(GamePlayMode::FreeHunting, 5000);
  shop().SelectByIndex(1);
  EXPECT_TRUE(ownedAndPlayable());
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);
  // Called directly because the buy button is hidden for an owned card; the cash must stay at 5000
  // even so.
  shop().Buy();
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 5000);

  shop().SelectByIndex(2);
  EXPECT_TRUE(forSale());
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);  // still the last owned card shown
}

TEST_F(GunSelectionTest, CardIndicesAreRangeChecked) {
  prefs->setInt(game::keys::kGun, 99);
  prefs->setInt("Sniper0", 5);  // card 0 not owned, so "Gun" keeps its stale value
  openShop(GamePlayMode::Story, 100);
  EXPECT_TRUE(engine.log().contains("stored Gun 99", engine::LogKind::Warning));
  EXPECT_EQ(Constants::currentcar, 0);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);

  shop().SelectByIndex(3);  // the length wraps to card 0
  EXPECT_EQ(Constants::currentcar, 0);
  EXPECT_TRUE(engine.objectAtPath("Shop/Sniper0Model")->activeSelf());

  // The marker matches index 7, so ownership cannot be what stops the selection; only the range
  // check can. The failure comes after the old card's model is hidden and before kGun is written.
  prefs->setInt("Sniper7", 7);
  EXPECT_FALSE(engine.guard("button", [&] { shop().SelectByIndex(7); }));
  EXPECT_TRUE(errorLogged("weapon card 7"));
  EXPECT_FALSE(engine.objectAtPath("Shop/Sniper0Model")->activeSelf());  // no card shown
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 99);  // never an index off the list
}

TEST_F(GunSelectionTest, BrowseButtonsStepOverTheSniperRiflesAndStopAtTheEnds) {
  openShop(GamePlayMode::Zombie);
  // From card 0, -1 stays at 0, then +1 gives 1 and 2, and the last +1 stays at 2. The position is
  // kept in kAnimalSelection, apart from kGun, and the sniper models are stepped over even though
  // the mode is Zombie.
  const int steps[] = {-1, 1, 1, 1};
  const int expected[] = {0, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    shop().OnClick(steps[i]);
    EXPECT_EQ(prefs->getInt(game::keys::kAnimalSelection), expected[i]) << i;
  }
  EXPECT_TRUE(engine.objectAtPath("Shop/Sniper2Model")->activeSelf());
  EXPECT_FALSE(engine.objectAtPath("Shop/Sniper1Model")->activeSelf());
  EXPECT_EQ(text("Shop/Name"), "Sniper2");
}

TEST_F(GunSelectionTest, PlayLoadsTheSceneThePreviousScreenChose) {
  // Story: main menu -> mission list -> mission 2 -> shop -> the mission's own scene.
  prefs->setInt(Constants::Key_LevelLock, 1);
  openScene(kMainMenu);
  // A click only requests the next scene; the frames stepped after it let the load take effect
  // before the active scene is checked.
  ASSERT_TRUE(click("Hunt"));
  stepFrames(2);
  ASSERT_EQ(engine.activeSceneName(), kMissionList);
  // The last argument is a zero-based pick among the buttons with this handler, so 1 means mission
  // 2. The unlock count of 1 set above is what makes that button pressable.
  ASSERT_TRUE(click("OnClickbtn", std::nullopt, 1));
  stepFrames(2);
  ASSERT_EQ(engine.activeSceneName(), kWeaponShop);
  ASSERT_TRUE(click("LoadScene"));
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kLake);
  EXPECT_EQ(Constants::currentlevel, 2);

  // Free hunting: main menu -> shop -> "Free Hunting".
  openScene(kMainMenu);
  ASSERT_TRUE(click("PlayFreeHunting"));
  stepFrames(2);
  ASSERT_TRUE(click("LoadScene"));
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kFreeHunting);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);

  openScene(kWeaponShop);
  ASSERT_TRUE(click("Back"));
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kMainMenu);
}

}  // namespace
}  // namespace menus::testing
