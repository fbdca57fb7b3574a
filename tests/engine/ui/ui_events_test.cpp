/*
 * Drives the retained UI through pointer and key input and checks which widget reacts. Fixtures
 * build canvases with widgets, recorders and bound operations; the tests then tap, drag or press
 * keys and read the lists of calls that come back. Pointer tests cover hit order, scaling and
 * dragging, button tests cover clicks and queries, and focus tests cover which canvas and widget
 * the keys act on. The tap helper runs two frames, one for the press and one for the release.
 */
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

class PointerRoutingTest : public UiTest {
 protected:
  // Back and Front overlap at (150, 150); Front draws later, so it is on top.
  PointerRoutingTest() {
    GameObject& menu = canvas("Menu");
    back = &widget(menu, "Back", {0, 0, 200, 200});
    front = &widget(menu, "Front", {100, 100, 200, 200});
    // Both recorders append to the same list, so it shows the order of events across widgets and
    // reveals one that reaches two of them.
    back->gameObject().addComponent<PointerRecorder>(&seen);
    front->gameObject().addComponent<PointerRecorder>(&seen);
  }
  Calls seen;
  Image* back = nullptr;
  Image* front = nullptr;
};

TEST_F(PointerRoutingTest, PointerDownGoesToTheTopmostActiveRaycastWidgetOnly) {
  tap({150, 150});
  EXPECT_EQ(seen, (Calls{"Front.pointerDown"}));

  seen.clear();
  front->raycastTarget = false;
  tap({150, 150});
  EXPECT_EQ(seen, (Calls{"Back.pointerDown"})) << "a non-raycast widget lets the pointer through";

  seen.clear();
  // Raycasting is switched back on first, so the inactive object is the only reason left for Front
  // to be missed.
  front->raycastTarget = true;
  front->gameObject().setActive(false);
  tap({150, 150});
  EXPECT_EQ(seen, (Calls{"Back.pointerDown"})) << "an inactive widget is not hit";

  seen.clear();
  // Front is still inactive here, so with Back disabled nothing remains at (150, 150).
  back->setEnabled(false);
  tap({150, 150});
  tap({1000, 1000});
  EXPECT_TRUE(seen.empty()) << "a disabled widget is not hit, nor is empty space";
}

TEST_F(PointerRoutingTest, CanvasSortOrderWinsOverSceneOrder) {
  GameObject& under = canvas("Under", -1);  // later in the scene but drawn first
  widget(under, "UnderImage", {0, 0, 400, 400}).gameObject().addComponent<PointerRecorder>(&seen);
  GameObject& over = canvas("Over", 1);
  widget(over, "OverImage", {0, 0, 120, 120}).gameObject().addComponent<PointerRecorder>(&seen);
  // OverImage ends at 120, so Front wins the first tap over Back and UnderImage. At (50, 50)
  // OverImage lies above Back, and at (350, 350) only UnderImage is left.
  tap({150, 150});
  tap({50, 50});
  tap({350, 350});
  EXPECT_EQ(seen, (Calls{"Front.pointerDown", "OverImage.pointerDown", "UnderImage.pointerDown"}));
}

TEST_F(PointerRoutingTest, CanvasScalesItsUnitsToTheScreen) {
  ui.setScreen({1280, 720});  // two thirds of 1920x1080: Front covers screen (66.7..200)
  tap({180, 180});
  // Without scaling this point would lie inside Front, whose canvas units run from 100 to 300; on
  // the screen Front ends at 200.
  tap({250, 250});
  EXPECT_EQ(seen, (Calls{"Front.pointerDown"}));
}

