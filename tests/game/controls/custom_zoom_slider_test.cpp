#include "game/controls/custom_zoom_slider.h"

#include "controls_fixture.h"

namespace controls::testing {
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
  EXPECT_EQ(dial->lastValue, dial->value - c.start);
  EXPECT_NEAR(dial->ZoomHandler->transform().localEulerAngles().z, 15.0f * dial->value, 1e-3f);
  if (dial->value != c.start) {
    EXPECT_EQ(zoomSlider->value(), dial->value);
  }
}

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

}  // namespace
}  // namespace controls::testing
