#include "game/menus/settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_buttons.h"
#include "game/state/saved_keys.h"

namespace {

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

void showFace(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off,
              bool isOn) {
  on->setEnabled(isOn);
  off->setEnabled(!isOn);
}

}  // namespace

void Settings::beforeFirstFrame() {
  findMusic();
  engine().setTimeScale(1.0);
  applyStoredMusic();
  applyStoredSound();
}

void Settings::findMusic() {
  engine::GameObject* music = engine().findWithTag(kMusicTag);
  if (!music) engine::missing("object with tag", kMusicTag);
  bgmusic = music->requireComponent<engine::AudioSource>();
}

// The stored int is the volume itself; the switch then shows (and stores again) what it gave.
void Settings::applyStoredMusic() {
  engine::Prefs& prefs = prefsOf(*this);
  if (!prefs.hasKey(keys::kMusic)) return;
  bgmusic->setVolume(static_cast<float>(prefs.getInt(keys::kMusic)));
  if (bgmusic->volume() != 1.0f) {
    MusicOff();
  } else {
    MusicOn();
  }
}

void Settings::applyStoredSound() {
  engine::Prefs& prefs = prefsOf(*this);
  if (!prefs.hasKey(keys::kSound)) return;
  auto& mixer = engine().service<engine::AudioMixer>();
  mixer.setMasterVolume(static_cast<float>(prefs.getInt(keys::kSound)));
  if (mixer.masterVolume() != 1.0f) {
    SoundOff();
  } else {
    SoundOn();
  }
}

void Settings::switchMusic(bool on) {
  bgmusic->setVolume(on ? 1.0f : 0.0f);
  showFace(musicON, musicOff, on);
  prefsOf(*this).setInt(keys::kMusic, on ? 1 : 0);
  game::menus::playButtonSound();
}

void Settings::switchSound(bool on) {
  engine().service<engine::AudioMixer>().setMasterVolume(on ? 1.0f : 0.0f);
  showFace(soundON, soundOff, on);
  prefsOf(*this).setInt(keys::kSound, on ? 1 : 0);
  game::menus::playButtonSound();
}

void Settings::MusicOn() { switchMusic(true); }
void Settings::MusicOff() { switchMusic(false); }
void Settings::SoundOn() { switchSound(true); }
void Settings::SoundOff() { switchSound(false); }

void Settings::Close() { engine().destroy(gameObject()); }

const engine::OperationTable& Settings::operations() const {
  static const auto table = engine::Ops<Settings>()
                                .add("MusicOn", &Settings::MusicOn)
                                .add("MusicOff", &Settings::MusicOff)
                                .add("SoundOn", &Settings::SoundOn)
                                .add("SoundOff", &Settings::SoundOff)
                                .add("Close", &Settings::Close)
                                .table();
  return table;
}
