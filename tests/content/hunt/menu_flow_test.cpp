// The hunt's screens as a player goes through them, on a fresh in-memory store: the splash to the
// main menu, the story road into a mission, the three free modes into "Free Hunting", the pause
// and settings overlays, and the ad requests of the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/hunt/hunt_build.h"
#include "content/hunt/menu_scenes.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "game/menus/gun_selection.h"
#include "game/mission/animal_controller.h"
#include "game/state/saved_keys.h"
#include "kits/spawners/chasing_creature.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace content::testing {
namespace {

using GameObject = engine::GameObject;

// Helpers for tests that walk the screens; the free-mode tests derive from it too. Both helpers
// look at the scene that is open now, so they are called after the wait for that scene.
class MenuFlowTest : public HuntGameTest {
 protected:
  // The names of the shop's shown list, in order.
  std::vector<std::string> shopNames() {
    // The search result is dereferenced unchecked, so the shop must be open. The names are copied,
    // which lets a test keep them after the next scene has replaced the shop.
    std::vector<std::string> names;
    for (const ObjectProperties& card :
         engine.findObjectOfType<Gun_Selection>()->objectProperties) {
      names.push_back(card.Name);
    }
    return names;
  }
  // Counts an object as inactive when a parent is switched off. It needs the object to exist;
  // where one may be absent, the tests ask objectAtPath and check for null.
  bool activeAt(const char* path) { return object(path).activeInHierarchy(); }
};

TEST_F(MenuFlowTest, TheStoryRoadRunsFromTheSplashIntoTheFirstMission) {
  openScene("Splash");
  EXPECT_FLOAT_EQ(object("Splash/LoadingBar").requireComponent<engine::Image>().fillAmount(), 0.0f);
  EXPECT_NE(text("Splash/Hint"), "");
  ASSERT_TRUE(stepUntilScene("MainMenu", hunt::kIntroVideoSeconds + 1.0));
  EXPECT_TRUE(SniperMode::AddsMobileControl::instance) << "the ad manager outlives the splash";

  // The main menu leaves 1 in the store, and the shop sets it back to 0 further down. Seeing both
  // values shows that the shop does reset the choice rather than finding it at 0.
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 1);
  EXPECT_EQ(text("MainMenu/MainPanel/Cash"), "$3000");
  EXPECT_TRUE(activeAt("MainMenu/Privacy"));
  ASSERT_TRUE(click("Accept"));
  EXPECT_FALSE(activeAt("MainMenu/Privacy"));

  ASSERT_TRUE(click("Hunt"));
  ASSERT_TRUE(stepUntilScene("LevelSelection", 0.1));
  engine::Button* first = button("SelectLevel", engine::OpArg(1));
  engine::Button* second = button("SelectLevel", engine::OpArg(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->canClick()) << "only the first mission is open";
  // The button is found by its SelectLevel call, while the last call on it must be OnClickbtn, so
  // it carries more than one.
  EXPECT_EQ(first->onClick.back().operation, "OnClickbtn");
  ASSERT_TRUE(ui->press(*first));
  EXPECT_EQ(SniperMode::Constants::currentlevel, 1);

  ASSERT_TRUE(stepUntilScene("WeaponSelection", 0.1));
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 0);
  EXPECT_EQ(SniperMode::Constants::currentcar, 0);
  EXPECT_TRUE(activeAt("Shop/SniperBottom"));
  EXPECT_FALSE(activeAt("Shop/Buy")) << "card 0 is owned";
  EXPECT_FALSE(activeAt("Shop/PriceTag"));
  EXPECT_TRUE(button("LoadScene")->canClick());
  // Read while the shop is still open and compared with the rifles carried in the mission. The
  // stored number means the same rifle in both places only if names and order match.
  const std::vector<std::string> shopRifles = shopNames();
  ASSERT_TRUE(click("LoadScene"));

  ASSERT_TRUE(stepUntilScene("Pine Forest", 0.1));
  std::vector<std::string> carried;
  const auto& gun = *engine.findObjectOfType<kit::WeaponHandler>();
  for (const kit::WeaponData& weapon : gun.weapons) carried.push_back(weapon.name);
  EXPECT_EQ(carried, shopRifles) << "\"Gun\" indexes one list in the shop and the mission";
  EXPECT_EQ(gun.currentIndex(), 0);
  ASSERT_TRUE(click("Play"));
  EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Running);
  EXPECT_EQ(errors(), "");
}

