// The settings overlay's look controls: mouse speed and inverted Y, stored in the preference
// store and handed to the Input service, where the input backend reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "engine/core/screen.h"
#include "game/menus/settings.h"
#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

using game::keys::kInvertY;
using game::keys::kMouseSensitivity;

// The fixture's overlay plus the look widgets the hunt's template has.
void buildSettingsWithLook(engine::GameObject& root) {
  // Runs first because it adds the Settings component that requireComponent fetches below.
  menus_testing::buildSettings(root);
  engine::Engine& e = root.engine();
  auto& settings = root.requireComponent<Settings>();
  auto& slider = e.createObject("Sensitivity", &root).addComponent<engine::Slider>();
  // The slider works in percent, 10 to 300, the same limits the stored value is held to.
  slider.setRange(10.0f, 300.0f);
  slider.setWholeNumbers(true);
  // Added after the range and the whole-number mode, so setting up the slider cannot trigger the
  // handler and write to the store.
  slider.onValueChanged.push_back(
      {engine::Ref<engine::Behaviour>(settings), "SetMouseSensitivity", {}});
  settings.sensitivitySlider = slider;
  settings.sensitivityValue =
      e.createObject("SensitivityValue", &root).addComponent<engine::Text>();
  // The faces are given no starting state here, so what the tests see comes from Settings.
  settings.invertYOn = e.createObject("invertYOn", &root).addComponent<engine::Image>();
  settings.invertYOff = e.createObject("invertYOff", &root).addComponent<engine::Image>();
  auto& gamepad = e.createObject("GamepadSpeed", &root).addComponent<engine::Slider>();
  gamepad.setRange(10.0f, 300.0f);
  gamepad.setWholeNumbers(true);
  gamepad.onValueChanged.push_back(
      {engine::Ref<engine::Behaviour>(settings), "SetGamepadLookSpeed", {}});
  settings.gamepadSpeedSlider = gamepad;
  settings.gamepadSpeedValue =
      e.createObject("GamepadSpeedValue", &root).addComponent<engine::Text>();
  settings.colourSafeOn = e.createObject("colourSafeOn", &root).addComponent<engine::Image>();
  settings.colourSafeOff = e.createObject("colourSafeOff", &root).addComponent<engine::Image>();
  // The order matters: textScaleShown pairs a face with kTextScalePercents by index.
  for (const char* name : {"TextScale100", "TextScale125", "TextScale150"}) {
    settings.textScaleFaces.emplace_back(e.createObject(name, &root).addComponent<engine::Image>());
  }
}

class SettingsLookTest : public menus_testing::OverlayScreensTest {
 protected:
  SettingsLookTest() {
    // Runs after the base constructor and takes the place of the plain overlay registered there
    // under the same name.
    engine.templates().add("Menus/Settings", buildSettingsWithLook);
    // Text size is kept in the Screen service, which the base fixture does not provide.
    if (!engine.findService<engine::Screen>()) engine.provide(std::make_unique<engine::Screen>());
  }
  // Needs openMission first, since the overlay manager and the button sound are part of that
  // scene.
  Settings& openSettings() { return open<Settings>("Settings"); }
  engine::Input& input() { return engine.service<engine::Input>(); }
  float textScale() { return engine.service<engine::Screen>().textScale; }
  // Which text-size face is shown: the percent, or 0 for none or several.
  static int textScaleShown(const Settings& settings) {
    int shown = 0;
    for (std::size_t i = 0; i < settings.textScaleFaces.size(); ++i) {
      if (!settings.textScaleFaces[i]->enabled()) continue;
      // A second visible face means the choice is ambiguous, and the 0 makes a comparison with any
      // offered size fail.
      if (shown != 0) return 0;
      shown = game::menus::kTextScalePercents[i];
    }
    return shown;
  }
};

struct StoredLook {
  // An empty optional means the key is absent, which the tests keep apart from a stored 0.
  std::optional<int> sensitivity;
  std::optional<int> invertY;
  int percent;  // what the slider shows
  bool inverted;
};

// gtest finds this by argument-dependent lookup and uses it to name the failing case, so it must
// stay in the same namespace as the struct.
void PrintTo(const StoredLook& c, std::ostream* out) {
  *out << "MouseSensitivity " << (c.sensitivity ? std::to_string(*c.sensitivity) : "absent")
       << ", InvertY " << (c.invertY ? std::to_string(*c.invertY) : "absent");
}

