/*
 * Drives the classic rifle shop in a headless engine by tapping its reference rectangles and
 * looking at what follows. The fixture hands a scene builder to the base class, openShop stores
 * the cash and loads that scene, and turnTo pages forward with real Next taps. Results are read
 * from the GUI commands of the last drawn frame, from the stored prefs and from the shop's own
 * page and panel state. A tap is handled while the frame is being drawn, so the picture can lag
 * the state, and several tests step one more frame before they look.
 */
#include "game/classic/gun_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "classic_menus_fixture.h"
#include "engine/audio/audio_source.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {
namespace {

class GunSelectTest : public ClassicMenusTest {
 protected:
  GunSelectTest() {
    // Nothing is built yet: the builder runs when openScene loads kMenuScene. Until then shop and
    // models are null, and each reload points them at the objects of the new scene.
    buildMenu = [this] {
      engine::GameObject& object = engine.createObject("GunShop");
      object.addComponent<engine::AudioSource>();
      shop = &object.addComponent<Gun_Select>();
      // The shop keeps its models in eight separate fields; pointers to them let one loop fill
      // them all. models[i] and the field at i name the same object, so index i is rifle i + 1.
      const std::array<engine::Ref<engine::GameObject>*, 8> fields{
          &shop->Gun1, &shop->Gun2, &shop->Gun3, &shop->Gun4,
          &shop->Gun5, &shop->Gun6, &shop->Gun7, &shop->Gun8};
      for (std::size_t i = 0; i < fields.size(); ++i) {
        models[i] = &engine.createObject("Gun" + std::to_string(i + 1));
        *fields[i] = models[i];
      }
      // Each style gets its own background name, because that is how drawn() tells the buttons
      // apart. Whole names are compared, so "equip" does not match "equipped".
      shop->nextbtn.background = "next";
      shop->previousbtn.background = "previous";
      shop->backbtn.background = "back";
      shop->equipStyle.background = "equip";
      shop->equipedStyle.background = "equipped";
      shop->buyStyle1.background = "buy";
      shop->closestyle.background = "close";
      shop->coinboxBG = "cashpanel";
      shop->weaponEquipSound = engine::makeTone("equip", 440.0f, 0.2);
      shop->buttonSound = engine::makeTone("click", 880.0f, 0.1);
    };
  }

  // The cash is stored first because openScene also runs the first frame, and that frame already
  // draws the balance.
  void openShop(int earnings) {
    prefs->setInt(game::keys::kEarnings, earnings);
    openScene(kMenuScene);
  }
  // Pages on, then draws the page once more as it now is (a pressed button was drawn as before).
  void turnTo(int page) {
    while (shop->no < page) tap(Gun_Select::kNextRect.centre());
    // The loop above relies on every tap raising no, so page must not exceed kClassicRifleCount.
    // For a page already reached it makes no tap, and this is the only frame run.
    stepFrames(1);
  }
  bool labelShown(const std::string& text) const {
    const auto texts = labels();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  int activeModel() const {  // 1..8, 0 when none, -1 when several
    int found = 0;
    for (std::size_t i = 0; i < models.size(); ++i) {
      // A second active model turns found into -1; as that is not 0 either, a third one leaves it
      // at -1.
      if (models[i]->activeSelf()) found = found == 0 ? static_cast<int>(i) + 1 : -1;
    }
    return found;
  }

  Gun_Select* shop = nullptr;
  std::array<engine::GameObject*, 8> models{};
};

// --- Start and paging ---------------------------------------------------------------------

TEST_F(GunSelectTest, WithNoEquippedRifleTheFirstIsStoredAndShownEquipped) {
  openShop(0);
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);
  EXPECT_EQ(shop->no, 1);
  EXPECT_TRUE(drawn("equipped"));
  EXPECT_FALSE(drawn("equip"));
  EXPECT_FALSE(drawn("buy"));
}

// On a 2048 x 1536 screen: the taps land on the doubled rectangles.
TEST_F(GunSelectTest, PagingShowsEachRifleAndItsModelWithArrowsOnlyWhereTheyLead) {
  setScreen(2048, 1536);
  openShop(0);
  for (int page = 1; page <= kClassicRifleCount; ++page) {
    SCOPED_TRACE(page);
    turnTo(page);
    ASSERT_EQ(shop->no, page);
    const ClassicRifle& rifle = kClassicRifles[static_cast<std::size_t>(page - 1)];
    EXPECT_TRUE(labelShown(std::string(rifle.name)));
    EXPECT_TRUE(labelShown(std::string(rifle.zoom)));
    EXPECT_TRUE(labelShown(std::string(rifle.stability)));
    // Nothing has been bought in this store, so each page but the first offers a price and a Buy
    // button.
    EXPECT_EQ(labelShown(std::string(rifle.priceLabel)), page != 1);
    EXPECT_EQ(activeModel(), page);
    EXPECT_EQ(drawn("previous"), page != 1);
    EXPECT_EQ(drawn("next"), page != kClassicRifleCount);
    const auto buy = drawnWith("buy");
    if (page != 1) {
      ASSERT_EQ(buy.size(), 1u);
      // Commands hold screen pixels: 2048 / 1024 and 1536 / 768 both give a factor of 2.
      EXPECT_FLOAT_EQ(buy[0].rect.x, Gun_Select::kBuyRect.x * 2.0f);
      EXPECT_FLOAT_EQ(buy[0].rect.height, Gun_Select::kBuyRect.height * 2.0f);
    }
  }
  tap(Gun_Select::kNextRect.centre());  // no Next on the last page
  EXPECT_EQ(shop->no, kClassicRifleCount);
  tap(Gun_Select::kPreviousRect.centre());
  EXPECT_EQ(shop->no, kClassicRifleCount - 1);
  EXPECT_EQ(activeModel(), kClassicRifleCount - 1) << "the new page is drawn in the same pass";
}

TEST_F(GunSelectTest, TheBalanceAndCaptionsAreAlwaysDrawn) {
  openShop(1234);
  EXPECT_TRUE(labelShown("1234"));
  for (const char* caption : {"Zoom : ", "Power : ", "Capacity : ", "Stability : "})
    EXPECT_TRUE(labelShown(caption)) << caption;
}

// --- Buying and equipping -----------------------------------------------------------------

TEST_F(GunSelectTest, BuyingTakesThePriceWhenTheCashCoversItElseOpensThePanel) {
  const struct {
    const char* name;
    int page;
    int cash;
    bool bought;
    int cashAfter;
  } cases[] = {
      {"exactly enough", 2, 4000, true, 0},
      {"more than enough", 7, 20000, true, 5000},
      {"one short", 5, 9999, false, 9999},
  };
  // The store lasts through all rounds, so each case uses a different rifle; one already bought
  // would no longer offer Buy. In the second case 20000 - 5000 gives a price of 15000, and 9999 in
  // the third is one short of 10000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openShop(c.cash);
    turnTo(c.page);
    tap(Gun_Select::kBuyRect.centre());
    EXPECT_EQ(prefs->getInt(game::keys::classicGunKey(c.page)), c.bought ? 1 : 0);
    EXPECT_EQ(prefs->getInt(game::keys::kEarnings), c.cashAfter);
    EXPECT_EQ(shop->coinbox, !c.bought);
    EXPECT_EQ(prefs->getInt(game::keys::kGun), 1) << "buying never equips";
  }
}

