/*
 * Drives the classic main menu through simulated frames and taps, and checks what it draws,
 * stores, loads and opens. The fixture keeps a builder for the scene, and opening the menu scene
 * runs it, so the menu component is made anew on each opening. Stored settings are therefore
 * written before the scene opens, while fields such as the coin amount are set afterwards on the
 * new component. The rectangles the menu reports are in units of a 1024 by 768 reference screen.
 */
#include "game/classic/main_menu.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "classic_menus_fixture.h"
#include "engine/audio/audio_source.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {
namespace {

constexpr const char* kGamePage = "https://example.org/classic/game";
constexpr const char* kDeveloperPage = "https://example.org/classic/developer";

class MenuScriptTest : public ClassicMenusTest {
 protected:
  MenuScriptTest() {
    // This is only stored here and runs when the menu scene is opened, so menu is null until then
    // and points to a new component after each opening.
    buildMenu = [this] {
      engine::GameObject& object = engine.createObject("MenuScript");
      object.addComponent<engine::AudioSource>();
      menu = &object.addComponent<MenuScript>();
      menu->logo = "logo";
      menu->exitbg = "exitbg";
      menu->playstyle.background = "play";
      menu->ratestyle.background = "rate";
      menu->morestyle.background = "more";
      menu->yesstyle.background = "yes";
      menu->nostyle.background = "no";
      menu->freecoins.background = "freecoins";
      menu->btnaudio = engine::makeTone("click", 880.0f, 0.1);
      menu->gameStorePage = kGamePage;
      menu->developerStorePage = kDeveloperPage;
    };
  }

  // Sound effects as given (a stored 0 is turned on by the menu), then the menu's first frame.
  void openMenu(int fx = 1) {
    prefs->setInt(game::keys::kFx, fx);
    openScene(kMenuScene);
  }
  // Play arrives in frame 52, Rate in frame 93 and More in frame 134, so 200 more frames leave the
  // slide finished with room to spare.
  void slideInFully() { stepFrames(200); }

  MenuScript* menu = nullptr;
};

// --- Start and slide-in -------------------------------------------------------------------

TEST_F(MenuScriptTest, StoredZeroSwitchesAreTurnedOnOthersKept) {
  // A stored 0 comes back as 1, but a 2 survives the opening. That is why the tests below use 2
  // for effects off: with 0 the menu would click.
  const struct {
    int stored;
    int after;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs->setInt(game::keys::kClassicMusic, c.stored);
    openMenu(c.stored);
    EXPECT_EQ(prefs->getInt(game::keys::kClassicMusic), c.after);
    EXPECT_EQ(prefs->getInt(game::keys::kFx), c.after);
  }
}

TEST_F(MenuScriptTest, ButtonsSlideInOneAfterTheOtherAndStopExactlyAtRest) {
  // 400 reference units a second at 60 frames a second: 6.67 a frame.
  const struct {
    int frames;  // frames run since the scene opened
    float play, rate, more;
  } cases[] = {
      {1, 400.0f / 60.0f, 0.0f, 0.0f},
      {51, 340.0f, 0.0f, 0.0f},            // Play not yet there: Rate waits
      {52, 342.0f, 400.0f / 60.0f, 0.0f},  // Play arrives, Rate starts in the same frame
      {92, 342.0f, 41 * 400.0f / 60.0f, 0.0f},
      {93, 342.0f, 278.0f, 400.0f / 60.0f},  // Rate arrives, More starts
      {300, 342.0f, 278.0f, 278.0f},
  };
  openMenu();
  // Opening the scene has already run one frame. The counts in the table are totals, so each case
  // steps just the difference: 0, 50, 1, 40, 1 and 207 frames.
  int ran = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    stepFrames(c.frames - ran);
    ran = c.frames;
    EXPECT_NEAR(menu->Buttonplay, c.play, 1e-3f);
    EXPECT_NEAR(menu->Buttonrate, c.rate, 1e-3f);
    EXPECT_NEAR(menu->Buttonmore, c.more, 1e-3f);
  }
  // The resting offset is compared exactly because the last step is cut short: 52 full steps of
  // 6.67 would carry Play to 346.67, past its 342.
  EXPECT_EQ(menu->Buttonplay, 342.0f);
  EXPECT_EQ(menu->Buttonmore, 278.0f);
  EXPECT_EQ(menu->logoanimation, 10.0f);
  EXPECT_TRUE(menu->btnratestate);
  EXPECT_TRUE(menu->btnmorestate);
}

TEST_F(MenuScriptTest, AtTheFirstFrameRateAndMoreLieBeyondTheRightEdgeAndTheLogoAbove) {
  openMenu();
  EXPECT_GE(menu->rateRect().x, 1024.0f);
  EXPECT_GE(menu->moreRect().x, 1024.0f);
  EXPECT_LT(menu->logoRect().y + menu->logoRect().height, 10.0f);
  EXPECT_GT(menu->playRect().x, 1024.0f - 342.0f);
}

