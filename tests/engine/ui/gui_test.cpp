#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Draws whatever the test asks for in its GUI pass and keeps each frame's button results.
class GuiUser : public Behaviour {
 public:
  std::function<void(Gui&)> draw;
  std::vector<bool> results;
  Rect buttonRect{10, 10, 50, 20};
  Vec2 scale{1.0f};
  void guiPass() override {
    Gui& gui = engine().service<Gui>();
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
  input.setPointer({50, 50}, true);
  input.setPointer({50, 50}, false);
  stepFrames(1);
  EXPECT_EQ(both, (std::vector<bool>{true, false}));
}

TEST_F(GuiTest, CommandsRecordEachCallInScreenPixelsAndAreClearedEveryFrame) {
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
  EXPECT_FALSE(gui.commands()[1].pressed);
  user.setEnabled(false);
  stepFrames(1);
  EXPECT_TRUE(gui.commands().empty());
}

TEST_F(GuiTest, AStyledButtonClicksLikeAnyAndCarriesItsPictureAndScaledFont) {
  bool clicked = false;
  user.scale = {2.0f, 0.5f};
  user.draw = [&](Gui& g) {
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

}  // namespace
}  // namespace engine::testing