TEST_F(MenuFlowTest, TheMainMenuOffersEveryButtonAndOpensTheWebPagesOfWebJson) {
  openScene("MainMenu");
  for (const char* handler :
       {"Hunt", "PlayFreeHunting", "PlayContractKill", "PlayEndlessZombieMode", "WatchRewardVideo",
        "OpenSettings", "Accept", "privacylink", "shareGame", "Quit"}) {
    EXPECT_NE(button(handler), nullptr) << handler;
  }
  // Loaded straight from the data files, so the expected pages follow the shipped data and no
  // address is repeated here.
  const content::WebPages web =
      content::loadHuntData(kContentDir / "data", content::hunt::missionScenes()).web;
  ASSERT_TRUE(click("shareGame"));
  // OpenUrl takes its page as the argument, so the argument is part of the search for the button.
  ASSERT_TRUE(click("OpenUrl", engine::OpArg(web.developerStore)));
  ASSERT_TRUE(click("privacylink"));
  EXPECT_EQ(engine.service<engine::Device>().openedUrls(),
            (std::vector<std::string>{web.gameStore, web.developerStore, web.privacyPolicy}));
  ASSERT_TRUE(click("OpenSettings"));
  stepFrames(1);
  EXPECT_NE(engine.find("Settings(Clone)"), nullptr);
  EXPECT_EQ(errors(), "");
}

TEST_F(MenuFlowTest, BuyingARifleInTheShopArmsThePlayerWithItInTheMission) {
  openScene("MainMenu");  // the first-run cash
  ASSERT_TRUE(click("PlayFreeHunting"));
  ASSERT_TRUE(stepUntilScene("WeaponSelection", 0.1));
  // Cards count from 0, so 2 is the third. It costs $800 of the first-run $3000, which leaves the
  // $2200 expected after the purchase; until then the way out to the mission is blocked.
  ASSERT_TRUE(click("SelectByIndex", engine::OpArg(2)));
  EXPECT_TRUE(activeAt("Shop/PriceTag"));
  EXPECT_EQ(text("Shop/PriceTag/Price"), "$800");
  EXPECT_EQ(text("Shop/PriceTag/Name"), "Longbow");
  EXPECT_FALSE(button("LoadScene")->canClick());
  ASSERT_TRUE(click("Buy"));
  EXPECT_EQ(text("Shop/Cash"), "$2200");
  EXPECT_EQ(prefs->getInt(game::keys::kGun), 2);
  ASSERT_TRUE(click("LoadScene"));
  ASSERT_TRUE(stepUntilScene("Free Hunting", 0.1));
  const auto& gun = *engine.findObjectOfType<kit::WeaponHandler>();
  EXPECT_EQ(gun.currentWeapon()->name, "Longbow");
  EXPECT_EQ(errors(), "");
}

// --- The free modes --------------------------------------------------------------------------

struct FreeMode {
  // Names the menu button's handler and also becomes the test's name suffix, where the test
  // library accepts only letters, digits and underscores.
  const char* button;
  SniperMode::GamePlayMode mode;
  const char* shopPanel;  // the list the shop offers
  const char* spawner;    // the spawner the mode turns on, or none
  // A pointer to member: it picks one of the strings in the loaded objectives, so the row need not
  // copy the text.
  std::string FreeModeObjectives::*objective;
};

class FreeModeTest : public MenuFlowTest, public ::testing::WithParamInterface<FreeMode> {};