// --- Scale --------------------------------------------------------------------------------

TEST_F(MenuScriptTest, EveryRectangleIsStretchedByTheScreenOverTheReferenceSize) {
  // The last size differs from the reference in width alone, which shows that the axes are scaled
  // separately: Play at x 682, y 424 is drawn at 1364, 424.
  const struct {
    int width, height;
    engine::Vec2 scale;
  } cases[] = {{1024, 768, {1, 1}}, {2048, 1536, {2, 2}}, {2048, 768, {2, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    setScreen(c.width, c.height);
    openMenu();
    slideInFully();
    const struct {
      std::string picture;
      // These are the resting places. The sliding buttons end flush with the right edge: 682 + 342
      // = 1024 for Play, 746 + 278 = 1024 for Rate and More.
      engine::Rect reference;
    } elements[] = {{"logo", {241, 10, 542, 300}},
                    {"freecoins", {0, 628, 232, 129}},
                    {"play", {682, 424, 342, 119}},
                    {"rate", {746, 544, 278, 102}},
                    {"more", {746, 644, 278, 102}}};
    for (const auto& e : elements) {
      SCOPED_TRACE(e.picture);
      const auto commands = drawnWith(e.picture);
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_FLOAT_EQ(commands[0].rect.x, e.reference.x * c.scale.x);
      EXPECT_FLOAT_EQ(commands[0].rect.y, e.reference.y * c.scale.y);
      EXPECT_FLOAT_EQ(commands[0].rect.width, e.reference.width * c.scale.x);
      EXPECT_FLOAT_EQ(commands[0].rect.height, e.reference.height * c.scale.y);
    }
  }
}

TEST_F(MenuScriptTest, ATapOnTheScaledPlayButtonPressesItAndTheScaleIsRestoredAfterThePass) {
  // Draws after the menu and records the scale it finds.
  struct ScaleProbe : engine::Behaviour {
    engine::Vec2 seen{0.0f};
    void guiPass() override { seen = engine().service<engine::Gui>().scale(); }
  };
  ScaleProbe* probe = nullptr;
  // The builder is copied before it is replaced. Calling buildMenu from inside the new lambda
  // would make it call itself without end.
  const auto menuOnly = buildMenu;
  buildMenu = [&] {
    menuOnly();
    probe = &engine.createObject("Probe").addComponent<ScaleProbe>();
  };
  setScreen(2048, 1536);
  openMenu(2);
  slideInFully();
  EXPECT_EQ(probe->seen, engine::Vec2(1.0f));
  // playRect() is in reference units and the tap in screen pixels. The centre of Play is 853,
  // 483.5, so the press goes to 1706, 967; a button still tested at its unscaled place would miss
  // it.
  tapScreen(menu->playRect().centre() * 2.0f);
  EXPECT_EQ(activeScene(), kLevelSelection);
}

// --- Buttons ------------------------------------------------------------------------------

TEST_F(MenuScriptTest, PlayWithoutEffectsLoadsTheLevelListInTheSameFrameSilently) {
  openMenu(2);
  stepFrames(20);  // still sliding in: presses count already
  tap(menu->playRect().centre());
  EXPECT_EQ(activeScene(), kLevelSelection);
  EXPECT_TRUE(device->busyIndicator());
  EXPECT_EQ(soundsStarted(), 0);
}

TEST_F(MenuScriptTest, PlayWithEffectsClicksThenLoadsTheLevelListOneSecondLater) {
  openMenu(1);
  slideInFully();
  tap(menu->playRect().centre());
  EXPECT_TRUE(engine.log().contains("audio playstyle"));
  EXPECT_EQ(soundsStarted(), 1);
  // The steps of 0.9 and 0.2 seconds bracket the one-second wait. The busy indicator has to come
  // with the load, not with the press.
  stepSeconds(0.9);
  EXPECT_EQ(activeScene(), kMenuScene);
  EXPECT_FALSE(device->busyIndicator());
  stepSeconds(0.2);
  EXPECT_EQ(activeScene(), kLevelSelection);
  EXPECT_TRUE(device->busyIndicator());
}

TEST_F(MenuScriptTest, RateAndMoreOpenTheirPagesAndClickOnlyWithEffectsOn) {
  const struct {
    const char* name;
    int fx;
    bool rate;  // else More
    const char* page;
    int clicks;
  } cases[] = {
      {"Rate, effects on", 1, true, kGamePage, 1},
      {"Rate, effects off", 2, true, kGamePage, 0},
      {"More, effects on", 1, false, kDeveloperPage, 1},
      {"More, effects off", 3, false, kDeveloperPage, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openMenu(c.fx);
    slideInFully();
    // Sounds and opened pages add up over the cases, so each case compares with the counts taken
    // just before its tap.
    const int before = soundsStarted();
    const std::size_t opened = device->openedUrls().size();
    tap((c.rate ? menu->rateRect() : menu->moreRect()).centre());
    ASSERT_EQ(device->openedUrls().size(), opened + 1);
    EXPECT_EQ(device->openedUrls().back(), c.page);
    EXPECT_EQ(soundsStarted() - before, c.clicks);
    EXPECT_EQ(activeScene(), kMenuScene);
  }
}

TEST_F(MenuScriptTest, FreeCoinsAddTheirAmountOncePerPressAndHideForThirtySeconds) {
  openMenu();
  // The builder leaves the amount unset, so it is given here, after opening. Each press that
  // counts adds 200: from 600 to 800, and to 1000 once the button has come back.
  menu->freeCoinsAmount = 200;
  prefs->setInt(game::keys::kEarnings, 600);
  tap(menu->freeCoinsRect().centre());
  EXPECT_FALSE(menu->showcoinfree);
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), 800);
  stepFrames(1);
  EXPECT_FALSE(drawn("freecoins"));
  tap(menu->freeCoinsRect().centre());  // hidden: nothing to press
  // Together with the 0.6 seconds below this brackets the thirty seconds: still hidden a little
  // past 29.5 seconds after the press, back a little past 30.1.
  stepSeconds(29.5);
  EXPECT_FALSE(menu->showcoinfree);
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), 800);
  stepSeconds(0.6);
  EXPECT_TRUE(menu->showcoinfree);
  EXPECT_TRUE(drawn("freecoins"));
  tap(menu->freeCoinsRect().centre());
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), 1000);
}

