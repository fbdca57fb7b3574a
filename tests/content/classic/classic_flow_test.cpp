// The classic flow as a player goes through it, every button reached by a touch at its place on
// screen (the driver's tap): the main menu to a level page, a classic level hunted to its quota
// and the next level opened; the 3D menu to a night hunt with its briefing; the gun shop.
#include <algorithm>
#include <string>

#include "content/classic/captions.h"
#include "content/classic/level_rules.h"
#include "engine/device/device.h"
#include "engine/render/lighting.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_events.h"
#include "game/classic/animal_level_choice.h"
#include "game/classic/gun_shop.h"
#include "game/classic/level_briefings.h"
#include "game/classic/level_pages.h"
#include "game/classic/main_menu.h"
#include "game/classic/menu_widgets.h"
#include "game/menus/settings.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/classic/classic_fixture.h"

namespace content::classic::testing {
namespace {

// Adds what a whole play-through needs to the fixture: buttons found by their handler, a look at
// what the immediate-mode GUI drew, and a loop that hunts until a condition holds. Retained
// widgets are tapped with tapWidget, immediate-mode rectangles with tapReference and 3D menu
// objects with tapObject.
class ClassicFlowTest : public ClassicGameTest {
 protected:
  // The first button of the scene bound to `handler` (with `arg`, when given).
  engine::Button& button(const std::string& handler,
                         std::optional<engine::OpArg> arg = std::nullopt) {
    auto* found = engine().service<engine::UiEvents>().findButton(handler, arg);
    // Throwing ends the test with the handler's name and lets callers pass the result straight to
    // tapWidget.
    if (!found) throw std::runtime_error("no button for " + handler);
    return *found;
  }

  // The whole string must match a recorded command's text. Step a frame before asking when
  // something has just changed, or the commands still show the earlier state.
  bool guiDrew(std::string_view text) {
    const auto& commands = engine().service<engine::Gui>().commands();
    return std::any_of(commands.begin(), commands.end(),
                       [&](const engine::GuiCommand& c) { return c.text == text; });
  }

  // Holds the trigger with the aim on one living creature after another, each brought into the
  // open 15 m before the player, until `done` holds; false when `seconds` ran out first.
  template <class Done>
  bool huntUntil(Done done, double seconds) {
    send(R"({"cmd":"input","button":"Fire","down":true})");
    const engine::Transform& player = engine().require("Player").transform();
    // Tested before the loop as well, so a condition that already holds costs no frames. A limit
    // of 60 seconds allows 3600 steps.
    bool met = done();
    for (int frame = 0; frame < std::lround(seconds / kFrame) && !met; ++frame) {
      // Looked up again each frame, because a killed creature loses its Status and the next one
      // must take its place. With none left the loop just keeps stepping.
      if (auto* target = engine().findObjectOfType<Status>()) {
        engine::Transform& at = target->transform();
        // Fetching at 20 m but placing at 15 m leaves a creature 5 m to move before it is fetched
        // again.
        if (glm::distance(at.position(), player.position()) > 20.0f) {
          at.setPosition(player.position() + 15.0f * player.forward());
        }
        // Sent after the move and before the step, so the frame runs with the aim on the
        // creature's new place.
        send(R"({"cmd":"aim","path":")" + target->gameObject().path() + R"("})");
      }
      stepFrames(1);
      met = done();
    }
    // Reached on success and on timeout alike, so the trigger is not left held for the rest of the
    // test.
    send(R"({"cmd":"input","button":"Fire","down":false})");
    return met;
  }

