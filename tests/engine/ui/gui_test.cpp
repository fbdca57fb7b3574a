/*
 * Drives the immediate-mode GUI through whole engine frames and checks what its calls return and
 * record. A GuiUser component issues the calls in its GUI pass, while the tests feed pointer and
 * key input and step frames around it. Results are read from the button return values, from the
 * command list that holds one frame's calls, and from the focus mark on those commands. Pointer
 * helpers step a frame themselves, so the number of frames is part of what is checked.
 */
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Draws whatever the test asks for in its GUI pass and keeps each frame's button results.
class GuiUser : public Behaviour {
 public:
  // When set, this replaces the default button, and results then gets no entries.
  std::function<void(Gui&)> draw;
  std::vector<bool> results;
  Rect buttonRect{10, 10, 50, 20};
  Vec2 scale{1.0f};
  void guiPass() override {
    Gui& gui = engine().service<Gui>();
    // The scale is set before any drawing, in each pass, so a test can change it between frames.
    gui.setScale(scale.x, scale.y);
    if (draw) {
      draw(gui);
    } else {
      results.push_back(gui.button(buttonRect, "OK"));
    }
  }
};

class GuiTest : public UiTest {
 protected:
  GuiUser& user = engine.createObject("User").addComponent<GuiUser>();
};

TEST_F(GuiTest, ButtonIsTrueOnlyForACompletedClickInsideItsScaledRect) {
  // The button is {10, 10, 50, 20}: with scale 2 it covers screen (20..120, 20..60).
  const struct {
    const char* name;
    Vec2 scale;
    Vec2 down;
    Vec2 up;
    bool clicked;
  } cases[] = {
      {"down and up inside", {1, 1}, {20, 20}, {50, 25}, true},
      {"released outside", {1, 1}, {20, 20}, {100, 25}, false},
      {"pressed outside", {1, 1}, {100, 25}, {20, 20}, false},
      {"inside the scaled rect only", {2, 2}, {100, 50}, {110, 55}, true},
      {"inside the unscaled rect only", {2, 2}, {15, 15}, {15, 15}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user.scale = c.scale;
    user.results.clear();
    pointerDown(c.down);
    pointerTo(c.up);
    pointerUp(c.up);
    stepFrames(1);
    // One entry per frame: press, move, release and one idle frame. The click is reported in the
    // release frame alone and isn't repeated afterwards.
    const std::vector<bool> trueOnRelease = {false, false, c.clicked, false};
    EXPECT_EQ(user.results, trueOnRelease);
  }
}

TEST_F(GuiTest, TapBetweenTwoFramesStillClicksAndOnlyTheFirstButtonDrawnTakesIt) {
  std::vector<bool> both;
  user.draw = [&](Gui& g) {
    const bool first = g.button({0, 0, 100, 100}, "A");
    const bool second = g.button({0, 0, 100, 100}, "B");
    if (first || second) both = {first, second};
  };
  // Both changes arrive with no frame between them, so the pointer is already up when the GUI
  // runs. Looking at its current state alone would lose the click.
  input.setPointer({50, 50}, true);
  input.setPointer({50, 50}, false);
  stepFrames(1);
  EXPECT_EQ(both, (std::vector<bool>{true, false}));
}

TEST_F(GuiTest, CommandsRecordEachCallInScreenPixelsAndAreClearedEveryFrame) {
  // The two factors differ so that mixed-up axes show: x and width double, y and height halve. The
  // font size of 20 must come out as 10, not 40.
  user.scale = {2.0f, 0.5f};
  user.draw = [](Gui& g) {
    g.box({0, 0, 100, 100}, "Panel");
    g.button({10, 10, 50, 20}, "OK");
    g.label({0, 40, 80, 20}, "Score", {.fontSize = 20});
    g.texture({5, 5, 10, 10}, "crosshair");
  };
  pointerDown({30, 8});  // inside the scaled button (20..120, 5..15)
  const auto& commands = gui.commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].kind, GuiCommand::Kind::Box);
  EXPECT_EQ(commands[0].text, "Panel");
  EXPECT_EQ(commands[1].kind, GuiCommand::Kind::Button);
  EXPECT_EQ(commands[1].rect.x, 20.0f);
  EXPECT_EQ(commands[1].rect.height, 10.0f);
  EXPECT_TRUE(commands[1].pressed);
  EXPECT_EQ(commands[2].kind, GuiCommand::Kind::Label);
  EXPECT_EQ(commands[2].style.fontSize, 10.0f);
  EXPECT_EQ(commands[3].kind, GuiCommand::Kind::Texture);
  EXPECT_EQ(commands[3].texture, "crosshair");

  pointerUp({30, 8});
  EXPECT_EQ(gui.commands().size(), 4u) << "one frame's calls, not two";
  // The release frame reports the click but no longer draws the button as pressed.
  EXPECT_FALSE(gui.commands()[1].pressed);
  user.setEnabled(false);
  // The disabled component makes no calls, yet the list must still be emptied.
  stepFrames(1);
  EXPECT_TRUE(gui.commands().empty());
}

