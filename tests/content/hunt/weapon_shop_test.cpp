// "WeaponSelection" with the shipped arsenal: every card of the mode's list on screen with its
// figures, and the last rifle of each list bought through the shop's buttons and carried into
// the mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hunt/hunt_build.h"
#include "content/templates/weapon_table.h"
#include "game/menus/gun_selection.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace content::testing {
namespace {

using Mode = SniperMode::GamePlayMode;

constexpr float kCanvasWidth = 1920.0f;

class WeaponShopTest : public HuntGameTest {
 protected:
  // The list is loaded on the first call and kept in weapons_; an empty sniper list stands for
  // "not loaded yet". It comes from the data files rather than from the scene, so the tests have
  // something independent to hold the shop's cards against.
  const WeaponLists& shipped() {
    if (weapons_.sniperRifles.empty()) {
      weapons_ = loadHuntData(kContentDir / "data", hunt::missionScenes()).weapons;
    }
    return weapons_;
  }
  // Needs "WeaponSelection" open, because the shop component is dereferenced without a check. The
  // reference points into that component, so copy what must outlast the scene.
  const std::vector<ObjectProperties>& shownList() {
    const auto& shop = *engine.findObjectOfType<Gun_Selection>();
    return SniperMode::Constants::CurrentSelectedMode == Mode::Zombie ? shop.AssaultRifleCards
                                                                      : shop.objectProperties;
  }

 private:
  WeaponLists weapons_;
};

TEST_F(WeaponShopTest, EveryCardOfTheModesListIsOnScreenWithItsFigures) {
  for (const Mode mode : {Mode::Story, Mode::Zombie}) {
    const bool assault = mode == Mode::Zombie;
    SCOPED_TRACE(assault ? "assault rifles" : "sniper rifles");
    // Set ahead of openScene, and left alone for the whole pass, since shownList() picks its list
    // by the same constant.
    SniperMode::Constants::CurrentSelectedMode = mode;
    openScene("WeaponSelection");
    std::vector<ObjectProperties> expected;
    if (assault) {
      for (const auto& rifle : shipped().assaultRifles) expected.push_back(shopCard(rifle));
    } else {
      for (const auto& rifle : shipped().sniperRifles) expected.push_back(shopCard(rifle));
    }
    // The fixed counts catch a rifle missing from the data itself, which comparing the two lists
    // with each other would not show.
    ASSERT_EQ(expected.size(), assault ? 4u : 6u);
    ASSERT_EQ(shownList().size(), expected.size());
    const std::string panel = assault ? "Shop/ARBottom/" : "Shop/SniperBottom/";
    // Starting at zero also keeps the first card from beginning left of the canvas. A card at x
    // 100 and 200 wide sets this to 300, so the next may start at 300 but not at 299.
    float lastRight = 0.0f;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const ObjectProperties& card = expected[i];
      SCOPED_TRACE(card.Name);
      engine::GameObject& cardButton = object((panel + card.Name).c_str());
      const engine::Rect rect = cardButton.requireComponent<engine::Button>().rect;
      EXPECT_GE(rect.x, lastRight) << "the buttons stand side by side";
      EXPECT_LE(rect.x + rect.width, kCanvasWidth) << "on screen";
      lastRight = rect.x + rect.width;
      ASSERT_TRUE(ui->press(cardButton.requireComponent<engine::Button>()));

      EXPECT_EQ(text("Shop/Figures/Zoom"), "-" + card.Zoom);
      EXPECT_EQ(text("Shop/Figures/Power"), "-" + card.Power);
      EXPECT_EQ(text("Shop/Figures/Stablity"), "-" + card.Stability);
      EXPECT_TRUE(object(("Shop/" + card.Name + "Model").c_str()).activeSelf());
      // The marker is found by its position among the card's children, so reordering them breaks
      // this check.
      EXPECT_TRUE(cardButton.child(2).activeSelf()) << "the shown card's marker";
      // Pressing a card shows it without buying it, so every rifle but the first stays for sale
      // throughout the loop.
      const bool forSale = i > 0;
      EXPECT_EQ(object("Shop/PriceTag").activeSelf(), forSale);
      if (forSale) {
        EXPECT_EQ(text("Shop/PriceTag/Price"), "$" + std::to_string(card.Price));
        EXPECT_EQ(text("Shop/PriceTag/Name"), card.Name);
      }
    }
  }
  EXPECT_EQ(errors(), "");
}

