/*
 * Tests three level choosers: levelselect, which draws two pages of four pictures itself, and
 * LevelSelection1 and LevelSelection, which manage lists of UI buttons. Stored progress is set
 * before a screen runs its first frame, and the tests then check what is open. For levelselect
 * they read the drawn commands and click the rectangles it reports; for the lists they call
 * operations by name and inspect buttons and overlays. A choice shows up as a scene switch, a
 * background load, or an overlay with the old screen gone one frame later.
 */
#include "game/classic/level_pages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "choice_scenes_fixture.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"

namespace game::classic::testing {
namespace {

// The rectangles come out of float arithmetic such as 137 + 205.2, so equal layouts may differ in
// the last digits; a thousandth of a unit is allowed on each value.
bool sameRect(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTolerance = 1e-3f;
  return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance &&
         std::abs(a.width - b.width) < kTolerance && std::abs(a.height - b.height) < kTolerance;
}

// levelselect in the 1024 x 768 reference screen, with textures "bg", "level1".."level8" and
// "locked".
class LevelPagesTest : public ChoiceScenesTest {
 protected:
  levelselect& openPages() {
    auto& pages = addScreen<levelselect>("LevelPages");
    pages.bg = "bg";
    pages.locked = "locked";
    // The names are added in order, so level n sits at index n - 1. They must be there before the
    // frame below draws them.
    for (int level = 1; level <= 8; ++level) pages.level.push_back("level" + std::to_string(level));
    stepFrames(1);
    return pages;
  }
  // The picture of each of the page's four slots (the buttons in the slot row).
  std::vector<std::string> slotTextures() const {
    std::vector<std::string> shown;
    for (const auto& command : drawn(engine::GuiCommand::Kind::Button)) {
      // Slots are recognised by their row alone, at exactly y 600. That holds only while the
      // screen has the reference height of 768, since a scaled layout would move the row.
      if (command.rect.y == 600.0f) shown.push_back(command.style.background);
    }
    return shown;
  }
  bool drawsButtonAt(const engine::Rect& rect) const {
    for (const auto& command : drawn(engine::GuiCommand::Kind::Button)) {
      if (sameRect(command.rect, rect)) return true;
    }
    return false;
  }
};

using Slots = std::vector<std::string>;

TEST_F(LevelPagesTest, LastLevelOpensLevelsOnBothPages) {
  struct Case {
    std::optional<int> lastLevel;
    Slots page1;
    Slots page2;
  };
  // Level 1 is open even with nothing stored or with 0. A value of 5 fills page 1 and opens one
  // slot on page 2, and 30, beyond the last level, opens all eight.
  const Case cases[] = {
      {std::nullopt, {"level1", "locked", "locked", "locked"}, Slots(4, "locked")},
      {0, {"level1", "locked", "locked", "locked"}, Slots(4, "locked")},
      {5, {"level1", "level2", "level3", "level4"}, {"level5", "locked", "locked", "locked"}},
      {30, {"level1", "level2", "level3", "level4"}, {"level5", "level6", "level7", "level8"}},
  };
  for (const Case& c : cases) {
    // The case with no stored value must come first, because the store outlives each round and a
    // value once written stays.
    if (c.lastLevel) prefs->setInt(game::keys::kLastLevel, *c.lastLevel);
    levelselect& pages = openPages();
    const std::string label = "LastLevel " + std::to_string(c.lastLevel.value_or(-1));
    EXPECT_EQ(slotTextures(), c.page1) << label;
    pages.Next();
    stepFrames(1);
    EXPECT_EQ(slotTextures(), c.page2) << label;
    // Without this the old screen would go on drawing beside the next one, and slotTextures would
    // collect the slots of both.
    engine.destroyNow(pages.gameObject());
  }
}

TEST_F(LevelPagesTest, LockedSlotsAreSmallerAndSpacedWider) {
  levelselect& pages = openPages();  // level 1 open, 2..4 locked
  struct Case {
    int slot;
    bool open;
    engine::Rect rect;
  };
  // Open slots are 204 apart, so slot 3 lies 3 * 204 = 612 from the first; locked ones are 205.2
  // apart, giving 615.6.
  const Case cases[] = {
      {0, true, {137.0f, 600.0f, 150.0f, 150.0f}},
      {3, true, {137.0f + 612.0f, 600.0f, 150.0f, 150.0f}},
      {1, false, {137.0f + 205.2f, 600.0f, 140.0f, 140.0f}},
      {3, false, {137.0f + 615.6f, 600.0f, 140.0f, 140.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(sameRect(pages.slotRect(c.slot, c.open), c.rect)) << c.slot << " " << c.open;
  }
  EXPECT_TRUE(drawsButtonAt(pages.slotRect(0, true)));
  for (int slot = 1; slot < 4; ++slot) EXPECT_TRUE(drawsButtonAt(pages.slotRect(slot, false)));
}

TEST_F(LevelPagesTest, TheLayoutScalesToTheScreen) {
  // Width doubles while height halves, so a layout that used one factor for both axes would fail.
  screen->width = 2048;
  screen->height = 384;
  openPages();
  const auto textures = drawn(engine::GuiCommand::Kind::Texture);
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].texture, "bg");
  EXPECT_TRUE(sameRect(textures[0].rect, {0.0f, 0.0f, 2048.0f, 384.0f}));
  const auto labels = drawn(engine::GuiCommand::Kind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "SELECT LEVEL");
  // This works out to about 1383.8 across and, below, about 68.3 down: 768 / 4.3 is 178.6, less 42
  // is 136.6, and half of that remains.
  EXPECT_NEAR(labels[0].rect.x, 2.0f * 1024.0f / 1.48f, 1e-2f);
  EXPECT_NEAR(labels[0].rect.y, 0.5f * (768.0f / 4.3f - 42.0f), 1e-2f);
  EXPECT_EQ(gui->scale(), engine::Vec2(1.0f)) << "the scale is restored after the pass";
}

TEST_F(LevelPagesTest, NextStopsAtPageTwoAndPreviousComesBack) {
  levelselect& pages = openPages();
  EXPECT_TRUE(drawsButtonAt(pages.nextRect()));
  EXPECT_FALSE(drawsButtonAt(pages.previousRect()));

  clickGui(pages.nextRect().centre());
  EXPECT_EQ(pages.no, 2);
  stepFrames(1);  // drawn again as page 2
  EXPECT_FALSE(drawsButtonAt(pages.nextRect()));
  EXPECT_TRUE(drawsButtonAt(pages.previousRect()));
  // Page 2 has no Next button, so the operation is called by name to show that it keeps the limit
  // itself. The same is done below with Previous on page 1.
  pages.call("Next");
  EXPECT_EQ(pages.no, 2);

  clickGui(pages.previousRect().centre());
  EXPECT_EQ(pages.no, 1);
  pages.call("Previous");
  EXPECT_EQ(pages.no, 1);
}

TEST_F(LevelPagesTest, AnOpenLevelLoadsItsBuildIndexAndALockedOneDoesNothing) {
  // With 6 stored, page 2 shows levels 5 and 6 open and 7 and 8 locked. Its slot s holds level 5 +
  // s.
  prefs->setInt(game::keys::kLastLevel, 6);
  levelselect& pages = openPages();
  pages.call("Next");
  stepFrames(1);

  clickGui(pages.slotRect(2, false).centre());  // level 7: locked
  EXPECT_FALSE(engine.sceneSwitchPending());
  EXPECT_FALSE(device->busyIndicator());
  // Called directly, past the button, the operation must still refuse a locked level.
  pages.call("PlayLevel", 7);
  EXPECT_FALSE(engine.sceneSwitchPending());

  input->setPointer(pages.slotRect(1, true).centre(), true);  // level 6
  stepFrames(1);
  input->setPointer(pages.slotRect(1, true).centre(), false);
  EXPECT_EQ(sceneAfterFrame(), "Level6");
  EXPECT_TRUE(device->busyIndicator());
}

TEST_F(LevelPagesTest, HomeLoadsTheMenuAndTheBackKeyQuits) {
  engine.loadSceneNow(1);
  levelselect& pages = openPages();
  pressKey(engine::kBackKey);
  // The quit is only recorded as a request, so the screen keeps running and Home can still be
  // clicked afterwards.
  EXPECT_TRUE(device->quitRequested());

  clickGui(pages.homeRect().centre());
  EXPECT_EQ(sceneAfterFrame(), "Menu");
}

// A UI-button list of three levels; each button has an image and a first child ("Lock" or
// "Stars"), off at first.
template <class List>
class ButtonListTest : public ChoiceScenesTest {
 protected:
  // No frame is stepped here, so that callers can still set sprites or child states before the
  // list starts. They must step one themselves before they expect buttons to open.
  List& openList(int buttonCount = 3) {
    auto& list = addScreen<List>("List");
    list.backBtnInstantiate = kBackOverlay;
    list.nextBtnInstantiate = kNextOverlay;
    for (int i = 0; i < buttonCount; ++i) {
      engine::GameObject& object =
          engine.createObject("Level" + std::to_string(i + 1), &list.gameObject());
      auto& image = object.addComponent<engine::Image>();
      image.sprite = "plain";
      auto& button = object.addComponent<engine::Button>();
      button.targetImage = image;
      // Buttons begin closed and plain with their child off, so each change seen later was made by
      // the list.
      button.interactable = false;
      engine.createObject("Child", &object).setActive(false);
      list.buttons.emplace_back(button);
    }
    return list;
  }
  static bool childOn(const engine::Button& button) {
    return button.gameObject().child(0).activeSelf();
  }
};

class LevelSelection1Test : public ButtonListTest<LevelSelection1> {
 protected:
  LevelSelection1& openList1() {
    LevelSelection1& list = openList();
    list.Unlocked = "open";
    list.SelectedLevel = "chosen";
    // The list opens its buttons in this frame and gives them the Unlocked sprite, so both names
    // have to be set first.
    stepFrames(1);
    return list;
  }
};

TEST_F(LevelSelection1Test, OpensButtonsUpToTheStoredIndex) {
  struct Case {
    std::optional<int> stored;
    int open;
  };
  // Button k is open when k is at most the stored index, and no value counts as 0: 1 opens two
  // buttons, 99 opens just the three there are, and -4 opens none. The unset case goes first since
  // stored values last through the loop.
  const Case cases[] = {{std::nullopt, 1}, {1, 2}, {99, 3}, {-4, 0}};
  for (const Case& c : cases) {
    if (c.stored) prefs->setInt(game::keys::kUnlockLevels1, *c.stored);
    LevelSelection1& list = openList1();
    for (int k = 0; k < 3; ++k) {
      const engine::Button& button = *list.buttons[static_cast<std::size_t>(k)];
      const bool open = k < c.open;
      const std::string label =
          std::to_string(c.stored.value_or(-1)) + " button " + std::to_string(k);
      EXPECT_EQ(button.interactable, open) << label;
      EXPECT_EQ(button.targetImage->sprite, open ? "open" : "plain") << label;
      EXPECT_EQ(childOn(button), open) << label;
    }
    engine.destroyNow(list.gameObject());
  }
}

TEST_F(LevelSelection1Test, SelectLevelMarksOnlyTheChosenButton) {
  prefs->setInt(game::keys::kUnlockLevels1, 2);
  LevelSelection1& list = openList1();
  // Scales are put off 1 beforehand so that the check below proves SelectLevel resets them on
  // every button, not just the chosen one.
  for (auto& button : list.buttons) button->transform().localScale = engine::Vec3(1.2f);

  list.call("SelectLevel", 2);
  // Choosing again must take the mark off the previous button. Levels count from 1, so level 2 was
  // buttons[1] and level 3 is buttons[2].
  list.call("SelectLevel", 3);
  EXPECT_EQ(Constants::currentlevel, 3);
  EXPECT_EQ(list.buttons[0]->targetImage->sprite, "open");
  EXPECT_EQ(list.buttons[1]->targetImage->sprite, "open");
  EXPECT_EQ(list.buttons[2]->targetImage->sprite, "chosen");
  for (auto& button : list.buttons) EXPECT_EQ(button->transform().localScale, engine::Vec3(1.0f));

  list.call("SelectLevel", 4);  // no such button: the marks are cleared, nothing breaks
  EXPECT_EQ(Constants::currentlevel, 4);
  EXPECT_EQ(list.buttons[2]->targetImage->sprite, "open");
  EXPECT_FALSE(engine.log().contains("", engine::LogKind::Error));
}

TEST_F(LevelSelection1Test, NextStartsThePlaySceneInStoryModeWithAVideoAd) {
  kit::MainAdSdkSettings settings;
  settings.initializeSeconds = 0.0;
  kit::HouseAd ad;
  ad.loadDelaySeconds = 0.1;
  settings.inventory = {{"interstitial", ad}};
  engine.provide(std::make_unique<kit::MainAdSdk>(engine, settings));
  engine::GameObject& ads = engine.createObject("Ads");
  ads.addComponent<AddsMobileControl>().InterstitialAdUnit = "interstitial";
  // The ad takes 0.1 s to load, so it is given time to become ready before Next asks for it. The
  // ads object also has to exist before the list opens, as adscaller is already expected to be set
  // after the list's first frame.
  stepFrames(30);  // launched, its interstitial loaded
  Constants::CurrentSelectedMode = GamePlayMode::Zombie;

  LevelSelection1& list = openList1();
  EXPECT_TRUE(list.adscaller);
  // The Ref tests false once its object is destroyed, which lets the test ask about the screen
  // after it has gone; the plain reference list must not be used by then.
  const engine::Ref<engine::GameObject> screenObject = list.gameObject();
  list.call("Next");

  EXPECT_EQ(Constants::scenetoload, 2);
  EXPECT_EQ(Constants::CurrentSelectedMode, GamePlayMode::Story);
  ASSERT_NE(engine.backgroundLoad(), nullptr);
  EXPECT_EQ(engine.backgroundLoad()->sceneName, "Level2");
  EXPECT_EQ(overlaysOpen(kNextOverlay), 1);
  EXPECT_TRUE(buttonSound->isPlaying());
  const auto showing = kit::topShowingAd(engine);
  ASSERT_TRUE(showing.has_value());
  EXPECT_EQ(showing->kind, "interstitial");
  // The screen is still there when Next returns and goes in the following frame, so the checks on
  // the list's effects come before this step.
  stepFrames(1);
  EXPECT_FALSE(screenObject);
}

TEST_F(LevelSelection1Test, BackOpensTheBackOverlayAndCloses) {
  LevelSelection1& list = openList1();
  const engine::Ref<engine::GameObject> screenObject = list.gameObject();
  list.call("Back");
  EXPECT_EQ(overlaysOpen(kBackOverlay), 1);
  EXPECT_TRUE(buttonSound->isPlaying());
  stepFrames(1);
  EXPECT_FALSE(screenObject);
}

using LevelSelectionTest = ButtonListTest<LevelSelection>;

TEST_F(LevelSelectionTest, TheFirstTenButtonsOpenWhateverTheProgress) {
  prefs->setInt(game::keys::kUnlockLevels, 2);
  // Two buttons more than the ten that open, to show where the opening stops.
  LevelSelection& list = openList(12);
  // This list switches the child off when it opens a button, the reverse of LevelSelection1, so
  // the children start on to make the change visible.
  for (auto& button : list.buttons) button->gameObject().child(0).setActive(true);
  stepFrames(1);

  // The stored 2 is raised to 9, the index of the tenth button, so buttons 0 to 9 open.
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockLevels), 9);
  for (int k = 0; k < 12; ++k) {
    const engine::Button& button = *list.buttons[static_cast<std::size_t>(k)];
    EXPECT_EQ(button.interactable, k < 10) << k;
    EXPECT_EQ(childOn(button), k >= 10) << k;
  }
}