TEST_F(PointerRoutingTest, DragSendsBeginMoveAndEndToTheObjectThePointerWentDownOn) {
  pointerDown({150, 150});
  pointerTo({150, 150});  // no movement, no drag
  // The first movement sends both dragBegin and dragMove; later ones send dragMove alone.
  pointerTo({160, 150});
  pointerTo({900, 150});  // off the widget: the drag stays with it
  pointerUp({900, 150});
  EXPECT_EQ(seen, (Calls{"Front.pointerDown", "Front.dragBegin", "Front.dragMove", "Front.dragMove",
                         "Front.dragEnd"}));
  const auto& events = front->gameObject().getComponent<PointerRecorder>()->events;
  // Entry 0 is the press, so entry 1 is dragBegin and entry 3 the second dragMove. Each delta is
  // the step since the last position: 160 - 150 = 10, then 900 - 160 = 740.
  EXPECT_EQ(events[1].delta, Vec2(10, 0));
  EXPECT_EQ(events[3].delta, Vec2(740, 0));
  EXPECT_EQ(events[4].position, Vec2(900, 150));
}

class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    GameObject& menu = canvas("Menu");
    target = &engine.createObject("Logic").addComponent<Target>();
    button = &widget<Button>(menu, "Play", {0, 0, 200, 100});
    // The label is a child of the button and covers part of it, so a press there hits the text
    // first and must still count for the button.
    label = &widget<Text>(button->gameObject(), "Label", {10, 10, 100, 50});
    label->text = "Play";
    other = &widget<Button>(menu, "Other", {300, 0, 200, 100});
    other->onClick.push_back({target, "Plain", {}});
  }
  Target* target = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  Button* other = nullptr;
};

TEST_F(ButtonTest, ClickRunsBoundOperationsInOrderAndAFailureEndsOnlyItsOwnOperation) {
  struct Ticker : Behaviour {
    int frames = 0;
    void everyFrame() override { ++frames; }
  };
  auto& ticker = engine.createObject("Ticker").addComponent<Ticker>();
  // The binding refers to a component whose object is destroyed on the next line. It must be
  // reported as an error and not called.
  Ref<Behaviour> gone = &engine.createObject("Gone").addComponent<Target>();
  engine.destroyNow(engine.require("Gone"));
  // The failing operations stand between two good ones, so "Add 2" proves that the list is run to
  // its end. HalfDone fails after noting its start, and that note stays: nothing is rolled back.
  button->onClick = {{target, "Add", 1},
                     {target, "HalfDone", {}},
                     {gone, "Plain", {}},
                     {target, "Missing", {}},
                     {target, "Add", 2}};

  tap({50, 50});
  EXPECT_EQ(target->calls, (Calls{"Add 1", "HalfDone started", "Add 2"}));
  EXPECT_EQ(engine.log().count(LogKind::Error), 3u);
  EXPECT_TRUE(engine.log().contains("Menu/Play: Button.onClick HalfDone: missing object: Nowhere",
                                    LogKind::Error));
  EXPECT_TRUE(engine.log().contains("Button.onClick Missing: missing operation", LogKind::Error));
  stepFrames(1);
  // Two frames from the tap and one from stepFrames make 3, so no frame was cut short by the
  // errors.
  EXPECT_EQ(ticker.frames, 3) << "the frame goes on";
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameButtonAndALabelInsideItCounts) {
  button->onClick.push_back({target, "Add", 7});
  pointerDown({50, 50});
  pointerUp({350, 50});  // released over Other
  pointerDown({350, 50});
  pointerUp({50, 50});  // released over Play
  // Other has an operation on the same target, so the empty list shows that neither button was
  // clicked.
  EXPECT_TRUE(target->calls.empty());

  pointerDown({20, 20});  // on the label
  pointerUp({150, 80});   // on the button itself
  EXPECT_EQ(target->calls, (Calls{"Add 7"}));
}

TEST_F(ButtonTest, NonInteractableOrInactiveButtonIgnoresClicksAndPresses) {
  button->onClick.push_back({target, "Add", 1});
  button->interactable = false;
  tap({50, 50});
  EXPECT_FALSE(ui.press(*button));
  EXPECT_TRUE(target->calls.empty());

  button->interactable = true;
  // Each obstacle is tested alone: the one before is lifted first, so a refusal can be put down to
  // the one just set.
  button->setEnabled(false);
  tap({50, 50});
  EXPECT_FALSE(ui.press(*button));
  button->setEnabled(true);
  button->gameObject().setActive(false);
  EXPECT_FALSE(ui.press(*button));
  EXPECT_TRUE(target->calls.empty());

  button->gameObject().setActive(true);
  EXPECT_TRUE(ui.press(*button));
  // One entry, so the refused clicks were dropped and not kept for when the button came back.
  EXPECT_EQ(target->calls, (Calls{"Add 1"}));
}

