/*
 * Runs the current ad manager and its older twin against two simulated ad SDKs and a four-scene
 * build. A test launches a manager, asks for an ad, ends that ad with a chosen outcome and steps a
 * frame; the results are then read from the log, the stored cash, the time scale and the screens
 * in the scene. The managers are reached through class-wide instances, so that state is reset
 * around every test. Rewards pass through Prefs: the manager raises the stored score, and the
 * screens reread it.
 */
#include "game/ads/adds_mobile_control.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/menus/pause_panel.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"

namespace {

// Stand-ins for the screens whose cash text a reward refreshes. They only have to carry the
// type names the ad manager looks for ("SniperMode.MainMenus", "Gun_Selection", ...).
namespace SniperMode {
class MainMenus : public engine::Behaviour {
 public:
  std::string cash;
  // Reads the stored score afresh, so the text is right only if the cash was saved before this
  // operation is called.
  void ReloadCoins() {
    cash = "$" + std::to_string(engine().service<engine::Prefs>().getInt(game::keys::kScore));
  }
  const engine::OperationTable& operations() const override {
    static const auto table =
        engine::Ops<MainMenus>().add("ReloadCoins", &MainMenus::ReloadCoins).table();
    return table;
  }
};
}  // namespace SniperMode

// Inherits the cash text and the ReloadCoins operation; the subclass is there to have its own type
// name.
class Gun_Selection : public SniperMode::MainMenus {};
class MainMenus : public SniperMode::MainMenus {};

// Shows a refresh as one more whenEnabled call, not as a cash text.
class CarSelection : public engine::Behaviour {
 public:
  int refreshes = 0;
  void whenEnabled() override { ++refreshes; }
};

using CurrentMainMenu = SniperMode::MainMenus;
using Current = ::SniperMode::AddsMobileControl;
using Older = ::AddsMobileControl;
using engine::LogKind;
using kit::AdEnding;

kit::HouseAd houseAd() {
  kit::HouseAd ad;
  ad.loadDelaySeconds = 0.5;
  ad.videoSeconds = 2.0;
  // These 10 coins reach the reward log line, but the cash granted is a flat 50: a reward of 0.5
  // gems adds 50 as well.
  ad.rewardAmount = 10.0;
  ad.rewardType = "coins";
  return ad;
}

// Both SDKs over a small inventory (every ad loads in 0.5 s and plays 2 s), the services menus
// use, and a build: "Splash" holds the manager, then "MainMenu", "WeaponSelection", "Garage".
class AdManagerTest : public ::testing::Test {
 protected:
  // Resets first, so no instance from an earlier test is seen. With withSdks false, mainSdk and
  // zoneSdk stay null and must not be used. The services are in place before the first scene
  // loads.
  explicit AdManagerTest(bool withSdks = true) {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    if (withSdks) provideSdks();
    engine.setBuild(
        "test", {{"Splash", [](engine::Engine&) {}},
                 {"MainMenu",
                  [](engine::Engine& e) {
                    e.createObject("Menu").addComponent<CurrentMainMenu>();
                    e.createObject("OlderMenu").addComponent<MainMenus>();
                  }},
                 {"WeaponSelection",
                  [](engine::Engine& e) { e.createObject("Shop").addComponent<Gun_Selection>(); }},
                 {"Garage", [](engine::Engine& e) {
                    e.createObject("Garage").addComponent<CarSelection>();
                  }}});
    engine.loadSceneNow(0);
  }
  // Runs while the engine member is still alive, since members are destroyed after this body, and
  // leaves no class-wide instance for the next test.
  ~AdManagerTest() override { engine::resetClassWideState(); }