TEST_F(GuiTest, AStyledButtonClicksLikeAnyAndCarriesItsPictureAndScaledFont) {
  bool clicked = false;
  user.scale = {2.0f, 0.5f};
  user.draw = [&](Gui& g) {
    // The button call stands left of the || so that it runs in each frame, and the old value on
    // the right keeps an earlier click from being overwritten.
    clicked = g.button({10, 10, 50, 20}, "", {.fontSize = 20, .background = "ui/play"}) || clicked;
  };
  pointerDown({30, 8});
  pointerUp({30, 8});
  EXPECT_TRUE(clicked);
  ASSERT_EQ(gui.commands().size(), 1u);
  EXPECT_EQ(gui.commands()[0].style.background, "ui/play");
  EXPECT_EQ(gui.commands()[0].style.fontSize, 10.0f);
  EXPECT_EQ(gui.commands()[0].rect.width, 100.0f);
}

// Draws one button per name, stacked 50 apart, and notes the ones that report a click.
class GuiFocusTest : public GuiTest {
 protected:
  GuiFocusTest() {
    // The list of names is read anew in each pass, so assigning to screen is enough to show other
    // buttons.
    user.draw = [this](Gui& g) {
      for (std::size_t i = 0; i < screen.size(); ++i) {
        if (g.button({0, 50.0f * static_cast<float>(i), 100, 40}, screen[i]))
          clicks.push_back(screen[i]);
      }
    };
    // Focus depends on the buttons of the frame before, so one frame makes them known and the next
    // shows the focus.
    stepFrames(2);
  }
  // Names are joined, so two focused buttons would give something like "AB" and fail the
  // comparison.
  std::string focused() const {
    std::string names;
    for (const GuiCommand& c : gui.commands())
      if (c.focused) names += c.text;
    return names.empty() ? "none" : names;
  }
  std::vector<std::string> screen{"A", "B", "C"};
  std::vector<std::string> clicks;
};

TEST_F(GuiFocusTest, KeysMoveFocusAmongDrawnButtonsAndReturnClicksOnlyTheFocusedOne) {
  EXPECT_EQ(focused(), "A");
  const struct {
    const char* key;
    bool shift;
    const char* focused;
  } steps[] = {
      {"Down", false, "B"}, {"Tab", false, "C"},  {"Right", false, "A"},
      {"Up", false, "C"},   {"Left", false, "B"}, {"Tab", true, "A"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    // Shift is set for each step, so the last Tab goes backwards and the others forwards. Right
    // from C and Up from A cover wrapping at both ends.
    input.setKey("Left Shift", step.shift);
    key(step.key);
    EXPECT_EQ(focused(), step.focused);
  }
  input.setKey("Left Shift", false);
  key("Down");
  key("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

  input.setPointerCaptured(true);
  key("Down");
  key("Return");
  EXPECT_EQ(focused(), "B");
  EXPECT_EQ(clicks.size(), 1u) << "no keys while the pointer is captured";
  input.setPointerCaptured(false);
  // The third button covers y from 100 to 140, so this tap lands on C.
  tap({50, 110});
  EXPECT_EQ(focused(), "C") << "a click moves focus";
}

TEST_F(GuiFocusTest, FocusFollowsItsButtonAndANewScreenStartsAtItsFirst) {
  key("Down");
  // B moves from second to third place, so focus kept by position would end on A.
  screen = {"Previous", "A", "B", "C"};  // a button appears before the focused one
  stepFrames(2);
  EXPECT_EQ(focused(), "B");

  screen = {"Yes", "No"};
  stepFrames(1);
  EXPECT_EQ(focused(), "none") << "keys act on last frame's buttons";
  // The screen from the previous frame is known by now, so this one key both finds its first
  // button focused and clicks it.
  key("Return");
  EXPECT_EQ(focused(), "Yes");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));
}

TEST_F(GuiFocusTest, TheRetainedUiLeavesFocusToTheGuiWhileItDrawsButtons) {
  GameObject& menu = canvas("Menu");
  Button& retained = widget<Button>(menu, "Retained", {500, 500, 100, 100});
  stepFrames(1);
  EXPECT_EQ(ui.focused(), nullptr);
  key("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

  // Once the GUI draws no buttons, the retained button may take the focus.
  screen.clear();
  stepFrames(2);
  EXPECT_EQ(ui.focused(), &retained);
}

}  // namespace
}  // namespace engine::testing
