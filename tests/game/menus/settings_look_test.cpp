// The settings overlay's look controls: mouse speed and inverted Y, stored in the preference
// store and handed to the Input service, where the input backend reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "game/menus/settings.h"
#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

using keys::kInvertY;
using keys::kMouseSensitivity;

// The fixture's overlay plus the look widgets the hunt's template has.
void buildSettingsWithLook(engine::GameObject& root) {
  menus_testing::buildSettings(root);
  engine::Engine& e = root.engine();
  auto& settings = root.requireComponent<Settings>();
  auto& slider = e.createObject("Sensitivity", &root).addComponent<engine::Slider>();
  slider.setRange(10.0f, 300.0f);
  slider.setWholeNumbers(true);
  slider.onValueChanged.push_back({engine::Ref<engine::Behaviour>(settings), "SetMouseSensitivity", {}});
  settings.sensitivitySlider = slider;
  settings.sensitivityValue = e.createObject("SensitivityValue", &root).addComponent<engine::Text>();
  settings.invertYOn = e.createObject("invertYOn", &root).addComponent<engine::Image>();
  settings.invertYOff = e.createObject("invertYOff", &root).addComponent<engine::Image>();
}

class SettingsLookTest : public menus_testing::OverlayScreensTest {
 protected:
  SettingsLookTest() { engine.templates().add("Menus/Settings", buildSettingsWithLook); }
  Settings& openSettings() { return open<Settings>("Settings"); }
  engine::Input& input() { return engine.service<engine::Input>(); }
};

struct StoredLook {
  std::optional<int> sensitivity;
  std::optional<int> invertY;
  int percent;  // what the slider shows
  bool inverted;
};

void PrintTo(const StoredLook& c, std::ostream* out) {
  *out << "MouseSensitivity " << (c.sensitivity ? std::to_string(*c.sensitivity) : "absent")
       << ", InvertY " << (c.invertY ? std::to_string(*c.invertY) : "absent");
}

class StoredLookTest : public SettingsLookTest, public ::testing::WithParamInterface<StoredLook> {
 protected:
  void store() {
    if (GetParam().sensitivity) prefs->setInt(keys::kMouseSensitivity, *GetParam().sensitivity);
    if (GetParam().invertY) prefs->setInt(keys::kInvertY, *GetParam().invertY);
  }
  void expectInputHasTheCase() {
    EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, GetParam().percent / 1000.0f);
    EXPECT_EQ(input().lookSettings().invertY, GetParam().inverted);
  }
};

TEST_P(StoredLookTest, StartUpAndOpeningHandTheStoredLookToInputAndStoreNothing) {
  store();
  game::menus::applyStoredLookSettings(engine);  // as the executable does at start-up
  expectInputHasTheCase();

  input().setLookSettings({});
  openMission();
  Settings& settings = openSettings();
  expectInputHasTheCase();
  EXPECT_FLOAT_EQ(settings.sensitivitySlider->value(), static_cast<float>(GetParam().percent));
  EXPECT_EQ(settings.sensitivityValue->text, std::to_string(GetParam().percent) + "%");
  EXPECT_EQ(settings.invertYOn->enabled(), GetParam().inverted);
  EXPECT_EQ(settings.invertYOff->enabled(), !GetParam().inverted);
  EXPECT_EQ(prefs->hasKey(keys::kMouseSensitivity), GetParam().sensitivity.has_value());
  EXPECT_EQ(prefs->hasKey(keys::kInvertY), GetParam().invertY.has_value());
  if (GetParam().sensitivity) {
    EXPECT_EQ(prefs->getInt(keys::kMouseSensitivity), *GetParam().sensitivity) << "not rewritten";
  }
  EXPECT_FALSE(buttonsound->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLookTest,
    ::testing::Values(StoredLook{std::nullopt, std::nullopt, 100, false},  // a fresh install
                      StoredLook{0, 0, 100, false},                       // 0 reads as default
                      StoredLook{250, 1, 250, true},
                      StoredLook{10, std::nullopt, 10, false},
                      StoredLook{5, 0, 10, false},     // below the range
                      StoredLook{-40, 0, 10, false},   // a damaged store
                      StoredLook{1000, 0, 300, false}, // above the range
                      StoredLook{std::nullopt, 7, 100, true}));

TEST_F(SettingsLookTest, TheSliderStoresAWholePercentInRangeAndAppliesItAtOnce) {
  openMission();
  Settings& settings = openSettings();
  struct Case {
    float given;
    int stored;
  };
  const Case cases[] = {{150.0f, 150}, {87.6f, 88}, {1000.0f, 300}, {2.0f, 10}, {NAN, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    press([&] { settings.call("SetMouseSensitivity", c.given); });
    EXPECT_EQ(prefs->getInt(keys::kMouseSensitivity), c.stored);
    EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, c.stored / 1000.0f);
    EXPECT_EQ(settings.sensitivityValue->text, std::to_string(c.stored) + "%");
    EXPECT_FLOAT_EQ(settings.sensitivitySlider->value(), static_cast<float>(c.stored));
  }
  // Dragging the slider reaches the same operation through its event list.
  settings.sensitivitySlider->setValue(200.0f);
  EXPECT_EQ(prefs->getInt(keys::kMouseSensitivity), 200);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SettingsLookTest, TheInvertSwitchStoresAppliesAndShowsItsFace) {
  openMission();
  Settings& settings = openSettings();
  press([&] { settings.call("InvertYOn"); });
  EXPECT_EQ(prefs->getInt(keys::kInvertY), 1);
  EXPECT_TRUE(input().lookSettings().invertY);
  EXPECT_TRUE(settings.invertYOn->enabled());
  EXPECT_FALSE(settings.invertYOff->enabled());
  EXPECT_TRUE(buttonsound->isPlaying());

  press([&] { settings.call("InvertYOff"); });
  EXPECT_EQ(prefs->getInt(keys::kInvertY), 0);
  EXPECT_FALSE(input().lookSettings().invertY);
  EXPECT_FALSE(settings.invertYOn->enabled());
  EXPECT_TRUE(settings.invertYOff->enabled());
  EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, 0.1f) << "the speed is left alone";
}

}  // namespace
