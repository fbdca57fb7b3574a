/*
 * Checks when video zones become ready, how the result of a showing is delivered, and how
 * automation overrides both. There are no ad objects here: a test names a zone, passes recording()
 * along and reads the results after a frame. Zones load by themselves only once initialize() has
 * been called.
 */
#include "kits/ads/zone_video_sdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/kits/ads/ads_fixture.h"

namespace {

using kit::AdEnding;
using kit::ShowResult;
using Results = std::vector<ShowResult>;

class ZoneVideoSdkTest : public kit::testing::AdsTest {
 protected:
  // The callback appends, so a result delivered twice would show up as an extra entry.
  kit::ShowOptions recording() {
    return {[this](ShowResult result) { results.push_back(result); }};
  }
  Results results;
};

TEST_F(ZoneVideoSdkTest, ZonesAreReadyAfterTheirLoadOnceInitialised) {
  stepSeconds(1.0);
  EXPECT_FALSE(zoneSdk->isReady("video"));  // nothing loads before the set-up
  zoneSdk->initialize();
  stepSeconds(0.6);
  EXPECT_TRUE(zoneSdk->isReady("video"));
  EXPECT_FALSE(zoneSdk->isReady("empty"));
  EXPECT_FALSE(zoneSdk->isReady("unknown"));
  // Asking about "unknown" did not add it to the list.
  EXPECT_EQ(zoneSdk->zones(), (std::map<std::string, bool>{{"empty", false}, {"video", true}}));
}

TEST_F(ZoneVideoSdkTest, HowAShowingEndsIsReportedOnce) {
  zoneSdk->initialize();
  stepSeconds(0.6);
  zoneSdk->show("video", recording());
  // Showing uses up the loaded video, so the zone is not ready again until its next load is done.
  EXPECT_FALSE(zoneSdk->isReady("video"));
  stepSeconds(1.0);
  ASSERT_TRUE(pressOnScreen("AdScreen/Close"));  // early: skipped
  stepSeconds(0.6);                              // the zone loads its next video

  zoneSdk->show("video", recording());
  stepSeconds(2.1);
  ASSERT_TRUE(pressOnScreen("AdScreen/Close"));  // played out: finished
  // The button press has already ended the showing, so there is nothing left to finish.
  EXPECT_FALSE(zoneSdk->endShowing(AdEnding::Finish));
  stepFrames(1);
  EXPECT_EQ(results, (Results{ShowResult::Skipped, ShowResult::Finished}));
}

TEST_F(ZoneVideoSdkTest, AZoneThatIsNotReadyFails) {
  zoneSdk->show("video", recording());
  EXPECT_TRUE(results.empty());  // delivered in the frame
  stepFrames(1);
  EXPECT_EQ(results, Results{ShowResult::Failed});
  EXPECT_FALSE(zoneSdk->showing());
}

TEST_F(ZoneVideoSdkTest, AutomationHoldsZonesAndEndsTheShowing) {
  EXPECT_FALSE(zoneSdk->setReady("unknown", true));
  // This zone never fills by itself; setReady makes it showable, even before initialize().
  ASSERT_TRUE(zoneSdk->setReady("empty", true));
  zoneSdk->initialize();
  ASSERT_TRUE(zoneSdk->setReady("video", false));
  stepSeconds(1.0);
  EXPECT_FALSE(zoneSdk->isReady("video"));  // held: it does not load by itself

  zoneSdk->show("empty", recording());
  const auto top = kit::topShowingAd(engine);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->sdk, "zone");
  // For a zone ad, kind carries the name of the zone.
  EXPECT_EQ(top->kind, "empty");
  ASSERT_TRUE(kit::endTopShowingAd(engine, AdEnding::Fail));
  stepFrames(1);
  EXPECT_EQ(results, Results{ShowResult::Failed});
}

}  // namespace