TEST_P(FreeModeTest, LeadsThroughTheShopToFreeHuntingWithItsOwnPopulation) {
  const FreeMode& mode = GetParam();
  prefs->setInt(game::keys::arKey(1), 1);  // assault rifle 1 was bought; rifle 2 was not
  openScene("MainMenu");
  ASSERT_TRUE(click(mode.button));
  const FreeModeObjectives shipped =
      content::loadHuntData(kContentDir / "data", content::hunt::missionScenes()).freeModes;
  // Checked right after the click, before the next scene is awaited, so the text has to be set by
  // the button's handler itself.
  EXPECT_EQ(GUI_Controller::hint, shipped.*mode.objective) << "the HUD types this mode's out";
  ASSERT_TRUE(stepUntilScene("WeaponSelection", 0.1));
  EXPECT_EQ(SniperMode::Constants::CurrentSelectedMode, mode.mode);
  EXPECT_TRUE(activeAt(mode.shopPanel));
  ASSERT_TRUE(click("LoadScene"));
  ASSERT_TRUE(stepUntilScene("Free Hunting", 0.1));
  stepSeconds(4.0);

  const bool freeHunting = mode.mode == SniperMode::GamePlayMode::FreeHunting;
  EXPECT_EQ(static_cast<bool>(LevelLoader::RandomIns), freeHunting);
  EXPECT_FALSE(LevelLoader::UsualIns);
  // ContractKilling is gone altogether in free hunting but present in the other two modes. In the
  // zombie mode it therefore exists while its AnimalSpawner is off, which the loop below verifies.
  EXPECT_EQ(engine.objectAtPath("ContractKilling") == nullptr, freeHunting);
  EXPECT_EQ(engine.findObjectsOfType<AnimalController>().empty(), !freeHunting);
  for (const char* spawner : {"ContractKilling/AnimalSpawner", "ZombieSpawner"}) {
    GameObject* found = engine.objectAtPath(spawner);
    // A row without a spawner makes this false for both paths. An absent spawner counts as off, so
    // the comparison needs no separate null case.
    const bool on = mode.spawner && std::string(mode.spawner) == spawner;
    EXPECT_EQ(found && found->activeInHierarchy(), on) << spawner;
  }
  EXPECT_EQ(engine.findObjectsOfType<kit::ChasingCreature>().empty(), !mode.spawner);

  std::vector<bool> owned;
  for (const auto& rifle : object("Player/MainCamera/AssaultRifles").children()) {
    owned.push_back(rifle->requireComponent<kit::AssaultRifle>().haveWeapon);
  }
  // Rifle 0 comes out owned without a key set here and rifle 1 through the key stored at the top,
  // giving true, true, false, false. In free hunting even the bought rifle stays unowned.
  const std::vector<bool> handedOut = freeHunting ? std::vector<bool>{false, false, false, false}
                                                  : std::vector<bool>{true, true, false, false};
  EXPECT_EQ(owned, handedOut) << "the free hunter's rifles are left alone";
  EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FreeModeTest,
    ::testing::Values(FreeMode{"PlayFreeHunting", SniperMode::GamePlayMode::FreeHunting,
                               "Shop/SniperBottom", nullptr, &FreeModeObjectives::freeHunting},
                      FreeMode{"PlayContractKill", SniperMode::GamePlayMode::ContractKilling,
                               "Shop/ARBottom", "ContractKilling/AnimalSpawner",
                               &FreeModeObjectives::contractKilling},
                      FreeMode{"PlayEndlessZombieMode", SniperMode::GamePlayMode::Zombie,
                               "Shop/ARBottom", "ZombieSpawner", &FreeModeObjectives::zombies}),
    [](const ::testing::TestParamInfo<FreeMode>& mode) { return std::string(mode.param.button); });

TEST_F(MenuFlowTest, TheEquippedAssaultRifleDropsAZombieAndTheKillIsCounted) {
  // The mode must be set before the scene loads, since the scene is populated by it; here this
  // stands in for the walk through the menus.
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Zombie;
  openScene("Free Hunting");
  stepSeconds(2.0);
  auto zombies = engine.findObjectsOfType<kit::ChasingCreature>();
  ASSERT_FALSE(zombies.empty());
  GameObject& zombie = zombies.front()->gameObject();
  // Brought in 8 m in front of the player, then fired at until it falls.
  const GameObject& eye = object("Player/MainCamera");
  engine::Vec3 ahead = eye.transform().position() + 8.0f * eye.transform().forward();
  // The point ahead lies at eye height, so 1.5 m is taken off to bring it down near the ground,
  // where the agent can be placed.
  ASSERT_TRUE(zombie.requireComponent<engine::NavAgent>().warp(ahead - engine::Vec3(0, 1.5f, 0)));
  const int before = Constants::EnemyCounter;
  auto& health = zombie.requireComponent<kit::CreatureHealth>();
  // Fire is held for the whole loop, and 120 frames bound it so that a zombie that survives fails
  // the next check instead of looping forever.
  engine.service<engine::Input>().setButton("Fire", true);
  for (int frame = 0; frame < 120 && !health.isDead(); ++frame) stepFrames(1);
  EXPECT_TRUE(health.isDead());
  // The counter runs down: one kill takes 1 from the value read before the shots.
  EXPECT_EQ(Constants::EnemyCounter, before - 1);
  EXPECT_EQ(errors(), "");
}