TEST_F(LevelSelectionTest, SelectLevelStoresTheLevelAndLoadsTheTemplatesPlayScene) {
  LevelSelection& list = openList();
  stepFrames(1);
  Constants::CurrentSelectedMode = GamePlayMode::Zombie;  // left by an on-foot run
  list.call("SelectLevel", 3);
  EXPECT_EQ(Constants::currentlevel, 3);
  EXPECT_EQ(Constants::CurrentSelectedMode, GamePlayMode::Story);
  EXPECT_EQ(overlaysOpen(kNextOverlay), 1);
  EXPECT_TRUE(buttonSound->isPlaying());
  // Level 3 leads to "GamePlay" and not to a scene numbered after it; the chosen number is left in
  // Constants::currentlevel.
  EXPECT_EQ(sceneAfterFrame(), "GamePlay");
}

TEST_F(LevelSelectionTest, NextAndBackOpenTheirOverlayAndClose) {
  struct Case {
    const char* operation;
    const char* overlay;
  };
  for (const Case c : {Case{"Next", kNextOverlay}, Case{"Back", kBackOverlay}}) {
    // Either operation destroys its screen, so each round needs a list of its own.
    LevelSelection& list = openList();
    stepFrames(1);
    const engine::Ref<engine::GameObject> screenObject = list.gameObject();
    list.call(c.operation);
    EXPECT_EQ(overlaysOpen(c.overlay), 1) << c.operation;
    stepFrames(1);
    EXPECT_FALSE(screenObject) << c.operation;
    // Unlike SelectLevel, these two only swap the screen for an overlay and start no scene switch.
    EXPECT_FALSE(engine.sceneSwitchPending()) << c.operation;
  }
}

}  // namespace
}  // namespace game::classic::testing