  // Call it only while LevelSelection is open: the lookup is dereferenced without a null check.
  int levelSlotsOpen() { return engine().findObjectOfType<levelselect>()->levels; }
};

TEST_F(ClassicFlowTest, FromTheMainMenuALevelIsHuntedToItsQuotaAndTheNextLevelOpens) {
  ASSERT_EQ(engine().activeSceneName(), "Menu");
  stepSeconds(1.0);  // Play has slid in
  EXPECT_EQ(prefs().getInt(game::keys::kFx), 1) << "a missing FX is switched on";
  EXPECT_EQ(prefs().getInt(game::keys::kEarnings), 600) << "the first classic balance";
  tapReference(engine().findObjectOfType<MenuScript>()->playRect());
  ASSERT_TRUE(stepUntilScene("LevelSelection", 2.0)) << "after the click sound";
  EXPECT_FALSE(engine().service<engine::Device>().busyIndicator())
      << "the load it was shown for is over";

  const levelselect& pages = *engine().findObjectOfType<levelselect>();
  EXPECT_EQ(pages.levels, 1);
  // Slots count from 0, so index 1 is level 2. The second argument is false for this locked slot
  // and true for the open ones tapped later.
  tapReference(pages.slotRect(1, false));  // level 2 is locked
  EXPECT_EQ(engine().activeSceneName(), "LevelSelection");
  tapReference(pages.slotRect(0, true));
  ASSERT_TRUE(stepUntilScene("Level 1", 0.5));

  EXPECT_EQ(GUI_Controller::time_Limit, 180);
  EXPECT_EQ(DragonCounter::totalanimals, 2);
  tapWidget(button("Play"));
  ASSERT_EQ(GUI_Controller::This->state(), MissionClockState::Running);
  // The level's end is recognised by its result menu, whose object name carries the (Clone)
  // suffix.
  ASSERT_TRUE(huntUntil([&] { return engine().find("LevelClearMenu(Clone)") != nullptr; }, 60.0));

  // The score stops at the quota of 2 checked above, although four stags were placed.
  EXPECT_EQ(GUI_Score::score, 2);
  EXPECT_EQ(DragonCounter::headshoots + DragonCounter::bodyshoots, 2) << "each kill shot counted";
  EXPECT_EQ(prefs().getInt(game::keys::kLastLevel), 2);
  EXPECT_EQ(engine().findObjectsOfType<Status>().size(), 2u) << "two of the four stags are left";
  stepFrames(1);
  ClassicResult& result = component<ClassicResult>("LevelClearMenu(Clone)");
  // Compared with the clock's own total instead of a fixed figure, since the reward depends on the
  // time left.
  EXPECT_EQ(result.Reward->text, std::to_string(GUI_Controller::This->total));
  tapWidget(button("Continue"));
  ASSERT_TRUE(stepUntilScene("LevelSelection", 0.5));
  EXPECT_EQ(levelSlotsOpen(), 2);
  tapReference(engine().findObjectOfType<levelselect>()->slotRect(1, true));
  ASSERT_TRUE(stepUntilScene("Level 2", 0.5));
  EXPECT_EQ(DragonCounter::totalanimals, 3);
  EXPECT_EQ(errors(), "");
}

TEST_F(ClassicFlowTest, TheThreeDMenuLeadsToAWolfNightHuntWithItsNightVisionBriefing) {
  // The argument picks out the one Load button that leads to Newmenu.
  tapWidget(button("Load", engine::OpArg(std::string("Newmenu"))));
  ASSERT_TRUE(stepUntilScene("Newmenu", 0.5));
  // This menu's entries are 3D objects, not widgets, so the tap goes to where the main camera
  // projects them.
  tapObject(object("Buttons/Play"));
  ASSERT_TRUE(stepUntilScene("AnimalSelection", 0.5));
  EXPECT_EQ(component<engine::Text>("Screen/Carousel/AnimalName").text, "Stag");
  tapWidget(button("OnClick", engine::OpArg(-1)));  // the carousel does not wrap
  EXPECT_EQ(prefs().getInt(game::keys::kAnimalSelection), 0);
  tapWidget(button("OnClick", engine::OpArg(1)));
  // Two steps on from index 0 reach index 2, the wolf.
  tapWidget(button("OnClick", engine::OpArg(1)));
  EXPECT_EQ(component<engine::Text>("Screen/Carousel/AnimalName").text, "Wolf");
  tapWidget(button("ShowLevels"));
  stepFrames(1);
  EXPECT_TRUE(object("Screen/Levels/WolfLevels").activeInHierarchy());
  EXPECT_FALSE(object("Screen/Levels/StagLevels").activeInHierarchy());
  tapWidget(button("PlayLevel", engine::OpArg(std::string("Wolflevel3"))));
  ASSERT_TRUE(stepUntilScene("Game", 0.5));

  // Choosing the level stores 1 under the level's own name.
  EXPECT_EQ(prefs().getInt("Wolflevel3"), 1);
  const auto& settings = engine().service<engine::RenderSettings>();
  EXPECT_EQ(settings.ambient.colour, LevelController::kNightAmbient);
  EXPECT_FALSE(object("Environment/MainLight").activeSelf());
  // Of the wolf levels' creature groups, the chosen one is active and its neighbour stays off.
  EXPECT_TRUE(object("Creatures/Wolflevel3").activeInHierarchy());
  EXPECT_FALSE(object("Creatures/Wolflevel4").activeInHierarchy());
  EXPECT_FALSE(guiDrew(LevelController::kHint)) << "no briefing before Play";

  tapWidget(button("Play"));
  stepFrames(1);
  EXPECT_TRUE(guiDrew(LevelController::kHint));
  LevelController& night = *engine().findObjectOfType<LevelController>();
  tapReference(night.toggleRect(LevelController::kWolfSeries[0]));
  EXPECT_TRUE(night.nightmode);
  EXPECT_TRUE(night.nightvision->enabled());
  stepFrames(1);  // the click came after this frame's hint
  EXPECT_FALSE(guiDrew(LevelController::kHint)) << "the hint goes once night vision is on";
  EXPECT_EQ(errors(), "");
}

TEST_F(ClassicFlowTest, TheGunShopSellsARifleThatArmsThePlayerOnceEquipped) {
  // Set before the shop opens; 4500 pays for the $4000 second rifle and leaves 500, too little for
  // the third.
  prefs().setInt(game::keys::kEarnings, 4500);
  openScene("Newmenu");
  tapObject(object("Buttons/Weapons"));
  ASSERT_TRUE(stepUntilScene("GunSelection", 0.5));
  Gun_Select& shop = *engine().findObjectOfType<Gun_Select>();
  EXPECT_TRUE(object("Rifles/Gun1").activeSelf());
  tapReference(Gun_Select::kNextRect);
  // The shop counts its rifles from 1, so one step from the first gives 2.
  ASSERT_EQ(shop.no, 2);
  EXPECT_TRUE(object("Rifles/Gun2").activeSelf());
  EXPECT_FALSE(object("Rifles/Gun1").activeSelf());
  tapReference(Gun_Select::kBuyRect);
  EXPECT_EQ(prefs().getInt(game::keys::kEarnings), 500);
  EXPECT_EQ(prefs().getInt("Gun2"), 1);
  EXPECT_EQ(prefs().getInt(game::keys::kGun), 1) << "bought, not yet equipped";
  tapReference(Gun_Select::kNextRect);
  tapReference(Gun_Select::kBuyRect);  // $6000 is more than is left
  EXPECT_TRUE(shop.coinbox);
  // The coin box is closed before the shop's own buttons are tapped again.
  tapReference(Gun_Select::kCloseRect);
  EXPECT_FALSE(shop.coinbox);
  // Back from rifle 3 to rifle 2, the one just bought, so that Equip stores 2.
  tapReference(Gun_Select::kPreviousRect);
  tapReference(Gun_Select::kEquipRect);
  EXPECT_EQ(prefs().getInt(game::keys::kGun), 2);
  tapReference(Gun_Select::kBackRect);
  ASSERT_TRUE(stepUntilScene("Newmenu", 1.0));

  openScene("Level 1");
  const auto& gun = *engine().findObjectOfType<kit::WeaponHandler>();
  // The weapon index in the level is the number the shop stored, with no offset.
  EXPECT_EQ(gun.currentIndex(), 2);
  EXPECT_EQ(gun.currentWeapon()->magazineSize, 2) << "the Dragunov's two rounds";
  EXPECT_EQ(errors(), "");
}

// Results are the classic balance's income: a cleared level pays the reward it shows, and the
// shop then sells what it could not before.
TEST_F(ClassicFlowTest, AClearedLevelPaysItsShownRewardAndTheShopThenSellsTheFirstRifle) {
  // 500 short of the second rifle's price, so the first attempt must be refused and the reward has
  // to make up the difference.
  prefs().setInt(game::keys::kEarnings, 3500);
  openScene("GunSelection");
  Gun_Select& shop = *engine().findObjectOfType<Gun_Select>();
  tapReference(Gun_Select::kNextRect);
  tapReference(Gun_Select::kBuyRect);
  EXPECT_TRUE(shop.coinbox) << "$4000 is more than $3500";
  EXPECT_EQ(prefs().getInt("Gun2"), 0);

  openScene("Level 1");
  tapWidget(button("Play"));
  ASSERT_TRUE(huntUntil([&] { return engine().find("LevelClearMenu(Clone)") != nullptr; }, 60.0));
  stepFrames(1);
  const int reward = std::stoi(component<ClassicResult>("LevelClearMenu(Clone)").Reward->text);
  EXPECT_EQ(prefs().getInt(game::keys::kEarnings), 3500 + reward);
  // The classic score holds the new balance, not the reward alone.
  EXPECT_EQ(prefs().getInt(game::keys::kClassicScore), 3500 + reward);
  // Stops here if the reward is too small, so that the purchase below cannot fail for lack of
  // money.
  ASSERT_GE(3500 + reward, 4000) << "a clear of level 1 pays at least 500 at this pace";

  tapWidget(button("Continue"));
  ASSERT_TRUE(stepUntilScene("LevelSelection", 0.5));
  openScene("GunSelection");
  tapReference(Gun_Select::kNextRect);
  tapReference(Gun_Select::kBuyRect);
  // The scene was loaded anew, so the shop is looked up again instead of using the earlier
  // reference.
  EXPECT_FALSE(engine().findObjectOfType<Gun_Select>()->coinbox);
  EXPECT_EQ(prefs().getInt("Gun2"), 1);
  EXPECT_EQ(prefs().getInt(game::keys::kEarnings), 3500 + reward - 4000);
  EXPECT_EQ(errors(), "");
}

TEST_F(ClassicFlowTest, AFailedLevelPaysItsShownRewardOnce) {
  prefs().setInt(game::keys::kEarnings, 1000);
  openScene("Level 1");
  tapWidget(button("Play"));
  // Level 1 allows 180 seconds, so 160 are left when the mission fails.
  stepSeconds(20.0);
  GUI_Controller::This->MissionFailed();  // a charging animal's completed attack
  GUI_Controller::This->MissionFailed();  // and a second one's
  stepFrames(1);
  auto& fail = component<ClassicResult>("LevelFailMenu(Clone)");
  EXPECT_EQ(fail.Reward->text, "1700") << "100 and 10 for each of the 160 seconds left";
  // 1000 + 1700; paying for both failures would give 4400.
  EXPECT_EQ(prefs().getInt(game::keys::kEarnings), 2700);
  EXPECT_EQ(errors(), "");
}

// The shared settings overlay over the classic pause menu and over the 3D menu; what it sets is
// this build's to keep.
TEST_F(ClassicFlowTest, TheSettingsOpenFromThePauseMenuAndFromTheThreeDMenu) {
  openScene("Level 1");
  tapWidget(button("Play"));
  send(R"({"cmd":"input","button":"Pause","down":true})");
  // The button is held across two frames and then released, as a real key press would be.
  stepFrames(2);
  send(R"({"cmd":"input","button":"Pause","down":false})");
  stepFrames(1);
  tapWidget(button("OpenSettings"));
  stepFrames(1);
  tapWidget(button("SoundOff"));
  EXPECT_EQ(prefs().getInt(game::keys::kSound), 0);
  tapWidget(button("SetTextScale", engine::OpArg(125)));
  EXPECT_EQ(prefs().getInt(game::keys::kTextScale), 125);
  tapWidget(button("Close"));
  stepFrames(1);
  // Closing removes the overlay altogether, so the lookup finds nothing.
  EXPECT_EQ(engine().findObjectOfType<Settings>(), nullptr);
  tapWidget(button("Resume"));
  stepFrames(1);
  EXPECT_EQ(GUI_Controller::This->state(), MissionClockState::Running);

  openScene("Newmenu");
  tapObject(object("Buttons/Settings"));
  stepFrames(1);
  ASSERT_NE(engine().findObjectOfType<Settings>(), nullptr);
  // The same tap opens AnimalSelection when no overlay is up, so staying in Newmenu shows that the
  // overlay took it.
  tapObject(object("Buttons/Play"));  // under the overlay: the overlay's, not the button's
  stepFrames(2);
  EXPECT_EQ(engine().activeSceneName(), "Newmenu");
  tapWidget(button("MusicOff"));
  EXPECT_EQ(prefs().getInt(game::keys::kMusic), 0);
  tapWidget(button("Close"));
  stepFrames(1);
  EXPECT_EQ(engine().findObjectOfType<Settings>(), nullptr);
  EXPECT_EQ(engine().activeSceneName(), "Newmenu");
  EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace content::classic::testing
