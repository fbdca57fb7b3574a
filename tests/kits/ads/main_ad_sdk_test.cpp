/*
 * Takes main-SDK ads through loading, showing and ending, and compares the events they raise with
 * an expected list of words. Calls only start things: events arrive while frames are stepped, so a
 * test acts, steps, then reads the log. A full-screen ad is ended either by its Close button on
 * screen or by endShowing, which stands in for the player.
 */
#include "kits/ads/main_ad_sdk.h"

#include <gtest/gtest.h>

#include "tests/kits/ads/ads_fixture.h"

namespace {

using kit::AdEnding;
using kit::AdFormat;
using Words = std::vector<std::string>;

class MainAdSdkTest : public kit::testing::AdsTest {
 protected:
  // Hands back an ad that is ready to show. The 0.6 s outlast the fixture's 0.5 s load, and
  // clearing the log drops "loaded", along with words from earlier ads, so a test sees only what
  // follows.
  template <class Ad>
  std::shared_ptr<Ad> loaded(std::shared_ptr<Ad> ad) {
    events.listen(*ad);
    ad->loadAd({});
    stepSeconds(0.6);
    events.words.clear();
    return ad;
  }

  // Shared by the ads of one test, so their events stand in one list in order of arrival.
  kit::testing::EventLog events;
};

TEST_F(MainAdSdkTest, LoadsInRealTimeAndReportsInTheFrame) {
  engine.setTimeScale(0.0);  // a paused game still loads its ads
  auto ad = mainSdk->createInterstitial("unit");
  events.listen(*ad);
  ad->loadAd({});
  // 0.45 s is 27 frames, short of the 0.5 s load; the 6 frames stepped next bring it to 0.55 s.
  stepSeconds(0.45);
  EXPECT_FALSE(ad->isLoaded());
  stepSeconds(0.1);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events.words, Words{"loaded"});
}

TEST_F(MainAdSdkTest, ALoadThatDoesNotFillFailsWithItsMessage) {
  auto empty = mainSdk->createInterstitial("empty");
  auto unknown = mainSdk->createInterstitial("nowhere");
  events.listen(*empty);
  events.listen(*unknown);
  empty->loadAd({});
  unknown->loadAd({});
  stepSeconds(0.6);
  EXPECT_FALSE(empty->isLoaded());
  // The unknown unit fails first although it was asked second: it does not wait out the load delay
  // that "empty" has.
  EXPECT_EQ(events.words, (Words{"failed: unknown ad unit: nowhere", "failed: No fill"}));
}

TEST_F(MainAdSdkTest, ARewardedAdEarnsOnlyWhenItPlaysToItsEnd) {
  auto early = loaded(mainSdk->createRewardedAd("unit"));
  early->show();
  stepSeconds(1.0);
  ASSERT_TRUE(pressOnScreen("AdScreen/Close"));  // the player closes it half way
  stepFrames(1);
  EXPECT_EQ(events.words, (Words{"opening", "closed"}));

  events.words.clear();
  auto full = loaded(mainSdk->createRewardedAd("unit"));
  full->show();
  // Outlasts the fixture's 2 s video, so the reward is due; the log must then hold it once,
  // whatever ending follows.
  stepSeconds(2.1);
  mainSdk->endShowing(AdEnding::Finish);  // played out: finishing earns nothing more
  stepFrames(1);
  EXPECT_EQ(events.words, (Words{"opening", "earned 10 coins", "closed"}));
  EXPECT_FALSE(mainSdk->showing());
}

TEST_F(MainAdSdkTest, ShowingFailsWhenTheAdCannotShow) {
  auto first = loaded(mainSdk->createInterstitial("unit"));
  auto second = loaded(mainSdk->createInterstitial("unit"));
  auto notLoaded = mainSdk->createRewardedAd("unit");
  events.listen(*notLoaded);
  notLoaded->show();
  first->show();
  second->show();  // one full-screen ad at a time
  stepFrames(1);
  mainSdk->endShowing(AdEnding::Skip);
  first->show();  // each object shows once
  stepFrames(1);
  // Refused shows are reported as events in the order of the calls, not thrown; only the first ad
  // opens and closes.
  EXPECT_EQ(events.words, (Words{"failed to show: The ad is not loaded.", "opening",
                                 "failed to show: Another ad is showing.", "closed",
                                 "failed to show: The ad has already been shown."}));
}