  // The main SDK is only configured here, with no start-up delay, while the zone SDK is also
  // initialized. The inventory keys must match the unit ids set in launched().
  void provideSdks() {
    kit::MainAdSdkSettings main;
    main.initializeSeconds = 0.0;
    main.inventory = {{"banner", houseAd()}, {"interstitial", houseAd()}, {"rewarded", houseAd()}};
    mainSdk = &engine.provide(std::make_unique<kit::MainAdSdk>(engine, main));
    kit::ZoneVideoSdkSettings zones;
    zones.gameId = "test";
    zones.zones = {{"video", houseAd()}, {"rewardedVideo", houseAd()}};
    zoneSdk = &engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, zones));
    zoneSdk->initialize();
  }

  // A manager in the running scene, launched, with its three ads loaded.
  template <class Twin>
  Twin& launched() {
    // The ids are set before any frame is stepped. One second then covers the 0.5 s load delay, so
    // the first requests have finished on return.
    auto& manager = engine.createObject("Ads").addComponent<Twin>();
    manager.BannerAdUnit = "banner";
    manager.InterstitialAdUnit = "interstitial";
    manager.RewardedAdUnit = "rewarded";
    stepSeconds(1.0);
    return manager;
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
  // one: 1.0 s gives 60 frames.
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  void loadScene(const char* name) {
    engine.loadScene(name);
    stepFrames(1);
  }
  // Gives the SDK and the kind in one string, such as "main interstitial" or "zone rewardedVideo",
  // so one comparison also tells which SDK served the ad.
  std::string showingKind() const {
    const auto showing = kit::topShowingAd(engine);
    return showing ? showing->sdk + " " + showing->kind : "nothing";
  }
  bool logged(const std::string& text, LogKind kind = LogKind::Line) {
    return engine.log().contains(text, kind);
  }
  int cash() const { return prefs->getInt(game::keys::kScore); }

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  kit::MainAdSdk* mainSdk = nullptr;
  kit::ZoneVideoSdk* zoneSdk = nullptr;
};

TEST_F(AdManagerTest, LaunchRequestsTheThreeAdsAndShowsTheBanner) {
  Current& manager = launched<Current>();
  EXPECT_EQ(Current::instance.get(), &manager);
  EXPECT_TRUE(mainSdk->pauseAppDuringFullScreenAds());
  EXPECT_TRUE(logged("HandleInterstitialLoaded event received"));
  EXPECT_TRUE(logged("HandleRewardedAdLoaded event received"));
  EXPECT_TRUE(logged("HandleAdLoaded event received"));
  // No show call is made for the banner; launching the manager is enough.
  EXPECT_TRUE(mainSdk->bannerShown());
}

// Both managers are created in "Splash", so the scene change puts them to the same test, and the
// banner must outlive it too.
TEST_F(AdManagerTest, OnlyTheCurrentGamesManagerSurvivesSceneChanges) {
  launched<Current>();
  launched<Older>();
  loadScene("MainMenu");
  EXPECT_TRUE(Current::instance);
  EXPECT_FALSE(Older::instance);  // cleared with its scene
  EXPECT_TRUE(mainSdk->bannerShown());
}

TEST_F(AdManagerTest, ShowInterstitialShowsALoadedOneAndRequestsTheNext) {
  Current& manager = launched<Current>();
  // Keeping the old handle lets the test see that the next request replaces it at once, while the
  // first ad is still on screen.
  auto shown = manager.interstitial;
  manager.ShowInterstitial();
  EXPECT_EQ(showingKind(), "main interstitial");
  EXPECT_NE(manager.interstitial, shown);
  ASSERT_TRUE(kit::endTopShowingAd(engine, AdEnding::Skip));
  stepFrames(1);
  EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));  // though it was destroyed

  // Requested when the first ad was shown, it has had one frame of its 0.5 s load. Showing it now
  // logs the refusal and swaps in a fresh request.
  auto pending = manager.interstitial;  // still loading
  manager.ShowInterstitial();
  EXPECT_TRUE(logged("Interstitial is not ready yet"));
  EXPECT_NE(manager.interstitial, pending);
  EXPECT_EQ(showingKind(), "nothing");
}

