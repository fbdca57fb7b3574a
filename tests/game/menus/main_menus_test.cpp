/*
 * Drives the main menu inside a running engine with an in-memory store and checks what its start
 * and its buttons leave behind. A test fills the store, opens the scene so that the menu's start
 * reads it, then clicks buttons or calls operations by name. Results are read from the store, the
 * mixer, the log and the static fields of Constants and GUI_Controller, which carry the player's
 * choice over to the next scene. A requested scene loads only when a frame is stepped, so checks
 * before and after stepFrames see different states.
 */
#include "game/menus/main_menus.h"

#include <gtest/gtest.h>

#include "engine/core/class_wide_state.h"
#include "game/state/saved_keys.h"
#include "menu_scenes_fixture.h"

namespace menus::testing {
namespace {

using SniperMode::Constants;
using SniperMode::GamePlayMode;

class MainMenusTest : public MenuScenesTest {
 protected:
  // Looks the component up anew on each call because openScene rebuilds the scene; a reference
  // kept across openScene would point into the old one.
  SniperMode::MainMenus& menu() { return component<SniperMode::MainMenus>(); }
  bool privacyShown() { return menu().privacy->activeSelf(); }
};

TEST_F(MainMenusTest, FreshStoreEquipsAWeaponGrantsStartingCashAndAsksForPrivacy) {
  openScene(kMainMenu);
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 3000);
  EXPECT_EQ(text("Menu/Cash"), "$3000");
  EXPECT_TRUE(privacyShown());
  EXPECT_EQ(prefs->getInt(game::keys::kPrivacy), 0);
  // getInt also reads 0 for a key that is absent, so only hasKey shows that nothing was stored
  // before the player accepted.
  EXPECT_FALSE(prefs->hasKey(game::keys::kPrivacy));
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(MainMenusTest, UntilAcceptedEveryStartSetsTheCashAgain) {
  openScene(kMainMenu);
  // With a grant that adds, the next start would show 6120 instead of 3000.
  prefs->setInt(game::keys::kScore, 3120);  // earned meanwhile
  prefs->setInt(game::keys::kGun, 0);
  openScene(kMainMenu);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 3000);  // set, not added
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);

  ASSERT_TRUE(click("Accept"));
  EXPECT_FALSE(privacyShown());
  EXPECT_EQ(prefs->getInt(game::keys::kPrivacy), 1);

  // With acceptance stored as 1, the same restart must now keep both values.
  prefs->setInt(game::keys::kScore, 4321);
  prefs->setInt(game::keys::kGun, 2);
  openScene(kMainMenu);
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 4321);
  EXPECT_EQ(text("Menu/Cash"), "$4321");
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 2);
  EXPECT_FALSE(privacyShown());
}

TEST_F(MainMenusTest, StoredSwitchesSetTheVolumesOnlyWhenTheyExist) {
  struct Case {
    std::optional<int> music, sound;
    float musicVolume, masterVolume;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0.7f, 1.0f},  // as the scene set them
      {0, 0, 0.0f, 0.0f},
      {1, 1, 1.0f, 1.0f},
  };
  // The cases share one store, so the row without keys has to come first: the later rows write the
  // keys and nothing removes them.
  for (const Case& c : cases) {
    // The mixer outlives the scene, unlike the music source, which is rebuilt at 0.7 on each load.
    mixer->setMasterVolume(1.0f);
    if (c.music) prefs->setInt(game::keys::kMusic, *c.music);
    if (c.sound) prefs->setInt(game::keys::kSound, *c.sound);
    openScene(kMainMenu);
    EXPECT_FLOAT_EQ(menu().bgmusic->volume(), c.musicVolume) << c.music.value_or(-1);
    EXPECT_FLOAT_EQ(mixer->masterVolume(), c.masterVolume) << c.sound.value_or(-1);
  }
}