TEST_F(ButtonTest, QueriesListActiveButtonsAndTextsInSceneOrder) {
  button->onClick = {{target, "Add", 3}, {target, "Plain", {}}};
  // A button that can't be clicked is still listed, with its flag off; one on an inactive canvas
  // is left out altogether.
  other->interactable = false;
  GameObject& hidden = canvas("Hidden");
  widget<Button>(hidden, "Secret", {}).onClick.push_back({target, "Plain", {}});
  widget<Text>(hidden, "SecretText", {}).text = "secret";
  hidden.setActive(false);

  const auto buttons = ui.buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].path, "Menu/Play");
  EXPECT_EQ(buttons[0].handlers, (std::vector<std::string>{"Add", "Plain"}));
  // Arguments run parallel to handlers, and an operation without one holds an empty entry, so the
  // positions match.
  EXPECT_EQ(buttons[0].args, (std::vector<OpArg>{3, {}}));
  EXPECT_TRUE(buttons[0].interactable);
  EXPECT_EQ(buttons[1].path, "Menu/Other");
  EXPECT_FALSE(buttons[1].interactable);

  EXPECT_EQ(ui.findButton("Plain"), button);
  // The last number picks among the matches in scene order, counting from 0. Other is found
  // although it isn't interactable.
  EXPECT_EQ(ui.findButton("Plain", std::nullopt, 1), other);
  EXPECT_EQ(ui.findButton("Plain", std::nullopt, 2), nullptr) << "the hidden one does not count";
  EXPECT_EQ(ui.findButton("Add", OpArg(3.0f)), button) << "3 and 3.0 are the same argument";
  EXPECT_EQ(ui.findButton("Add", OpArg(4)), nullptr);
  EXPECT_EQ(ui.buttonAt("Menu/Other"), other);
  EXPECT_EQ(ui.buttonAt("Hidden/Secret"), nullptr);

  const auto texts = ui.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].path, "Menu/Play/Label");
  EXPECT_EQ(texts[0].text, "Play");
  EXPECT_TRUE(ui.texts("Hidden").empty());
}

// Three buttons and a toggle on one canvas, each button bound to Add with its number.
class FocusTest : public UiTest {
 protected:
  FocusTest() {
    GameObject& menu = canvas("Menu");
    target = &engine.createObject("Logic").addComponent<Target>();
    for (int i = 0; i < 3; ++i) {
      // The buttons start at y 0, 100 and 200 and are 80 tall, with the toggle below at 300.
      Button& b = widget<Button>(menu, "B" + std::to_string(i + 1), {0, 100.0f * i, 200, 80});
      b.onClick.push_back({target, "Add", i + 1});
      buttons.push_back(&b);
    }
    toggle = &widget<Toggle>(menu, "T", {0, 300, 80, 80});
    // Focus is given during a frame, so one must pass before a test can rely on it.
    stepFrames(1);
  }
  std::string focusedName() const {
    return ui.focused() ? ui.focused()->gameObject().name() : "none";
  }
  // These buttons all get the same rect and cover one another, so tests should reach them with
  // keys rather than taps.
  Button& overlayButton(GameObject& overlay, const std::string& name, int arg) {
    Button& b = widget<Button>(overlay, name, {500, 0, 200, 80});
    b.onClick.push_back({target, "Add", arg});
    return b;
  }
  Target* target = nullptr;
  std::vector<Button*> buttons;
  Toggle* toggle = nullptr;
};