// Free modes have no targets: the kill field counts every kill since Play, with no quota.
TEST_F(MenuFlowTest, TheKillFieldOfAFreeModeCountsEveryKillSincePlay) {
  for (const auto mode :
       {SniperMode::GamePlayMode::FreeHunting, SniperMode::GamePlayMode::Zombie}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SniperMode::Constants::CurrentSelectedMode = mode;
    // The mode is stored before this load. The second pass must again end at 3 and not 6, so the
    // count has to start afresh with the new mission.
    openScene("Free Hunting");
    ASSERT_TRUE(click("Play"));
    stepSeconds(8.0);  // the opening animals or creatures are out
    const bool animals = mode == SniperMode::GamePlayMode::FreeHunting;
    // The search is repeated for each kill and skips the dead, because a killed one may still be
    // in the scene when the next is looked for.
    for (int kill = 0; kill < 3; ++kill) {
      if (animals) {
        auto found = engine.findObjectsOfType<AnimalController>();
        auto alive = std::find_if(found.begin(), found.end(), [](auto* a) { return !a->IsDead; });
        ASSERT_NE(alive, found.end());
        (*alive)->OnDeath();
      } else {
        auto found = engine.findObjectsOfType<kit::CreatureHealth>();
        auto alive = std::find_if(found.begin(), found.end(), [](auto* c) { return !c->isDead(); });
        ASSERT_NE(alive, found.end());
        (*alive)->ApplyDamage(1.0e6f);
      }
      stepFrames(1);
    }
    EXPECT_EQ(text("HUD/HudPanel/KillsLabel"), "KILLS");
    EXPECT_EQ(text("HUD/HudPanel/TotalKilled"), "3");
    EXPECT_FALSE(activeAt("HUD/HudPanel/TotalAnimals")) << "no \" / N\" in a free mode";
    EXPECT_FALSE(activeAt("HUD/HudPanel/TotalAnimals/KillsOf"));
    EXPECT_EQ(errors(), "");
  }
}

// The contract and zombie modes are played with the assault rifle: it is what the player holds,
// sees and fires; the sniper rifle, its scope and vision stay put away. Free hunting keeps the
// sniper.
TEST_F(MenuFlowTest, TheAssaultModesPutTheSniperRifleAwayAndFireTheAssaultRifle) {
  using Mode = SniperMode::GamePlayMode;
  for (const Mode mode : {Mode::ContractKilling, Mode::Zombie, Mode::FreeHunting}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const bool assault = mode != Mode::FreeHunting;
    SniperMode::Constants::CurrentSelectedMode = mode;
    prefs->setInt(game::keys::kGun, 0);
    openScene("Free Hunting");
    ASSERT_TRUE(click("Play"));
    stepFrames(1);

    EXPECT_EQ(activeAt("Player/MainCamera/Rifle"), !assault);
    EXPECT_EQ(activeAt("Player/MainCamera/AssaultRifles"), assault);
    GameObject& rifles = object("Player/MainCamera/AssaultRifles");
    EXPECT_EQ(rifles.child(0).findChild("Model")->activeInHierarchy(), assault);
    EXPECT_FALSE(rifles.child(1).activeInHierarchy()) << "only the rifle in hand shows";
    EXPECT_EQ(button("Toggle") != nullptr, !assault) << "VISION";
    EXPECT_EQ(activeAt("HUD/HudPanel/SniperGear/Zoom"), !assault) << "SCOPE";
    EXPECT_EQ(activeAt("HUD/HudPanel/ZoomDial"), !assault);

    auto& rifle = rifles.child(0).requireComponent<kit::AssaultRifle>();
    // Taken before firing: the assault modes must end with fewer rounds and free hunting with no
    // fewer.
    const int rounds = rifle.ammo;
    const auto& sniper = *engine.findObjectOfType<kit::WeaponHandler>();
    auto& input = engine.service<engine::Input>();
    // Two ways to fire are used in turn, the Fire input for one frame and then the HUD button.
    // Together they must leave one sniper shot in free hunting and none in the assault modes.
    input.setButton("Fire", true);
    stepFrames(1);
    input.setButton("Fire", false);
    ASSERT_TRUE(click("toDo"));  // the HUD's FIRE button
    stepFrames(1);
    EXPECT_EQ(sniper.shotsFired(), assault ? 0 : 1) << "a sniper shot leaves a \"Bullet\"";
    EXPECT_EQ(engine.findWithTag("Bullet") != nullptr, !assault);
    EXPECT_EQ(rifle.ammo < rounds, assault) << "the assault rifle's rounds";
    EXPECT_EQ(errors(), "");
  }
}