class StoredLookTest : public SettingsLookTest, public ::testing::WithParamInterface<StoredLook> {
 protected:
  void store() {
    // Keys the case leaves out are not written, so the hasKey checks can show that reading did not
    // create them.
    if (GetParam().sensitivity)
      prefs->setInt(game::keys::kMouseSensitivity, *GetParam().sensitivity);
    if (GetParam().invertY) prefs->setInt(game::keys::kInvertY, *GetParam().invertY);
  }
  void expectInputHasTheCase() {
    // Input takes a thousandth of the percent: 100 becomes 0.1 and 250 becomes 0.25.
    EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, GetParam().percent / 1000.0f);
    EXPECT_EQ(input().lookSettings().invertY, GetParam().inverted);
  }
};

// Covers two separate routes to Input: the start-up call, which needs no scene, and opening the
// overlay. Both must correct a bad value for use without touching the store.
TEST_P(StoredLookTest, StartUpAndOpeningHandTheStoredLookToInputAndStoreNothing) {
  store();
  game::menus::applyStoredSettings(engine);  // as the executable does at start-up
  expectInputHasTheCase();

  // Wipes what start-up applied, so the second check passes only if opening the overlay applies it
  // again.
  input().setLookSettings({});
  openMission();
  Settings& settings = openSettings();
  expectInputHasTheCase();
  EXPECT_FLOAT_EQ(settings.sensitivitySlider->value(), static_cast<float>(GetParam().percent));
  EXPECT_EQ(settings.sensitivityValue->text, std::to_string(GetParam().percent) + "%");
  EXPECT_EQ(settings.invertYOn->enabled(), GetParam().inverted);
  EXPECT_EQ(settings.invertYOff->enabled(), !GetParam().inverted);
  EXPECT_EQ(prefs->hasKey(game::keys::kMouseSensitivity), GetParam().sensitivity.has_value());
  EXPECT_EQ(prefs->hasKey(game::keys::kInvertY), GetParam().invertY.has_value());
  if (GetParam().sensitivity) {
    // A stored 5 is shown and used as 10 but has to remain 5 in the store.
    EXPECT_EQ(prefs->getInt(game::keys::kMouseSensitivity), *GetParam().sensitivity)
        << "not rewritten";
  }
  // Placing the slider while opening is not a press and must make no sound.
  EXPECT_FALSE(buttonsound->isPlaying());
}

// Zero is told apart before the limits apply: 0 gives the default 100, while 5 and -40 are raised
// to 10 and 1000 is lowered to 300. For InvertY even 7 counts as on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLookTest,
    ::testing::Values(StoredLook{std::nullopt, std::nullopt, 100, false},  // a fresh install
                      StoredLook{0, 0, 100, false},                        // 0 reads as default
                      StoredLook{250, 1, 250, true}, StoredLook{10, std::nullopt, 10, false},
                      StoredLook{5, 0, 10, false},      // below the range
                      StoredLook{-40, 0, 10, false},    // a damaged store
                      StoredLook{1000, 0, 300, false},  // above the range
                      StoredLook{std::nullopt, 7, 100, true}));

