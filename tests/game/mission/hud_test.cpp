/*
 * Exercises the mission HUD in a scene built by hand: scope overlays, objective text, kill report,
 * pause button, and the shared references through which other code reaches it. The fixture fills
 * in the HUD's object references but steps no frame, so a test can still change the mode, texts or
 * tags that the HUD reads when it starts. Every test steps one frame before it calls the HUD. Play
 * is the turning point after that: it swaps the panels, starts the clock and looks up the outline
 * renderer, which the scope switches from then on.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/ui_reference.h"
#include "mission_ui_fixture.h"

namespace game::mission::testing {
namespace {

using engine::GameObject;
using engine::Text;

// A mission scene's HUD as the interface canvas lays it out, beside the mission controller and a
// main camera carrying the outline renderer (switched off, as the scene starts it).
class HudTest : public MissionUiTest {
 protected:
  HudTest() {
    // Makes opened() count the pause menus, which the pause button test relies on.
    countOpened(UiReference::kPauseMenu);
    GameObject& canvas = engine.createObject("Hud");
    hud = &canvas.addComponent<UiReference>();
    hud->ZoomImage = &engine.createObject("Zoom", &canvas);
    hud->ZoomImage->setActive(false);
    hud->CrossHairImage = &engine.createObject("CrossHair", &canvas);
    hud->InstrucionPanel = &engine.createObject("Instructions", &canvas);
    hud->CanvasPanel = &engine.createObject("Panel", &canvas);
    // This panel starts hidden and the instruction panel shown, so Play has to flip both.
    hud->CanvasPanel->setActive(false);
    hud->TimeCounter = &text(canvas, "Time");
    hud->PlayerHealth = &text(canvas, "Health");
    hud->TotalAnimals = &text(canvas, "Total");
    hud->TotalKilled = &text(canvas, "Killed");
    hud->MissionTitle = &text(*hud->InstrucionPanel, "Title");
    objective = &text(*hud->InstrucionPanel, "Objective");
    auto& typer = hud->InstrucionPanel->addComponent<kit::Typewriter>();
    // The typewriter only tells how much of the text is visible, and this callback puts it on the
    // label. It captures a Ref, so a call that comes after the label is destroyed does nothing.
    typer.onShownTextChanged = [label = engine::Ref<Text>(objective)](const std::string& shown) {
      if (label) label->text = shown;
    };
    hud->TypeWritter = &typer;
    hud->InfoJpeg = &reportPart(canvas, "InfoJpeg");
    species = &text(hud->InfoJpeg->gameObject(), "Species");
    hud->InfoText = &reportPart(canvas, "InfoText");
    distance = &hud->InfoText->gameObject().addComponent<Text>();

    GameObject& controller = engine.createObject("Controller");
    clock = &controller.addComponent<GUI_Controller>();
    controller.addComponent<DragonCounter>();

    GameObject& eye = engine.createObject("Main Camera");
    // Play finds the camera by this tag and not by its name: the test without a main camera only
    // changes the tag to make the lookup fail.
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>();
    outlines = &eye.addComponent<kit::OutlineRenderer>();
    outlines->setEnabled(false);
  }

  Text& text(GameObject& parent, const std::string& name) {
    return engine.createObject(name, &parent).addComponent<Text>();
  }
  // Gives a part of the kill report a state that runs once for 1.5 s. Without it the animator
  // would have nothing to play when showStats starts the report.
  engine::StateAnimator& reportPart(GameObject& parent, const std::string& name) {
    auto& animator = engine.createObject(name, &parent).addComponent<engine::StateAnimator>();
    animator.addState(UiReference::kReportState, 1.5, engine::WrapMode::Once);
    return animator;
  }
  bool crossHairShown() const { return hud->CrossHairImage->activeSelf(); }
  bool scopeShown() const { return hud->ZoomImage->activeSelf(); }

  UiReference* hud = nullptr;
  Text* objective = nullptr;
  Text* species = nullptr;
  Text* distance = nullptr;
  GUI_Controller* clock = nullptr;
  kit::OutlineRenderer* outlines = nullptr;
};

TEST_F(HudTest, BeforeTheFirstFrameItPublishesItselfAndTypesTheObjectiveOut) {
  GUI_Controller::hint = "Hunt two stags\n";
  hud->TotalKilled->text = "7";  // whatever the HUD showed before
  // Any scale other than 1 would do here, since the HUD has to set it back to 1.0 in its first
  // frame.
  engine.setTimeScale(0.5);
  stepFrames(1);
  EXPECT_EQ(UiReference::This, hud);
  EXPECT_EQ(MissionHudTexts::This, hud);  // the mission controller writes through it
  EXPECT_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(hud->TotalKilled->text, "0");
  EXPECT_EQ(hud->MissionTitle->text, " Objectives");
  EXPECT_LT(objective->text.size(), GUI_Controller::hint.size());  // still typing

  // The hint has 15 characters, counting the line break. One frame shows fewer than that, and 60
  // more are enough to type out the rest.
  stepFrames(60);
  EXPECT_EQ(objective->text, "Hunt two stags\n");
  EXPECT_EQ(clock->state(), MissionClockState::Waiting);  // the clock waits for Play
}

struct CrossHairCase {
  SniperMode::GamePlayMode mode;
  bool shownAtStart;
};

class CrossHairTest : public HudTest, public ::testing::WithParamInterface<CrossHairCase> {};

// The mode decides only how the cross-hair starts. Switching the scope on and off again ends with
// it shown in all four modes, including the two that began without it.
TEST_P(CrossHairTest, HiddenInTheContractAndZombieModesUntilTheScopeGoesOff) {
  // Has to be set before the first frame, in which the HUD decides whether to show the cross-hair.
  SniperMode::Constants::CurrentSelectedMode = GetParam().mode;
  stepFrames(1);
  EXPECT_EQ(crossHairShown(), GetParam().shownAtStart);
  hud->ZoomToggleInput(true);
  hud->ZoomToggleInput(false);
  EXPECT_TRUE(crossHairShown());
}

using Mode = SniperMode::GamePlayMode;
INSTANTIATE_TEST_SUITE_P(Modes, CrossHairTest,
                         ::testing::Values(CrossHairCase{Mode::Story, true},
                                           CrossHairCase{Mode::FreeHunting, true},
                                           CrossHairCase{Mode::ContractKilling, false},
                                           CrossHairCase{Mode::Zombie, false}),
                         [](const auto& param) { return SniperMode::toString(param.param.mode); });

TEST_F(HudTest, PlayShowsTheHudStartsTheClockAndTakesTheOutlineRenderer) {
  stepFrames(1);
  // Going through call() also checks that the method can be reached by this name, so renaming it
  // or dropping its registration fails here.
  hud->call("Play");
  EXPECT_FALSE(hud->InstrucionPanel->activeSelf());
  EXPECT_TRUE(hud->CanvasPanel->activeSelf());
  EXPECT_EQ(clock->state(), MissionClockState::Running);
  EXPECT_EQ(hud->outlinesystemobj, outlines);
  // Play only starts the clock. The counter is read one frame later, when the clock has had a turn
  // to write it.
  stepFrames(1);
  EXPECT_EQ(hud->TimeCounter->text, "120");
}

TEST_F(HudTest, TheScopeSwitchesOverlaysAndAfterPlayTheOutlines) {
  stepFrames(1);
  hud->call("ZoomToggleInput", true);  // before Play there is no renderer to switch
  EXPECT_TRUE(scopeShown());
  EXPECT_FALSE(crossHairShown());
  EXPECT_FALSE(outlines->enabled());

  hud->Play();
  // Two full rounds, so that switching on for the second time is covered too. Scope and cross-hair
  // have to be opposites at each step.
  const bool flags[] = {true, false, true, false};
  for (bool scope : flags) {
    hud->call("ZoomToggleInput", scope);
    EXPECT_EQ(scopeShown(), scope);
    EXPECT_EQ(crossHairShown(), !scope);
    EXPECT_EQ(outlines->enabled(), scope);
  }
}

TEST_F(HudTest, TheKillReportShowsTwiceTheDistanceRoundedHalfToEvenAndTheSpecies) {
  stepFrames(1);
  // The distance is doubled, then rounded with ties going to the even number: 12.25 gives 24.5 and
  // so 24, 12.75 gives 25.5 and so 26, 1.25 gives 2.5 and so 2. Rounding ties up would show 25 and
  // 3 instead of 24 and 2. Quarters are exact in a float, so these really are ties.
  const struct {
    float dis;
    const char* shown;
  } cases[] = {{12.25f, "24 M"}, {12.75f, "26 M"}, {12.5f, "25 M"}, {0.25f, "0 M"},
               {0.75f, "2 M"},   {1.25f, "2 M"},   {40.1f, "80 M"}, {0.0f, "0 M"}};
  for (const auto& c : cases) {
    hud->showStats(Animals::LION, c.dis);
    EXPECT_EQ(distance->text, c.shown) << "distance " << c.dis;
  }
  EXPECT_EQ(species->text, "LION");
  hud->showStats(Animals::RABBIT, 3.0f);
  EXPECT_EQ(species->text, "RABBIT");
  // The literal pins the state's name, which the fixture takes from kReportState.
  EXPECT_EQ(hud->InfoJpeg->currentStateName(), "InfoStats");
  EXPECT_EQ(hud->InfoText->currentStateName(), "InfoStats");
}

// The scene's HUD keeps the report inside the panel that stays hidden until Play: a kill landing
// before then must still be reported, or the lookup fails and cuts the animal's death short.
TEST_F(HudTest, TheKillReportIsWrittenWhileTheHudPanelIsStillHidden) {
  // Under the inactive panel the picture and its species label are inactive in the hierarchy too,
  // so showStats has to find the label among inactive objects.
  hud->InfoJpeg->gameObject().setParent(hud->CanvasPanel.get());
  stepFrames(1);
  ASSERT_FALSE(hud->CanvasPanel->activeInHierarchy());
  hud->showStats(Animals::STAG, 10.0f);
  EXPECT_EQ(species->text, "STAG");
  EXPECT_EQ(distance->text, "20 M");
}

TEST_F(HudTest, EveryPressOfPauseOpensAPauseMenu) {
  stepFrames(1);
  input->setButton(UiReference::kPauseButton, true);
  stepFrames(3);  // held: one press
  EXPECT_EQ(opened(UiReference::kPauseMenu), 1);
  // The release needs a frame of its own. Without it the button would look held all along and the
  // second press would go unnoticed.
  input->setButton(UiReference::kPauseButton, false);
  stepFrames(1);
  input->setButton(UiReference::kPauseButton, true);  // again, with the first menu still open
  stepFrames(1);
  EXPECT_EQ(opened(UiReference::kPauseMenu), 2);
}

TEST_F(HudTest, TheReferencesAreClearedWhenTheHudIsDestroyed) {
  stepFrames(1);
  engine.destroy(hud->gameObject());
  stepFrames(1);
  // Both statics outlive the scene, so a reference left behind would lead other code to a
  // destroyed HUD.
  EXPECT_FALSE(UiReference::This);
  EXPECT_FALSE(MissionHudTexts::This);
}

TEST_F(HudTest, PlayWithoutAMainCameraEndsWithAnErrorAfterStartingTheClock) {
  engine.find("Main Camera")->setTag("Untagged");
  stepFrames(1);
  // The exception does not undo what came before it. The clock check below fixes the order: the
  // clock starts first, and the camera is looked up after that.
  EXPECT_THROW(hud->Play(), engine::EngineError);
  EXPECT_EQ(clock->state(), MissionClockState::Running);
  hud->ZoomToggleInput(true);  // without a renderer only the overlays switch
  EXPECT_TRUE(scopeShown());
}

}  // namespace
}  // namespace game::mission::testing