TEST_F(GunSelectTest, ABoughtRifleIsEquippedOnlyByEquipAndEquippedDoesNothing) {
  openShop(4000);
  turnTo(2);
  tap(Gun_Select::kBuyRect.centre());
  EXPECT_TRUE(labelShown("4000")) << "the balance was read before the purchase";
  stepFrames(1);
  EXPECT_TRUE(labelShown("0"));
  EXPECT_TRUE(drawn("equip"));
  EXPECT_FALSE(drawn("buy"));

  // Earlier taps may have started sounds too, so only the difference counts: Equip adds one, the
  // tap on Equipped adds none.
  const int sounds = soundsStarted();
  tap(Gun_Select::kEquipRect.centre());
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 2);
  EXPECT_EQ(soundsStarted(), sounds + 1);
  stepFrames(1);
  EXPECT_TRUE(drawn("equipped"));

  tap(Gun_Select::kEquipRect.centre());  // Equipped
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 2);
  EXPECT_EQ(soundsStarted(), sounds + 1);
  // No further frame is needed before the check, since paging draws the new page in the same pass.
  tap(Gun_Select::kPreviousRect.centre());
  EXPECT_TRUE(drawn("equip")) << "rifle 1 is owned but no longer equipped";
}

TEST_F(GunSelectTest, ThePanelHidesBrowsingUntilClose) {
  openShop(100);
  turnTo(3);
  tap(Gun_Select::kBuyRect.centre());
  stepFrames(1);
  ASSERT_TRUE(shop->coinbox);
  EXPECT_TRUE(drawn("cashpanel"));
  EXPECT_TRUE(drawn("close"));
  for (const char* hidden : {"buy", "back", "next", "previous", "equip"})
    EXPECT_FALSE(drawn(hidden)) << hidden;
  EXPECT_TRUE(labelShown("100")) << "the balance stays";

  tap(Gun_Select::kBackRect.centre());  // not drawn: nothing happens
  // A second is longer than the 0.4 s that Back waits before leaving, so a Back tap that had been
  // taken would show here as a changed scene.
  stepSeconds(1.0);
  EXPECT_EQ(activeScene(), kMenuScene);
  tap(Gun_Select::kCloseRect.centre());
  EXPECT_FALSE(shop->coinbox);
  stepFrames(1);
  EXPECT_TRUE(drawn("buy"));
  EXPECT_EQ(shop->no, 3);
}

// --- Leaving ------------------------------------------------------------------------------

TEST_F(GunSelectTest, BackClicksThenLoadsTheMenuAfterFourTenthsOfASecond) {
  openShop(0);
  tap(Gun_Select::kBackRect.centre());
  EXPECT_EQ(soundsStarted(), 1);
  // The tap's own frame plus 0.3 s makes about 0.32 s, still short of 0.4 s; the further 0.15 s
  // below brings it to about 0.47 s.
  stepSeconds(0.3);
  EXPECT_EQ(activeScene(), kMenuScene);
  EXPECT_FALSE(device->busyIndicator());
  stepSeconds(0.15);
  EXPECT_EQ(activeScene(), kNewmenu);
  EXPECT_TRUE(device->busyIndicator());
}

}  // namespace
}  // namespace game::classic::testing
