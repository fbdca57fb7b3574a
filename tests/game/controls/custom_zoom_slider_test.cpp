/*
 * Drags a pointer over a zoom dial in a running mission and checks that the dial, the HUD's zoom
 * slider and the weapon's zoom level agree. Input goes in through pointerAt, which steps a frame,
 * so a change of the dial reaches the slider and, through it, the weapon. The way back is covered
 * too: a slider moved elsewhere turns the dial. Rifle data has to be in place before startMission,
 * and a drag has to begin with a pressed frame at kDragStart, because travel is measured from
 * there.
 */
#include "game/controls/custom_zoom_slider.h"

#include "controls_fixture.h"

namespace game::controls::testing {
namespace {

struct Move {
  float travel;  // pixels upwards from where the drag began
  float value;   // the dial's value after it
};

struct DragCase {
  const char* name;
  float start;
  std::vector<Move> moves;
};

// Screen y grows downwards, so a move upwards subtracts its travel: 100 px up ends at y = 300. The
// point lies on the dial's image, which covers x 150 to 250 and y 100 to 600.
constexpr engine::Vec2 kDragStart{200.0f, 400.0f};

class CustomZoomSliderTest : public ControlsTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  void SetUp() override {
    startMission();
    engine::GameObject& object = engine.createObject("ZoomDial", canvas);
    object.addComponent<engine::Image>().rect = {150.0f, 100.0f, 100.0f, 500.0f};
    dial = &object.addComponent<CustomZoomSlider>();
    dial->ZoomHandler = &engine.createObject("Handle", &object);
  }

  // Each pointer state gets a frame of its own. With a press and a move set in the same frame, the
  // dial would see only the later position and the travel would be lost.
  void pointerAt(engine::Vec2 position, bool down) {
    input->setPointer(position, down);
    stepFrames(1);
  }

  CustomZoomSlider* dial = nullptr;
};

TEST_P(CustomZoomSliderTest, StepsOncePer70PixelsBetween0And6) {
  const DragCase& c = GetParam();
  dial->value = c.start;
  pointerAt(kDragStart, true);
  for (const Move& move : c.moves) {
    pointerAt(kDragStart - engine::Vec2(0.0f, move.travel), true);
    EXPECT_EQ(dial->value, move.value) << "after " << move.travel << " px";
  }
  pointerAt(kDragStart - engine::Vec2(0.0f, c.moves.back().travel), false);
  EXPECT_TRUE(engine.log().contains("Begin Drag"));
  // lastValue is the net change over the whole drag, not the last step: BackBelowTheStart goes
  // from 3 up to 5 and down to 1, which leaves -2.
  EXPECT_EQ(dial->lastValue, dial->value - c.start);
  EXPECT_NEAR(dial->ZoomHandler->transform().localEulerAngles().z, 15.0f * dial->value, 1e-3f);
  if (dial->value != c.start) {  // the fixture's rifle has four levels: half a level a step
    EXPECT_EQ(zoomSlider->value(), std::round(dial->value / 2.0f));
  }
}

// The dial adds floor(travel / 70) to its start and clamps to 0..6. From 3, a travel of -10 px
// gives floor(-0.14) = -1 and so 2, where truncation would stay at 3. Travel past a limit is not
// stored up: after 400 px, going back to 69 px gives the start value 5 again.
INSTANTIATE_TEST_SUITE_P(
    Drags, CustomZoomSliderTest,
    ::testing::Values(
        DragCase{"UpOneStep", 0, {{100, 1}, {150, 2}}},
        DragCase{"ShortOfAStep", 2, {{30, 2}, {69, 2}}},
        DragCase{"BackBelowTheStart", 3, {{100, 4}, {150, 5}, {60, 3}, {-10, 2}, {-80, 1}}},
        DragCase{"StopsAtSix", 5, {{100, 6}, {400, 6}, {69, 5}}},
        DragCase{"StopsAtZero", 1, {{-10, 0}, {-400, 0}}}, DragCase{"OneLongMove", 0, {{290, 4}}}),
    [](const ::testing::TestParamInfo<DragCase>& tested) {
      return std::string(tested.param.name);
    });

TEST_F(CustomZoomSliderTest, DrivesTheHudSliderOverItsRange) {
  zoomSlider->setRange(0.0f, 3.0f);
  pointerAt(kDragStart, true);
  pointerAt(kDragStart - engine::Vec2(0.0f, 150.0f), true);
  EXPECT_EQ(dial->value, 2.0f);
  EXPECT_FLOAT_EQ(zoomSlider->value(), 1.0f);
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 1);
}