TEST_F(SettingsLookTest, TheSliderStoresAWholePercentInRangeAndAppliesItAtOnce) {
  openMission();
  Settings& settings = openSettings();
  struct Case {
    float given;
    int stored;
  };
  // 87.6 rounds to 88 rather than being cut to 87. NaN needs its own handling because it compares
  // false with both limits and has no int value; it falls back to 100.
  const Case cases[] = {{150.0f, 150}, {87.6f, 88}, {1000.0f, 300}, {2.0f, 10}, {NAN, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    press([&] { settings.call("SetMouseSensitivity", c.given); });
    EXPECT_EQ(prefs->getInt(game::keys::kMouseSensitivity), c.stored);
    EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, c.stored / 1000.0f);
    EXPECT_EQ(settings.sensitivityValue->text, std::to_string(c.stored) + "%");
    // The slider moves to the corrected value as well, so after 1000 it stands at 300.
    EXPECT_FLOAT_EQ(settings.sensitivitySlider->value(), static_cast<float>(c.stored));
  }
  // Dragging the slider reaches the same operation through its event list.
  settings.sensitivitySlider->setValue(200.0f);
  // No press is involved here; setValue alone must run the bound operation and store 200.
  EXPECT_EQ(prefs->getInt(game::keys::kMouseSensitivity), 200);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SettingsLookTest, TheInvertSwitchStoresAppliesAndShowsItsFace) {
  openMission();
  Settings& settings = openSettings();
  press([&] { settings.call("InvertYOn"); });
  EXPECT_EQ(prefs->getInt(game::keys::kInvertY), 1);
  EXPECT_TRUE(input().lookSettings().invertY);
  EXPECT_TRUE(settings.invertYOn->enabled());
  EXPECT_FALSE(settings.invertYOff->enabled());
  // Checked after the first press only. The tone lasts a second and no frame runs in between, so
  // it would still be playing after the next one.
  EXPECT_TRUE(buttonsound->isPlaying());

  press([&] { settings.call("InvertYOff"); });
  EXPECT_EQ(prefs->getInt(game::keys::kInvertY), 0);
  EXPECT_FALSE(input().lookSettings().invertY);
  EXPECT_FALSE(settings.invertYOn->enabled());
  EXPECT_TRUE(settings.invertYOff->enabled());
  // 0.1 is the default 100%; rebuilding the look settings for the switch must not lose it.
  EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, 0.1f) << "the speed is left alone";
}

// The gamepad speed, outline palette and text size as stored: read, shown and applied, never
// rewritten.
struct StoredComfort {
  std::optional<int> gamepad;
  std::optional<int> palette;
  std::optional<int> textScale;
  // Also the speed handed to Input, as a hundredth: 250 becomes 2.5, unlike the mouse, whose
  // percent is divided by 1000.
  int gamepadPercent;  // what the slider shows
  bool colourSafe;
  // The size in effect, both as the visible face and as the scale on Screen, where 125 becomes
  // 1.25.
  int textPercent;
};

void PrintTo(const StoredComfort& c, std::ostream* out) {
  auto shown = [](const std::optional<int>& v) { return v ? std::to_string(*v) : "absent"; };
  *out << "GamepadLookSpeed " << shown(c.gamepad) << ", OutlinePalette " << shown(c.palette)
       << ", TextScale " << shown(c.textScale);
}

class StoredComfortTest : public SettingsLookTest,
                          public ::testing::WithParamInterface<StoredComfort> {};

TEST_P(StoredComfortTest, StartUpAndOpeningApplyWhatIsStored) {
  const StoredComfort& c = GetParam();
  if (c.gamepad) prefs->setInt(game::keys::kGamepadLookSpeed, *c.gamepad);
  if (c.palette) prefs->setInt(game::keys::kOutlinePalette, *c.palette);
  if (c.textScale) prefs->setInt(game::keys::kTextScale, *c.textScale);
  game::menus::applyStoredSettings(engine);  // the executable's start-up call
  EXPECT_FLOAT_EQ(input().lookSettings().gamepadLookSpeed, c.gamepadPercent / 100.0f);
  EXPECT_FLOAT_EQ(textScale(), c.textPercent / 100.0f);
  // The palette is read straight from the store, so there is no service value to compare.
  EXPECT_EQ(game::menus::storedOutlinePalette(*prefs), c.colourSafe ? 1 : 0);

  input().setLookSettings({});
  // Resets the scale along with the look settings, so the checks below depend on the overlay
  // alone.
  engine.service<engine::Screen>().textScale = 1.0f;
  openMission();
  Settings& settings = openSettings();
  EXPECT_FLOAT_EQ(input().lookSettings().gamepadLookSpeed, c.gamepadPercent / 100.0f);
  EXPECT_FLOAT_EQ(textScale(), c.textPercent / 100.0f);
  EXPECT_FLOAT_EQ(settings.gamepadSpeedSlider->value(), static_cast<float>(c.gamepadPercent));
  EXPECT_EQ(settings.gamepadSpeedValue->text, std::to_string(c.gamepadPercent) + "%");
  EXPECT_EQ(settings.colourSafeOn->enabled(), c.colourSafe);
  EXPECT_EQ(settings.colourSafeOff->enabled(), !c.colourSafe);
  // Also fails if two faces are shown at once, since the helper then returns 0.
  EXPECT_EQ(textScaleShown(settings), c.textPercent);
  EXPECT_EQ(prefs->hasKey(game::keys::kGamepadLookSpeed), c.gamepad.has_value());
  EXPECT_EQ(prefs->hasKey(game::keys::kOutlinePalette), c.palette.has_value());
  EXPECT_EQ(prefs->hasKey(game::keys::kTextScale), c.textScale.has_value());
  if (c.textScale) {
    // Opening with a stored 130 shows 100 but leaves the 130 in place.
    EXPECT_EQ(prefs->getInt(game::keys::kTextScale), *c.textScale) << "not rewritten";
  }
  EXPECT_FALSE(buttonsound->isPlaying());
}