// --- Pause, settings, ads --------------------------------------------------------------------

// The pause menu over an outcome screen: resuming must not start the clock of a finished mission.
TEST_F(MenuFlowTest, AClearedOrFailedMissionStaysOverThroughPauseAndResume) {
  startAdManager();
  for (const bool cleared : {true, false}) {
    SCOPED_TRACE(cleared ? "cleared" : "failed");
    SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
    // A short limit, so that 5 seconds of play and 40 after resuming make 45, which would run out
    // a clock that had started again.
    GUI_Controller::time_Limit = 30;
    openScene("Pine Forest");
    ASSERT_TRUE(click("Play"));
    stepSeconds(5.0);
    if (cleared) {
      DragonCounter::LevelComplete();
    } else {
      GUI_Controller::This->MissionFailed();
    }
    stepFrames(1);
    const std::string clock = text("HUD/HudPanel/TimeCounter");
    SniperMode::UIManager::InstantitatePrefab("PauseMenu");
    stepFrames(1);
    ASSERT_TRUE(click("Resume"));
    stepSeconds(40.0);  // well past the time limit

    EXPECT_TRUE(GUI_Controller::gameover);
    EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Over);
    EXPECT_EQ(text("HUD/HudPanel/TimeCounter"), clock) << "the clock stands";
    int failScreens = 0;
    // Adds 1 for a match and 0 otherwise. Counting shows a second fail screen, which a clock
    // running out after the failure could open and a plain search by name would miss.
    for (const auto& root : engine.roots()) failScreens += root->name() == "LevelFailMenu(Clone)";
    EXPECT_EQ(failScreens, cleared ? 0 : 1);
    EXPECT_EQ(engine.find("LevelClearMenu(Clone)") != nullptr, cleared);
    EXPECT_EQ(errors(), "");
  }
}