TEST_F(MainMenusTest, EachPlayModeSetsItsModeAndGoesWhereItShould) {
  struct Case {
    const char* button;
    GamePlayMode mode;
    const char* scene;
    const char* sceneAfterShop;
    const char* hint;  // the objective the HUD will type out
  };
  // The mission list chooses the story's scene and objective.
  const Case cases[] = {
      {"Hunt", GamePlayMode::Story, kMissionList, "Testing ", "Testing "},
      {"PlayFreeHunting", GamePlayMode::FreeHunting, kWeaponShop, kFreeHunting, "Free hunt\n"},
      {"PlayContractKill", GamePlayMode::ContractKilling, kWeaponShop, kFreeHunting, "Contracts\n"},
      {"PlayEndlessZombieMode", GamePlayMode::Zombie, kWeaponShop, kFreeHunting, "Zombies\n"},
  };
  for (const Case& c : cases) {
    // The chosen mode, next scene and hint are static and would otherwise carry over from the
    // previous row.
    engine::resetClassWideState();
    Constants::CurrentSelectedMode = GamePlayMode::FreeHunting;
    openScene(kMainMenu);
    ASSERT_TRUE(click(c.button)) << c.button;
    EXPECT_NE(engine.find("Loading(Clone)"), nullptr) << c.button;
    EXPECT_EQ(Constants::CurrentSelectedMode, c.mode) << c.button;
    // The field holds where the shop leads later, not where this click leads: for PlayZombie-style
    // rows the click opens the shop and "Free Hunting" waits here.
    EXPECT_EQ(GUI_Controller::SceneToLoad, c.sceneAfterShop) << c.button;
    EXPECT_EQ(GUI_Controller::hint, c.hint) << c.button;
    stepFrames(1);
    EXPECT_EQ(engine.activeSceneName(), c.scene) << c.button;
  }
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(MainMenusTest, PagesOpenInTheBrowserAndTheRewardGoesToTheAdManager) {
  openScene(kMainMenu);
  menu().call("privacylink");
  menu().call("OpenUrl", std::string("https://example.org/more-games"));
  EXPECT_EQ(device->openedUrls(), (std::vector<std::string>{"https://example.org/privacy",
                                                            "https://example.org/more-games"}));

  int rewardVideos = 0;
  // The lambda refers to a local counter but is held in a static, so it must be dropped before the
  // test returns; reset() below does that.
  SniperMode::MainMenus::showRewardVideoAd = [&] { ++rewardVideos; };
  menu().call("WatchRewardVideo");
  EXPECT_EQ(rewardVideos, 1);

  SniperMode::MainMenus::reset();  // no ad manager wired up
  // guard returns false when the handler throws, and logs the exception as an error.
  EXPECT_FALSE(engine.guard("button", [&] { menu().WatchRewardVideo(); }));
  EXPECT_TRUE(errorLogged("AddsMobileControl"));
}

TEST_F(MainMenusTest, MissingPiecesEndTheHandlerAtThatStep) {
  withMenuMusic = false;
  // A stored 0 would mute the mixer, so a master volume still at 1 proves that the sound step was
  // not reached.
  prefs->setInt(game::keys::kSound, 0);
  openScene(kMainMenu);
  EXPECT_TRUE(errorLogged("menumusic"));
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 3000);  // the steps before it took effect
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 1.0f);        // the ones after it did not

  withManager = false;
  openScene(kMainMenu);
  // click reports that the press was accepted, not that the handler finished, so it is true even
  // here.
  ASSERT_TRUE(click("PlayContractKill"));
  EXPECT_NE(engine.find("Loading(Clone)"), nullptr);  // before the button sound
  EXPECT_EQ(Constants::CurrentSelectedMode, GamePlayMode::FreeHunting);
  // Gives a scene load, had one been requested, the frame it needs to happen.
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kMainMenu);
  EXPECT_TRUE(errorLogged("UIManager"));
}

}  // namespace
}  // namespace menus::testing
