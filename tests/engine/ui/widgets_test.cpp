/*
 * Checks how the widgets clamp, round and announce their values. Values go in through setters or
 * through pointer positions stepped frame by frame, and a Target bound to onValueChanged writes
 * down what it was called with. The slider and toggle tests can therefore compare both the final
 * state and the exact sequence of notifications.
 */
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(UiTest, ImageFillAmountClampsToZeroOne) {
  Image& image = widget(canvas("Hud"), "Bar", {});
  // NaN has to become 0. It compares false with both bounds, so a plain two-sided clamp would let
  // it through.
  const struct {
    float given;
    float expected;
  } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    image.setFillAmount(c.given);
    EXPECT_EQ(image.fillAmount(), c.expected) << "given " << c.given;
  }
}

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    target = &engine.createObject("Logic").addComponent<Target>();
    slider = &widget<Slider>(canvas("Menu"), "Volume", {100, 0, 200, 40});
    slider->setRange(0.0f, 10.0f);
    // Bound after setRange, so nothing the set-up does can appear in the recorded calls.
    slider->onValueChanged.push_back({target, "Value", {}});
  }
  Target* target = nullptr;
  Slider* slider = nullptr;
};

TEST_F(SliderTest, ValueClampsToTheRangeAndNotifiesOnlyOnAChange) {
  // Each case changes the value left by the one before (4.5, 0, 10, 0), hence four notifications.
  const struct {
    float given;
    float expected;
  } cases[] = {{4.5f, 4.5f}, {-3.0f, 0.0f}, {12.0f, 10.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    slider->setValue(c.given);
    EXPECT_EQ(slider->value(), c.expected) << "given " << c.given;
  }
  EXPECT_EQ(target->calls,
            (Calls{"Value 4.500000", "Value 0.000000", "Value 10.000000", "Value 0.000000"}));

  // The value is already 0 from the NaN case, so setting 0 again is silent.
  target->calls.clear();
  slider->setValue(0.0f);
  slider->setValueWithoutNotify(3.0f);
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(slider->value(), 3.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndANarrowerRangeReclampsTheValue) {
  slider->setWholeNumbers(true);
  slider->setValue(6.6f);
  EXPECT_EQ(slider->value(), 7.0f);
  // Swapped to 2..8, the range still holds 7, so no call is recorded. The next range, 0..5, pulls
  // 7 down to 5 and notifies.
  slider->setRange(8.0f, 2.0f);  // given the wrong way round
  EXPECT_EQ(slider->minValue(), 2.0f);
  EXPECT_EQ(slider->maxValue(), 8.0f);
  slider->setRange(0.0f, 5.0f);
  EXPECT_EQ(slider->value(), 5.0f);
  EXPECT_EQ(target->calls, (Calls{"Value 7.000000", "Value 5.000000"}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheTrackUnlessNotInteractable) {
  // The track runs from x = 100 to 300: (150 - 100) / 200 = 0.25, and 0.25 of the range 0..10 is
  // 2.5.
  pointerDown({150, 20});  // a quarter of the way along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  pointerTo({1000, 20});  // dragged past the end
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  pointerUp({1000, 20});
  slider->interactable = false;
  tap({150, 20});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(UiTest, ToggleClickFlipsItNotifiesAndShowsTheCheckmark) {
  auto& target = engine.createObject("Logic").addComponent<Target>();
  GameObject& menu = canvas("Menu");
  Toggle& toggle = widget<Toggle>(menu, "Music", {0, 0, 100, 100});
  Image& mark = widget(toggle.gameObject(), "Check", {10, 10, 20, 20});
  toggle.checkmark = &mark;
  toggle.onValueChanged.push_back({&target, "Flag", {}});
  stepFrames(1);
  EXPECT_FALSE(mark.enabled()) << "an off toggle hides its checkmark from the first frame";
  tap({50, 50});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.enabled());
  tap({15, 15});  // on the checkmark: the toggle above it takes the click
  EXPECT_EQ(target.calls, (Calls{"Flag on", "Flag off"}));
}

TEST_F(UiTest, ScrollbarValueAndSizeClamp) {
  Scrollbar& bar = widget<Scrollbar>(canvas("Menu"), "Bar", {});
  bar.setValue(1.5f);
  bar.setSize(-1.0f);
  EXPECT_EQ(bar.value(), 1.0f);
  EXPECT_EQ(bar.size(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