struct ZoneEnding {
  AdEnding ending;
  int cashAdded;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, in place of
// the raw bytes of the struct.
void PrintTo(const ZoneEnding& c, std::ostream* out) { *out << "cash +" << c.cashAdded; }

class RewardedZoneVideoTest : public AdManagerTest,
                              public ::testing::WithParamInterface<ZoneEnding> {};

TEST_P(RewardedZoneVideoTest, OnlyAFinishedVideoPaysAndEveryEndingResumesTime) {
  // The menu scene loads before the manager is launched, so there is a screen for the reward to
  // refresh.
  loadScene("MainMenu");
  Current& manager = launched<Current>();
  prefs->setInt(game::keys::kScore, 3000);
  // Starts from stopped time, so the later scale of 1 can only come from the ad's ending. A
  // finished video takes the cash from 3000 to 3050.
  engine.setTimeScale(0.0);
  manager.ShowRewardVideoAd();
  EXPECT_TRUE(logged("Showing ad for zone: rewardedVideo"));
  ASSERT_EQ(showingKind(), "zone rewardedVideo");
  ASSERT_TRUE(kit::endTopShowingAd(engine, GetParam().ending));
  stepFrames(1);

  EXPECT_EQ(cash(), 3000 + GetParam().cashAdded);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  if (GetParam().cashAdded > 0) {
    EXPECT_EQ(engine.findObjectOfType<CurrentMainMenu>()->cash, "$3050");
  }
  EXPECT_FALSE(logged("HandleRewardedAdRewarded"));  // the zone path writes no reward line
}

INSTANTIATE_TEST_SUITE_P(Endings, RewardedZoneVideoTest,
                         ::testing::Values(ZoneEnding{AdEnding::Finish, 50},
                                           ZoneEnding{AdEnding::Skip, 0},
                                           ZoneEnding{AdEnding::Fail, 0}));

TEST_F(AdManagerTest, WithoutTheZoneTheMainSdksRewardedAdStandsIn) {
  Current& manager = launched<Current>();
  // Only this zone is made unready. The manager still logs the warning about it, even though the
  // main SDK's ad then plays.
  zoneSdk->setReady("rewardedVideo", false);
  auto shown = manager.rewardedAd;
  manager.ShowRewardVideoAd();
  EXPECT_EQ(showingKind(), "main rewarded");
  EXPECT_NE(manager.rewardedAd, shown);
  EXPECT_TRUE(logged("Ad was not ready. Zone: rewardedVideo", LogKind::Warning));

  ASSERT_TRUE(kit::endTopShowingAd(engine, AdEnding::Finish));
  stepFrames(1);
  EXPECT_EQ(cash(), 50);
  EXPECT_TRUE(logged("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_TRUE(logged("HandleRewardedAdClosed event received"));
}

TEST_F(AdManagerTest, NeitherReadyRequestsAnotherAndGrantsNothing) {
  Current& manager = launched<Current>();
  zoneSdk->setReady("rewardedVideo", false);
  mainSdk->setLoaded(kit::AdFormat::Rewarded, false);
  auto old = manager.rewardedAd;
  // Marks the place in the log, so that lines from the launch are not counted below. The order of
  // the two lines shows that the main SDK's ad was tried before the zone warning was written.
  const auto before = engine.log().next();
  manager.ShowRewardVideoAd();

  const auto lines = engine.log().since(before);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Rewarded ad is not ready yet");
  EXPECT_EQ(lines[1].text, "Ad was not ready. Zone: rewardedVideo");
  EXPECT_EQ(lines[1].kind, LogKind::Warning);
  EXPECT_NE(manager.rewardedAd, old);
  // Long enough for the new request to load: loading alone must not pay.
  stepSeconds(1.0);
  EXPECT_EQ(cash(), 0);
}

TEST_F(AdManagerTest, ARewardIsGrantedOncePerShowing) {
  Current& manager = launched<Current>();
  // The handler is called directly, with no ad on screen. The first call pays 50 and the repeat
  // nothing; requesting a new ad allows the next payment, giving 100. This reference belongs to
  // the old ad, so the later call reads the handle again.
  const kit::AdObject& showing = *manager.rewardedAd;
  manager.HandleUserEarnedReward(showing, {10.0, "coins"});
  manager.HandleUserEarnedReward(showing, {10.0, "coins"});  // the SDK repeats itself
  EXPECT_EQ(cash(), 50);
  manager.CreateAndLoadRewardedAd();
  manager.HandleUserEarnedReward(*manager.rewardedAd, {0.5, "gems"});  // the next showing
  EXPECT_EQ(cash(), 100);
  EXPECT_TRUE(logged("HandleRewardedAdRewarded event received for 0.5 gems"));
}

TEST_F(AdManagerTest, ARewardInTheWeaponShopRefreshesTheShopQuietly) {
  // This scene has the shop but no main menu, so the refresh must pass over the absent screens
  // without logging an error.
  loadScene("WeaponSelection");
  Current& manager = launched<Current>();
  manager.ShowRewardVideoAd();
  kit::endTopShowingAd(engine, AdEnding::Finish);
  stepFrames(1);
  EXPECT_EQ(engine.findObjectOfType<Gun_Selection>()->cash, "$50");
  EXPECT_EQ(engine.log().count(LogKind::Error), 0u);
}

TEST_F(AdManagerTest, StandardVideoIsTheZoneVideoWhenReadyElseTheInterstitial) {
  Current& current = launched<Current>();
  current.ShowStandardVideoAd();
  EXPECT_EQ(showingKind(), "zone video");
  kit::endTopShowingAd(engine, AdEnding::Skip);
  stepFrames(1);

  zoneSdk->setReady("video", false);
  current.ShowStandardVideoAd();
  EXPECT_EQ(showingKind(), "main interstitial");
  kit::endTopShowingAd(engine, AdEnding::Skip);
  // Lets the interstitial requested by the last show finish loading. The earlier ad has been ended
  // as well, so the final check can only see the one the older manager shows.
  stepSeconds(1.0);

  zoneSdk->setReady("video", true);
  launched<Older>().ShowStandardVideoAd();  // the older flows always take the interstitial
  EXPECT_EQ(showingKind(), "main interstitial");
}

TEST_F(AdManagerTest, TheOlderTwinRefreshesItsOwnScreensAndLeavesTimeAlone) {
  loadScene("Garage");
  Older& manager = launched<Older>();
  EXPECT_FALSE(manager.hasOperation("ShowVideoAd"));
  manager.ShowRewardVideoAd();  // nothing: the older flows have no rewarded zone video
  EXPECT_EQ(showingKind(), "nothing");

  // The screen may already have been enabled by the scene load, so the test compares with this
  // count and not with zero.
  const int refreshesBefore = engine.findObjectOfType<CarSelection>()->refreshes;
  // Time is stopped so that a resume would be noticed; the older twin must leave it at 0.
  engine.setTimeScale(0.0);
  manager.HandleUserEarnedReward(*manager.rewardedAd, {10.0, "coins"});
  EXPECT_EQ(cash(), 50);
  EXPECT_EQ(engine.findObjectOfType<CarSelection>()->refreshes, refreshesBefore + 1);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
}

TEST_F(AdManagerTest, CashStopsAtTheLargestStoredValue) {
  Current& manager = launched<Current>();
  // Adding 50 here would overflow int by 40, so the sum has to stop at the maximum.
  prefs->setInt(game::keys::kScore, std::numeric_limits<int>::max() - 10);
  manager.HandleUserEarnedReward(*manager.rewardedAd, {10.0, "coins"});
  EXPECT_EQ(cash(), std::numeric_limits<int>::max());
}

TEST_F(AdManagerTest, ThePauseMenuFindsTheManagerByItsTypeName) {
  Current& manager = launched<Current>();
  // The match is on strings, so renaming the class or an operation would still compile; these
  // checks catch the mismatch.
  EXPECT_EQ(manager.typeName(), ::SniperMode::PausePanel::kAdManagerType);
  EXPECT_TRUE(manager.hasOperation("ShowInterstitial"));
  EXPECT_TRUE(manager.hasOperation("ShowStandardVideoAd"));
}

class AdManagerWithoutSdksTest : public AdManagerTest {
 protected:
  AdManagerWithoutSdksTest() : AdManagerTest(false) {}
};

// With neither SDK provided, launching and all three show calls must neither throw nor log a
// warning or an error, and the instance is still set.
TEST_F(AdManagerWithoutSdksTest, SdkFailuresAreCaughtAndIgnored) {
  Current& manager = launched<Current>();
  EXPECT_EQ(Current::instance.get(), &manager);
  manager.ShowInterstitial();
  manager.ShowStandardVideoAd();
  manager.ShowRewardVideoAd();
  stepFrames(1);
  EXPECT_EQ(engine.log().count(LogKind::Error), 0u);
  EXPECT_EQ(engine.log().count(LogKind::Warning), 0u);
}

}  // namespace
