/*
 * Runs one typed suite over both twins of the mode menu: choosing a mode stores it, plays a sound,
 * opens the matching level list and removes the menu. The fixture loads a scene with the overlay
 * managers and a "ModeMenu" object, and the tests call the handlers directly. New overlays are
 * checked at once, the menu's removal only after a further frame.
 */
#include "game/ride/game_mode.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "game/state/saved_keys.h"
#include "ride_menus_fixture.h"

namespace ride::testing {
namespace {

// Both twins behave the same; each plays the sound of its own overlay manager.
template <class Menu>
class GameModeTest : public RideMenusTest {
 protected:
  GameModeTest() {
    engine.setBuild("test", {{"Menu", [this](engine::Engine&) {
                                addOverlayManagers();
                                engine.createObject("ModeMenu").addComponent<Menu>();
                              }}});
    engine.loadSceneNow(0);
    stepFrames(1);
  }
  Menu& menu() { return *engine.findObjectOfType<Menu>(); }
  // Chosen by type at compile time. Checking this source together with otherSound() shows that a
  // twin went through its own manager and not its counterpart's.
  engine::AudioSource& ownSound() {
    return std::is_same_v<Menu, ::GameMode> ? *legacySound : *currentSound;
  }
  engine::AudioSource& otherSound() {
    return std::is_same_v<Menu, ::GameMode> ? *currentSound : *legacySound;
  }
};

using Twins = ::testing::Types<::GameMode, SniperMode::GameMode>;
TYPED_TEST_SUITE(GameModeTest, Twins);

TYPED_TEST(GameModeTest, EachModeStoresItselfAndOpensItsLevelList) {
  struct Case {
    // A pointer to member lets one loop call either handler on whichever menu the current scene
    // holds.
    void (TypeParam::*choose)();
    int mode;
    const char* list;
  };
  const Case cases[] = {{&TypeParam::Mode1, 1, "LevelSelection(Clone)"},
                        {&TypeParam::Mode2, 2, "LevelSelection1(Clone)"}};
  for (const Case& c : cases) {
    // A choice removes the menu, so each case starts from a newly loaded one.
    this->engine.loadSceneNow(0);
    this->stepFrames(1);
    (this->menu().*c.choose)();
    EXPECT_EQ(this->prefs->getInt(game::keys::kMode), c.mode);
    EXPECT_EQ(this->clones(c.list), 1);
    EXPECT_TRUE(this->ownSound().isPlaying());
    EXPECT_FALSE(this->otherSound().isPlaying());
    this->stepFrames(1);
    EXPECT_EQ(this->engine.objectAtPath("ModeMenu"), nullptr);
  }
}

TYPED_TEST(GameModeTest, BackOpensTheMainMenuWithoutASound) {
  this->prefs->setInt(game::keys::kMode, 2);
  this->menu().Back();
  EXPECT_EQ(this->clones("MainMenu(Clone)"), 1);
  EXPECT_FALSE(this->ownSound().isPlaying());
  EXPECT_EQ(this->prefs->getInt(game::keys::kMode), 2) << "the last choice stays";
  this->stepFrames(1);
  EXPECT_EQ(this->engine.objectAtPath("ModeMenu"), nullptr);
}

// A missing manager ends the handler after the mode is stored: no list, the menu stays.
TYPED_TEST(GameModeTest, WithoutAnOverlayManagerTheModeIsStoredButNoListOpens) {
  // Replaces the fixture's build, so that index 0 now loads a scene without overlay managers.
  this->engine.setBuild(
      "bare", {{"Menu", [this](engine::Engine&) {
                  this->engine.createObject("ModeMenu").template addComponent<TypeParam>();
                }}});
  this->engine.loadSceneNow(0);
  this->stepFrames(1);
  EXPECT_THROW(this->menu().Mode2(), engine::EngineError);
  EXPECT_EQ(this->prefs->getInt(game::keys::kMode), 2);
  EXPECT_EQ(this->clones("LevelSelection1(Clone)"), 0);
  // Gives a pending removal the frame it would need, so the check below proves that none was
  // requested.
  this->stepFrames(1);
  EXPECT_NE(this->engine.objectAtPath("ModeMenu"), nullptr);
}

}  // namespace
}  // namespace ride::testing