TEST_F(MainAdSdkTest, DestroyCancelsALoadButNotAShowing) {
  auto pending = mainSdk->createInterstitial("unit");
  events.listen(*pending);
  pending->loadAd({});
  pending->destroy();
  auto shown = loaded(mainSdk->createInterstitial("unit"));
  shown->show();
  // Destroying an ad on screen leaves it showing, and its "closed" still arrives later.
  shown->destroy();
  stepFrames(1);
  ASSERT_TRUE(mainSdk->showing());
  mainSdk->endShowing(AdEnding::Skip);
  stepSeconds(1.0);
  EXPECT_EQ(events.words, (Words{"opening", "closed"}));
  // The pending load would have ended inside loaded(), which clears the log afterwards, so the
  // ad's own state has to be checked too.
  EXPECT_FALSE(pending->isLoaded());
}

TEST_F(MainAdSdkTest, ABannerIsOnScreenWhileLoadedAndAskedToShow) {
  auto banner = mainSdk->createBanner("unit", kit::AdSize::SmartBanner, kit::AdPosition::Top);
  // The request is kept while nothing is loaded, so the banner appears after the load without a
  // second show().
  banner->show();
  banner->loadAd({});
  EXPECT_FALSE(mainSdk->bannerShown());
  stepSeconds(0.6);
  EXPECT_TRUE(mainSdk->bannerShown());
  EXPECT_NE(engine.find("AdBanner"), nullptr);
  banner->destroy();
  stepFrames(1);
  EXPECT_FALSE(mainSdk->bannerShown());
  EXPECT_EQ(engine.find("AdBanner"), nullptr);
}

TEST_F(MainAdSdkTest, AutomationSetsTheCurrentObjectsLoadedState) {
  EXPECT_FALSE(mainSdk->setLoaded(AdFormat::Rewarded, true));  // nothing created yet
  auto ad = mainSdk->createRewardedAd("unit");
  events.listen(*ad);
  ad->loadAd({});
  ASSERT_TRUE(mainSdk->setLoaded(AdFormat::Rewarded, false));  // the pending load is dropped
  // Twice the load delay, so a load that had not been dropped would be done by now.
  stepSeconds(1.0);
  EXPECT_FALSE(mainSdk->isLoaded(AdFormat::Rewarded));
  ASSERT_TRUE(mainSdk->setLoaded(AdFormat::Rewarded, true));
  // A forced load raises "loaded" in a frame, just as a real one does.
  stepFrames(1);
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  ASSERT_TRUE(mainSdk->endShowing(AdEnding::Fail));
  stepFrames(1);
  // Ending with Fail puts "failed to show" in the place of "closed", after the ad has already
  // opened.
  EXPECT_EQ(events.words, (Words{"loaded", "opening", "failed to show: The ad failed to play."}));
  EXPECT_FALSE(mainSdk->endShowing(AdEnding::Finish));
}

TEST_F(MainAdSdkTest, InitializeCompletesOnTheMainThreadInAFrame) {
  int completions = 0;
  mainSdk->initialize([&] { ++completions; });
  // Even with a set-up time of 0 the callback does not run inside initialize().
  EXPECT_EQ(completions, 0);
  stepFrames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(mainSdk->initialized());
}

TEST_F(MainAdSdkTest, AdsOutliveTheirSdkSafely) {
  auto ad = mainSdk->createInterstitial("unit");
  engine.provide(std::make_unique<kit::MainAdSdk>(engine, kit::MainAdSdkSettings{}));  // replaced
  // The ad's SDK has been replaced: loading throws, while destroy() still works, so an owner can
  // clean up late.
  EXPECT_THROW(ad->loadAd({}), engine::EngineError);
  ad->destroy();
}

}  // namespace