TEST_F(FocusTest, FirstButtonIsFocusedAndKeysMoveInSceneOrderWrappingPastDisabledOnes) {
  EXPECT_EQ(ui.focusedButton(), buttons[0]);
  const struct {
    const char* key;
    bool shift;
    const char* focused;
  } steps[] = {
      {"Down", false, "B2"}, {"Tab", false, "B3"},  {"Right", false, "T"}, {"Down", false, "B1"},
      {"Up", false, "T"},    {"Left", false, "B3"}, {"Tab", true, "B2"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    input.setKey("Left Shift", step.shift);
    key(step.key);
    EXPECT_EQ(focusedName(), step.focused);
  }
  input.setKey("Left Shift", false);
  buttons[0]->interactable = false;
  // Focus is on B2. Up would reach B1, which is now disabled, so it goes on and wraps round to the
  // toggle.
  key("Up");
  EXPECT_EQ(focusedName(), "T") << "a button that cannot be clicked is passed over";
  tap({100, 140});
  EXPECT_EQ(focusedName(), "B2") << "a click moves focus to the clicked button";
  // One entry from the tap: moving focus by keys clicks nothing.
  EXPECT_EQ(target->calls, (Calls{"Add 2"}));
}

TEST_F(FocusTest, ReturnPressesTheFocusedOneOnceAndNothingWhenItCannotBeClicked) {
  key("Return");
  EXPECT_EQ(target->calls, (Calls{"Add 1"}));
  buttons[0]->interactable = false;
  key("Return");
  EXPECT_EQ(target->calls, (Calls{"Add 1"}));
  EXPECT_EQ(focusedName(), "B1") << "a button disabled under focus keeps it";

  // Up from the first button wraps to the toggle, the last in scene order.
  key("Up");  // to the toggle
  key("Return");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(ui.focusedButton(), nullptr) << "a toggle is not a button";
}

TEST_F(FocusTest, AnOverlayOnTopTakesFocusAndClosingItGivesFocusBack) {
  key("Down");                          // B2
  GameObject& hud = canvas("Hud", -1);  // later in the scene but drawn below
  overlayButton(hud, "Fire", 9);
  // Pause has the same sort order as Menu but comes later in the scene, which puts it on top.
  GameObject& pause = canvas("Pause");
  overlayButton(pause, "Resume", 10);
  overlayButton(pause, "Quit", 11);
  stepFrames(1);
  EXPECT_EQ(focusedName(), "Resume");
  // With two buttons on the overlay, two steps go to Quit and back to Resume. Had focus leaked to
  // the canvases below, it would end elsewhere.
  key("Down");
  key("Down");
  EXPECT_EQ(focusedName(), "Resume") << "focus stays on the overlay";
  key("Return");
  EXPECT_EQ(target->calls, (Calls{"Add 10"}));

  engine.destroyNow(pause);
  stepFrames(1);
  // Menu's own focus was remembered under the overlay; starting afresh would give B1.
  EXPECT_EQ(focusedName(), "B2");

  // From here the pointers in buttons and toggle are dangling and mustn't be used. The operations'
  // target sits on Logic and lives on.
  engine.destroyNow(engine.require("Menu"));  // a new screen: its first button
  GameObject& next = canvas("Next");
  overlayButton(next, "Go", 12);
  overlayButton(next, "Back", 13);
  stepFrames(1);
  EXPECT_EQ(focusedName(), "Go");
}

// A banner strip draws over every screen; the keys still belong to the screen under it.
TEST_F(FocusTest, ACanvasThatTakesNoKeysIsPassedOver) {
  // The order of 10 puts the banner above Menu, so without the flag below, its button would take
  // the focus.
  GameObject& banner = canvas("Banner", 10);
  banner.getComponent<Canvas>()->keyboardFocus = false;
  overlayButton(banner, "Ad", 7);
  stepFrames(1);
  EXPECT_EQ(focusedName(), "B1");
  key("Down");
  EXPECT_EQ(focusedName(), "B2");
}

TEST_F(FocusTest, NothingMovesOrPressesWhileThePointerIsCaptured) {
  input.setPointerCaptured(true);
  key("Down");
  key("Return");
  EXPECT_EQ(focusedName(), "B1");
  EXPECT_TRUE(target->calls.empty());
  input.setPointerCaptured(false);
  key("Down");
  // B2 and not B3: the Down pressed during capture was dropped, not saved up.
  EXPECT_EQ(focusedName(), "B2");
}

}  // namespace
}  // namespace engine::testing