struct LastRifle {
  const char* modeButton;  // the main menu's
  bool assault;
};

class LastRifleTest : public WeaponShopTest, public ::testing::WithParamInterface<LastRifle> {};

// The first-run cash pays for the dearest rifle; its marker, the cash and "Gun" follow the
// purchase, and the mission hands the player that rifle.
TEST_P(LastRifleTest, IsBoughtThroughTheShopsButtonsAndCarriedIntoTheMission) {
  const LastRifle& param = GetParam();
  openScene("MainMenu");
  ASSERT_TRUE(click(param.modeButton));
  // The zombie mode goes from the main menu straight to the shop.
  if (!param.assault) {  // the story: the first mission on the way
    ASSERT_TRUE(stepUntilScene("LevelSelection", 0.1));
    ASSERT_TRUE(click("SelectLevel", engine::OpArg(1)));
  }
  ASSERT_TRUE(stepUntilScene("WeaponSelection", 0.1));
  // The count and the card are copied here because the shop's list is out of reach once the
  // mission has replaced the scene.
  const std::size_t count = shownList().size();
  const int last = static_cast<int>(count) - 1;
  const ObjectProperties card = shownList().back();
  const int cash = prefs->getInt(game::keys::kScore);
  ASSERT_GE(cash, card.Price);

  ASSERT_TRUE(click("SelectByIndex", engine::OpArg(last)));
  EXPECT_FALSE(button("LoadScene")->canClick()) << "not owned yet";
  ASSERT_TRUE(click("Buy"));
  const std::string marker = param.assault ? game::keys::arKey(last) : game::keys::sniperKey(last);
  // The marker holds the rifle's own index, not a plain 1: for the last of six sniper rifles, 5 is
  // stored under sniperKey(5).
  EXPECT_EQ(prefs->getInt(marker), last);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), cash - card.Price);
  EXPECT_EQ(text("Shop/Cash"), "$" + std::to_string(cash - card.Price));
  EXPECT_EQ(prefs->getInt(game::keys::kGun), last);
  EXPECT_FALSE(object("Shop/PriceTag").activeSelf());
  ASSERT_TRUE(click("LoadScene"));
  // SceneToLoad is read only after the click on "LoadScene", so the test follows whichever scene
  // the game has chosen.
  ASSERT_TRUE(stepUntilScene(GUI_Controller::SceneToLoad.c_str(), 0.1));
  ASSERT_TRUE(click("Play"));
  stepFrames(1);

  if (param.assault) {
    engine::GameObject& rifles = object("Player/MainCamera/AssaultRifles");
    // Equal counts make the shop's index usable on the player's rifles, and keep child(last)
    // within range.
    ASSERT_EQ(rifles.childCount(), count);
    engine::GameObject& inHand = rifles.child(static_cast<std::size_t>(last));
    EXPECT_EQ(inHand.name(), card.Name);
    EXPECT_TRUE(inHand.activeInHierarchy());
    EXPECT_TRUE(inHand.requireComponent<kit::AssaultRifle>().haveWeapon);
    EXPECT_FALSE(rifles.child(0).activeInHierarchy()) << "only the rifle in hand shows";
  } else {
    const auto& gun = *engine.findObjectOfType<kit::WeaponHandler>();
    EXPECT_EQ(gun.currentIndex(), last);
    // The index shows that the choice was carried over; the name shows that shop and weapon
    // handler list their rifles in the same order.
    EXPECT_EQ(gun.currentWeapon()->name, card.Name);
  }
  EXPECT_EQ(errors(), "");
}

// One run for each list shownList() can return; the flag must agree with the mode its button
// starts, as it selects the route, the marker key and the final checks.
INSTANTIATE_TEST_SUITE_P(EachList, LastRifleTest,
                         ::testing::Values(LastRifle{"Hunt", false},
                                           LastRifle{"PlayEndlessZombieMode", true}));

}  // namespace
}  // namespace content::testing