// The first case would pass the largest int by 150, so the sum has to be limited without
// overflowing. In the second, a press that grants nothing still hides the button.
TEST_F(MenuScriptTest, FreeCoinsStopAtTheTopOfTheBalanceAndAnUnsetAmountGrantsNothing) {
  const struct {
    int amount, before, after;
  } cases[] = {{200, std::numeric_limits<int>::max() - 50, std::numeric_limits<int>::max()},
               {0, 600, 600}};
  for (const auto& c : cases) {
    openMenu();
    menu->freeCoinsAmount = c.amount;
    prefs->setInt(game::keys::kEarnings, c.before);
    tap(menu->freeCoinsRect().centre());
    EXPECT_FALSE(menu->showcoinfree);
    EXPECT_EQ(prefs->getInt(game::keys::kEarnings), c.after) << c.amount;
  }
}

// --- Exit dialog --------------------------------------------------------------------------

TEST_F(MenuScriptTest, BackKeyRaisesTheExitDialogInsteadOfTheMenuButtons) {
  openMenu();
  slideInFully();
  pressBackKey();
  EXPECT_TRUE(menu->exitdialogue);
  EXPECT_TRUE(drawn("exitbg"));
  EXPECT_TRUE(drawn("yes"));
  EXPECT_TRUE(drawn("no"));
  EXPECT_FALSE(drawn("play"));
  EXPECT_FALSE(drawn("rate"));
  EXPECT_FALSE(drawn("more"));
  EXPECT_TRUE(drawn("logo"));
  // An equal number of commands shows that the second press neither closes the dialog nor draws it
  // twice.
  const std::size_t before = gui->commands().size();
  pressBackKey();  // again: nothing changes
  EXPECT_TRUE(menu->exitdialogue);
  EXPECT_EQ(gui->commands().size(), before);
}

// Yes leaves the dialog up, which is what lets the same dialog be answered with No afterwards. The
// device only records the wish to quit, and the test runs on.
TEST_F(MenuScriptTest, ExitDialogYesOpensTheStorePageAndStaysNoQuits) {
  openMenu();
  pressBackKey();
  tap(menu->yesRect().centre());
  ASSERT_EQ(device->openedUrls().size(), 1u);
  EXPECT_EQ(device->openedUrls().back(), kGamePage);
  EXPECT_TRUE(menu->exitdialogue);
  EXPECT_FALSE(device->quitRequested());
  tap(menu->noRect().centre());
  EXPECT_TRUE(device->quitRequested());
}

// --- MAIN_MENU ----------------------------------------------------------------------------

TEST_F(MenuScriptTest, MainMenuOperationsLoadTheNextSceneInBuildOrderAndQuit) {
  buildMenu = [this] { engine.createObject("Controls").addComponent<MAIN_MENU>(); };
  openScene(kMenuScene);
  auto* controls = engine.findObjectOfType<MAIN_MENU>();
  ASSERT_NE(controls, nullptr);
  controls->call("QuitGame");
  EXPECT_TRUE(device->quitRequested());
  controls->call("PlayGame");
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(activeScene(), kLevelSelection);
}

}  // namespace
}  // namespace game::classic::testing