// The three values are corrected in different ways. The speed is limited to 10 to 300, with 0 read
// as 100. The palette is on for 1 only, so 7 and -1 are off, unlike InvertY. A text size that is
// not offered is neither limited nor moved to its neighbour: 130 and 200 both give 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredComfortTest,
    ::testing::Values(StoredComfort{std::nullopt, std::nullopt, std::nullopt, 100, false, 100},
                      StoredComfort{0, 0, 0, 100, false, 100},  // never written reads default
                      StoredComfort{250, 1, 125, 250, true, 125},
                      StoredComfort{5, 7, 150, 10, false, 150},       // out of range / unknown
                      StoredComfort{1000, -1, 130, 300, false, 100},  // a damaged store
                      StoredComfort{std::nullopt, 1, 200, 100, true, 100}));

TEST_F(SettingsLookTest, TheNewControlsStoreTheirIntAndApplyAtOnce) {
  openMission();
  Settings& settings = openSettings();
  struct Speed {
    float given;
    int stored;
  };
  // 0 gives 10 here although a stored 0 reads as 100: a value from the slider is limited first, so
  // 0 is never what gets stored. 49.5 rounds up to 50.
  for (const Speed& c : {Speed{150.0f, 150}, Speed{49.5f, 50}, Speed{0.0f, 10}, Speed{NAN, 100}}) {
    SCOPED_TRACE(c.given);
    press([&] { settings.call("SetGamepadLookSpeed", c.given); });
    EXPECT_EQ(prefs->getInt(game::keys::kGamepadLookSpeed), c.stored);
    EXPECT_FLOAT_EQ(input().lookSettings().gamepadLookSpeed, c.stored / 100.0f);
    EXPECT_EQ(settings.gamepadSpeedValue->text, std::to_string(c.stored) + "%");
  }
  // Both speeds travel in one look settings value, so storing one must carry the other along.
  EXPECT_FLOAT_EQ(input().lookSettings().mouseSensitivity, 0.1f) << "the mouse is left alone";

  press([&] { settings.call("ColourSafeOutlinesOn"); });
  EXPECT_EQ(prefs->getInt(game::keys::kOutlinePalette), 1);
  EXPECT_TRUE(settings.colourSafeOn->enabled());
  EXPECT_FALSE(settings.colourSafeOff->enabled());
  EXPECT_TRUE(buttonsound->isPlaying());
  press([&] { settings.call("ColourSafeOutlinesOff"); });
  EXPECT_EQ(prefs->getInt(game::keys::kOutlinePalette), 0);
  EXPECT_FALSE(settings.colourSafeOn->enabled());

  // Ends with 100 and starts away from it, so each step is a real change from the size before.
  for (const int percent : {150, 125, 100}) {
    SCOPED_TRACE(percent);
    press([&] { settings.call("SetTextScale", percent); });
    EXPECT_EQ(prefs->getInt(game::keys::kTextScale), percent);
    EXPECT_FLOAT_EQ(textScale(), percent / 100.0f);
    EXPECT_EQ(textScaleShown(settings), percent);
  }
  // Sets a size other than the default first; otherwise keeping the choice and falling back to 100
  // would look the same.
  press([&] { settings.call("SetTextScale", 150); });
  press([&] { settings.call("SetTextScale", 300); });  // not offered: the choice stays
  EXPECT_EQ(prefs->getInt(game::keys::kTextScale), 150);
  EXPECT_FLOAT_EQ(textScale(), 1.5f);
  EXPECT_EQ(textScaleShown(settings), 150);
  // The refusal is a warning, not an error, which is why the error count below can still be 0.
  EXPECT_TRUE(engine.log().contains("300% is not offered", engine::LogKind::Warning));
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
