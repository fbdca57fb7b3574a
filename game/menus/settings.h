// Settings: the settings overlay, "Menus/Settings", opened from the main menu, the pause menu,
// the outcome screens and the older flows' menus. Two switches, each with an on and an off face
// of which exactly one is enabled:
//
//   music  the volume of the menu music (the audio source tagged "menumusic"), key "music"
//   sound  the master volume, key "Sound"
//
// and the player's comfort settings:
//
//   mouse speed         slider, percent of the standard speed         key "MouseSensitivity"
//   invert Y            switch, 1 inverted                            key "InvertY"
//   gamepad look speed  slider, percent of the standard stick speed   key "GamepadLookSpeed"
//   colour-blind safe   switch, aim outlines in blue / orange (1)     key "OutlinePalette"
//     outlines          instead of green / red (0)
//   text size           100 / 125 / 150 percent buttons               key "TextScale"
//
// They are stored and applied at once: look settings to the Input service (the input backend
// reads them there), the text size to the Screen (the UI painter reads it); the player's controls
// read the outline palette every frame. The executable applies the stored ones at start-up too
// (applyStoredSettings). A template without some of these widgets still works: those controls
// are then simply not shown.
//
// A switch takes effect and is stored at once (1 on, 0 off) and plays the button sound through
// the current game's overlay manager. Opening the overlay sets the time scale to 1 (so game time
// runs again under a pause menu, and keeps running after Close) and re-applies the stored
// switches that exist, which stores them again and plays the button sound. With neither key
// stored, the faces stay as the template shows them and nothing is stored. Without a
// "menumusic" object the opening ends with an error and the music switch fails before storing.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/state/scene_names.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace game::menus {

// Mouse speed is a percent of the standard speed. A key never written reads 0, and 0 would
// freeze the look, so 0 reads as the default; stored values outside the range are clamped into it.
inline constexpr int kDefaultSensitivityPercent = 100;
inline constexpr int kMinSensitivityPercent = 10;
inline constexpr int kMaxSensitivityPercent = 300;
inline constexpr float kStandardAxisPerPixel = 0.1f;  // what 100 percent gives

// The gamepad's look speed: percent of LookSettings' standard, read like the mouse speed.
inline constexpr int kDefaultGamepadPercent = 100;
inline constexpr int kMinGamepadPercent = 10;
inline constexpr int kMaxGamepadPercent = 300;

// Aim outline palettes: the target the scope is on, and every other outlined animal.
struct OutlineColours {
  engine::Vec4 target;
  engine::Vec4 other;
};
inline constexpr int kStandardPalette = 0;
inline constexpr int kColourSafePalette = 1;  // stays apart for red-green colour blindness
OutlineColours outlineColours(int palette);   // any other number: the standard one

inline constexpr std::array<int, 3> kTextScalePercents = {100, 125, 150};
inline constexpr int kDefaultTextScalePercent = 100;

int storedSensitivityPercent(const engine::Prefs& prefs);
int storedGamepadPercent(const engine::Prefs& prefs);
engine::LookSettings storedLookSettings(const engine::Prefs& prefs);
int storedOutlinePalette(const engine::Prefs& prefs);    // 0 or 1
int storedTextScalePercent(const engine::Prefs& prefs);  // one of kTextScalePercents
// Hands the stored settings to the engine: look settings to Input, text size to the Screen
// (when there is one), the graphics quality. For start-up, and after every change.
void applyStoredSettings(engine::Engine& engine);

}  // namespace game::menus

class Settings : public engine::Behaviour {
 public:
  static constexpr const char* kMusicTag = game::names::tags::kMenuMusic;

  engine::Ref<engine::AudioSource> bgmusic;  // found when the overlay opens
  engine::Ref<engine::Image> musicON;        // set on the template
  engine::Ref<engine::Image> musicOff;
  engine::Ref<engine::Image> soundON;
  engine::Ref<engine::Image> soundOff;
  // Look controls, optional on the template.
  engine::Ref<engine::Slider> sensitivitySlider;  // percent, bound to SetMouseSensitivity
  engine::Ref<engine::Text> sensitivityValue;     // shows the percent
  engine::Ref<engine::Image> invertYOn;
  engine::Ref<engine::Image> invertYOff;
  engine::Ref<engine::Slider> gamepadSpeedSlider;  // percent, bound to SetGamepadLookSpeed
  engine::Ref<engine::Text> gamepadSpeedValue;     // shows the percent
  engine::Ref<engine::Image> colourSafeOn;         // faces of the outline palette switch
  engine::Ref<engine::Image> colourSafeOff;
  // One face per text size, in the order of kTextScalePercents; the chosen one is enabled.
  std::vector<engine::Ref<engine::Image>> textScaleFaces;

  void beforeFirstFrame() override;

  // --- Operations (bound to the overlay's buttons) ---
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void SetMouseSensitivity(float percent);  // clamped and rounded to a whole percent
  void InvertYOn();
  void InvertYOff();
  void SetGamepadLookSpeed(float percent);  // clamped and rounded to a whole percent
  void ColourSafeOutlinesOn();
  void ColourSafeOutlinesOff();
  void SetTextScale(int percent);  // 100, 125 or 150; anything else is refused with a warning
  void Close();

  const engine::OperationTable& operations() const override;

 private:
  void findMusic();
  void applyStoredMusic();
  void applyStoredSound();
  void switchMusic(bool on);
  void switchSound(bool on);
  void showStoredLook();
  void showSensitivity(int percent);
  void showGamepadSpeed(int percent);
  void showTextScale(int percent);
  void switchInvertY(bool inverted);
  void switchColourSafe(bool safe);
  void applyLook();
};
