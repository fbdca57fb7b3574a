#include "game/menus/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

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

int clampedPercent(int percent) {
  return std::clamp(percent, game::menus::kMinSensitivityPercent,
                    game::menus::kMaxSensitivityPercent);
}

}  // namespace

namespace game::menus {

int storedSensitivityPercent(const engine::Prefs& prefs) {
  const int stored = prefs.getInt(keys::kMouseSensitivity);
  return stored == 0 ? kDefaultSensitivityPercent : clampedPercent(stored);
}

engine::LookSettings storedLookSettings(const engine::Prefs& prefs) {
  engine::LookSettings look;
  look.mouseSensitivity =
      kStandardAxisPerPixel * static_cast<float>(storedSensitivityPercent(prefs)) / 100.0f;
  look.invertY = prefs.getInt(keys::kInvertY) != 0;
  return look;
}

void applyStoredLookSettings(engine::Engine& engine) {
  engine.service<engine::Input>().setLookSettings(
      storedLookSettings(engine.service<engine::Prefs>()));
}

}  // namespace game::menus

void Settings::beforeFirstFrame() {
  // The look controls need no music, so they come first: a scene without "menumusic" ends
  // the opening at the lookup below.
  showStoredLook();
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

// The widgets show what is stored and the Input service gets it; nothing is stored again.
void Settings::showStoredLook() {
  const engine::Prefs& prefs = prefsOf(*this);
  showSensitivity(game::menus::storedSensitivityPercent(prefs));
  const bool inverted = prefs.getInt(keys::kInvertY) != 0;
  if (invertYOn && invertYOff) showFace(invertYOn, invertYOff, inverted);
  applyLook();
}

void Settings::showSensitivity(int percent) {
  if (sensitivitySlider) sensitivitySlider->setValueWithoutNotify(static_cast<float>(percent));
  if (sensitivityValue) sensitivityValue->text = std::to_string(percent) + "%";
}

void Settings::applyLook() {
  game::menus::applyStoredLookSettings(engine());
}

void Settings::SetMouseSensitivity(float percent) {
  const int whole =
      std::isnan(percent)
          ? game::menus::kDefaultSensitivityPercent
          : static_cast<int>(std::lround(std::clamp(
                percent, static_cast<float>(game::menus::kMinSensitivityPercent),
                static_cast<float>(game::menus::kMaxSensitivityPercent))));
  prefsOf(*this).setInt(keys::kMouseSensitivity, whole);
  showSensitivity(whole);
  applyLook();
}

void Settings::switchInvertY(bool inverted) {
  prefsOf(*this).setInt(keys::kInvertY, inverted ? 1 : 0);
  if (invertYOn && invertYOff) showFace(invertYOn, invertYOff, inverted);
  applyLook();
  game::menus::playButtonSound();
}

void Settings::InvertYOn() { switchInvertY(true); }
void Settings::InvertYOff() { switchInvertY(false); }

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
                                .add("SetMouseSensitivity", &Settings::SetMouseSensitivity)
                                .add("InvertYOn", &Settings::InvertYOn)
                                .add("InvertYOff", &Settings::InvertYOff)
                                .add("Close", &Settings::Close)
                                .table();
  return table;
}