// The hunt's missions run on the classic controller but keep their own cash rules: a result's
// reward is shown, not paid, and the classic balance is not theirs to touch.
TEST_F(MenuFlowTest, AHuntMissionsResultLeavesTheCashAndTheClassicBalanceAlone) {
  // The lambdas capture nothing, so they convert to plain function pointers and the three endings
  // fit one table.
  const struct {
    const char* name;
    void (*end)();
  } endings[] = {
      {"story clear", [] { DragonCounter::LevelComplete(); }},
      {"completion", [] { GUI_Controller::This->MissionComplete(); }},
      {"failure", [] { GUI_Controller::This->MissionFailed(); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    prefs->setInt(game::keys::kScore, 1234);
    SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
    openScene("Pine Forest");
    ASSERT_TRUE(click("Play"));
    stepSeconds(2.0);
    ending.end();
    stepFrames(1);
    EXPECT_EQ(prefs->getInt(game::keys::kScore), 1234);
    // Asks for the key's presence, not its value: even a stored 0 would mean the result had
    // touched the classic earnings.
    EXPECT_FALSE(prefs->hasKey(game::keys::kEarnings));
  }
  EXPECT_EQ(errors(), "");
}

TEST_F(MenuFlowTest, PauseAndSettingsOverlaysWorkInAMissionScene) {
  startAdManager();
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  openScene("Pine Forest");
  SniperMode::UIManager::InstantitatePrefab("PauseMenu");
  stepFrames(1);
  // Time stands still, yet frames and clicks still work; the rest of the test depends on that.
  EXPECT_EQ(engine.timeScale(), 0.0);
  for (const char* handler : {"Resume", "Restart", "MainhMenu", "OpenSettings"}) {
    EXPECT_NE(button(handler), nullptr) << handler;
  }
  ASSERT_TRUE(click("OpenSettings"));
  stepFrames(1);
  ASSERT_TRUE(click("MusicOff"));
  EXPECT_EQ(prefs->getInt(game::keys::kMusic), 0);
  // MusicOff is seen on the tagged source's own volume, SoundOff on the mixer's master volume, so
  // the two switches are told apart.
  EXPECT_EQ(engine.findWithTag("menumusic")->requireComponent<engine::AudioSource>().volume(),
            0.0f);
  ASSERT_TRUE(click("SoundOff"));
  EXPECT_EQ(engine.service<engine::AudioMixer>().masterVolume(), 0.0f);
  ASSERT_TRUE(click("Close"));
  stepFrames(1);
  ASSERT_TRUE(click("Resume"));
  stepFrames(1);
  EXPECT_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(engine.find("PauseMenu(Clone)"), nullptr);

  // The stored switches reach the next scene's music.
  openScene("MainMenu");
  EXPECT_EQ(engine.findWithTag("menumusic")->requireComponent<engine::AudioSource>().volume(),
            0.0f);
  EXPECT_EQ(errors(), "");
}

TEST_F(MenuFlowTest, AFinishedRewardVideoAddsFiftyToTheMenusCash) {
  startAdManager();
  openScene("MainMenu");
  stepSeconds(4.0);  // the zone's video has loaded
  ASSERT_TRUE(click("WatchRewardVideo"));
  ASSERT_TRUE(kit::topShowingAd(engine));
  // Ends the video as watched to the end; the $50 comes on top of the $3000 of a first run.
  ASSERT_TRUE(kit::endTopShowingAd(engine, kit::AdEnding::Finish));
  stepFrames(1);
  EXPECT_EQ(text("MainMenu/MainPanel/Cash"), "$3050");
  EXPECT_EQ(errors(), "");
}

TEST_F(MenuFlowTest, WithoutTheAdManagerAnAdRequestEndsInAMissingObjectError) {
  // Shared tail of both messages, line break included, because errors() is compared as a whole:
  // one further error would fail the test.
  const std::string missing = "missing object: SniperMode.AddsMobileControl\n";
  openScene("MainMenu");
  ASSERT_TRUE(click("WatchRewardVideo"));
  EXPECT_EQ(errors(),
            "MainMenu/MainPanel/RewardVideo: Button.onClick WatchRewardVideo: " + missing);

  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  openScene("Pine Forest");
  // Drops the first part's error, so that the last comparison sees only what the fail menu adds.
  engine.log().clear();
  GUI_Controller::This->MissionFailed();
  ASSERT_TRUE(click("MainMenu"));
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu") << "the scene changes all the same";
  EXPECT_EQ(errors(),
            "LevelFailMenu(Clone)/Dim/Window/MainMenu: Button.onClick MainMenu: " + missing);
}

TEST_F(MenuFlowTest, EveryScreenBuildsWithoutAnError) {
  for (const char* scene : {"Splash", "MainMenu", "MainMenuSniper", "LevelSelection",
                            "WeaponSelection", "Free Hunting"}) {
    SCOPED_TRACE(scene);
    openScene(scene);
    // Two frames let errors from the first updates reach the log. They are too short for the
    // splash to move on by itself, so the active scene must still be the one opened.
    stepFrames(2);
    EXPECT_EQ(engine.activeSceneName(), scene);
    EXPECT_EQ(errors(), "");
  }
}

}  // namespace
}  // namespace content::testing
