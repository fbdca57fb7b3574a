// Settings: the settings overlay, "Menus/Settings", opened from the main menu, the pause menu,
// the outcome screens and the older flows' menus. Two switches, each with an on and an off face
// of which exactly one is enabled:
//
//   music  the volume of the menu music (the audio source tagged "menumusic"), key "music"
//   sound  the master volume, key "Sound"
//
// and the look controls: a mouse sensitivity slider (percent of the standard speed, key
// "MouseSensitivity") and an inverted-Y switch (key "InvertY", 1 inverted). They go to the
// Input service at once (the input backend reads them from there) and are stored at once;
// the executable applies the stored ones at start-up too (applyStoredLookSettings). A template
// without the look widgets still works: those controls are then simply not shown.
//
// A switch takes effect and is stored at once (1 on, 0 off) and plays the button sound through
// the current game's overlay manager. Opening the overlay sets the time scale to 1 (so game time
// runs again under a pause menu, and keeps running after Close) and re-applies the stored
// switches that exist, which stores them again and plays the button sound. With neither key
// stored, the faces stay as the template shows them and nothing is stored. Without a
// "menumusic" object the opening ends with an error and the music switch fails before storing.
#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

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

int storedSensitivityPercent(const engine::Prefs& prefs);
engine::LookSettings storedLookSettings(const engine::Prefs& prefs);
// Hands the stored look settings to the Input service; for start-up.
void applyStoredLookSettings(engine::Engine& engine);

}  // namespace game::menus

class Settings : public engine::Behaviour {
 public:
  static constexpr const char* kMusicTag = "menumusic";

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

  void beforeFirstFrame() override;

  // --- Operations (bound to the overlay's buttons) ---
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void SetMouseSensitivity(float percent);  // clamped and rounded to a whole percent
  void InvertYOn();
  void InvertYOff();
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
  void switchInvertY(bool inverted);
  void applyLook();
};
