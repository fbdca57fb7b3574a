// Settings: the settings overlay, "Menus/Settings", opened from the main menu, the pause menu,
// the outcome screens and the older flows' menus. Two switches, each with an on and an off face
// of which exactly one is enabled:
//
//   music  the volume of the menu music (the audio source tagged "menumusic"), key "music"
//   sound  the master volume, key "Sound"
//
// A switch takes effect and is stored at once (1 on, 0 off) and plays the button sound through
// the current game's overlay manager. Opening the overlay sets the time scale to 1 (so game time
// runs again under a pause menu, and keeps running after Close) and re-applies the stored
// switches that exist, which stores them again and plays the button sound. With neither key
// stored, the faces stay as the template shows them and nothing is stored. Without a
// "menumusic" object the opening ends with an error and the music switch fails before storing.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

class Settings : public engine::Behaviour {
 public:
  static constexpr const char* kMusicTag = "menumusic";

  engine::Ref<engine::AudioSource> bgmusic;  // found when the overlay opens
  engine::Ref<engine::Image> musicON;        // set on the template
  engine::Ref<engine::Image> musicOff;
  engine::Ref<engine::Image> soundON;
  engine::Ref<engine::Image> soundOff;

  void beforeFirstFrame() override;

  // --- Operations (bound to the overlay's buttons) ---
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void Close();

  const engine::OperationTable& operations() const override;

 private:
  void findMusic();
  void applyStoredMusic();
  void applyStoredSound();
  void switchMusic(bool on);
  void switchSound(bool on);
};