// The dial over rifles of 3, 4 and 5 zoom levels: each dial step sets the slider (and so the
// weapon) to round(step x (levels - 1) / 6), and a slider moved elsewhere shows on the dial as
// round(value x 6 / (levels - 1)). Halves round up.
struct LevelsCase {
  int levels;
  std::vector<float> sliderForStep;  // steps 0..6
  std::vector<float> stepForSlider;  // slider 0..levels - 1
};

class DialOverRifleTest : public ControlsTest, public ::testing::WithParamInterface<LevelsCase> {
 protected:
  void SetUp() override {
    // A rifle has one zoom level for each field of view, so the list's length is what matters here
    // and the 10 is just a filler. It is set before the mission starts, when the slider's span is
    // fitted to the rifle.
    weapons[0].scopeFieldsOfView.assign(static_cast<std::size_t>(GetParam().levels), 10.0f);
    startMission();
    engine::GameObject& object = engine.createObject("ZoomDial", canvas);
    object.addComponent<engine::Image>().rect = {150.0f, 100.0f, 100.0f, 500.0f};
    dial = &object.addComponent<CustomZoomSlider>();
    dial->ZoomHandler = &engine.createObject("Handle", &object);
    stepFrames(1);
  }
  void pointerAt(engine::Vec2 position, bool down) {
    input->setPointer(position, down);
    stepFrames(1);
  }
  CustomZoomSlider* dial = nullptr;
};

TEST_P(DialOverRifleTest, StepsSetTheSliderAndTheSliderSetsTheDial) {
  const LevelsCase& c = GetParam();
  pointerAt(kDragStart, true);
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(step);
    // The extra 10 px keep each move clear of a step's edge: step 1 is at 80 px, step 6 at 430 px,
    // which is already off the image, and the drag goes on there.
    pointerAt(kDragStart - engine::Vec2(0.0f, 70.0f * static_cast<float>(step) + 10.0f), true);
    stepFrames(1);
    // The two roundings are not inverse. With three levels, step 1 sets the slider to 0, and 0
    // read back would be step 0, so a dial that followed its own slider would jump back under the
    // pointer.
    EXPECT_EQ(dial->value, static_cast<float>(step)) << "the slider does not pull the dial";
    EXPECT_EQ(zoomSlider->value(), c.sliderForStep[static_cast<std::size_t>(step)]);
    EXPECT_EQ(gun().zoomLevel(), static_cast<int>(c.sliderForStep[static_cast<std::size_t>(step)]));
  }
  pointerAt(kDragStart - engine::Vec2(0.0f, 500.0f), false);

  // The drag left the slider at the top level, so going downwards makes each setValue after the
  // first a real change.
  for (int level = c.levels - 1; level >= 0; --level) {
    SCOPED_TRACE(level);
    zoomSlider->setValue(static_cast<float>(level));
    stepFrames(1);
    const float step = c.stepForSlider[static_cast<std::size_t>(level)];
    EXPECT_EQ(dial->value, step);
    EXPECT_NEAR(dial->ZoomHandler->transform().localEulerAngles().z, 15.0f * step, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DialOverRifleTest,
                         ::testing::Values(LevelsCase{3, {0, 0, 1, 1, 1, 2, 2}, {0, 3, 6}},
                                           LevelsCase{4, {0, 1, 1, 2, 2, 3, 3}, {0, 2, 4, 6}},
                                           LevelsCase{5, {0, 1, 1, 2, 3, 3, 4}, {0, 2, 3, 5, 6}}),
                         [](const ::testing::TestParamInfo<LevelsCase>& tested) {
                           return std::to_string(tested.param.levels) + "Levels";
                         });

TEST_F(ControlsTest, AOneLevelRifleKeepsTheDialAtZero) {
  weapons[0].scopeFieldsOfView = {10.0f};
  startMission();
  auto& dial = engine.createObject("ZoomDial", canvas).addComponent<CustomZoomSlider>();
  // With one level, levels - 1 is 0 and the slider's span is empty, so value x 6 / (levels - 1)
  // has no answer. The dial has to fall back from 4 to 0 instead.
  dial.value = 4.0f;
  zoomSlider->setValue(0.0f);
  stepFrames(1);
  pressKey("Q");  // the other rifle, then back: the slider's span changes twice
  pressKey("Q");
  EXPECT_EQ(dial.value, 0.0f);
  EXPECT_EQ(zoomSlider->maxValue(), 0.0f);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace game::controls::testing
