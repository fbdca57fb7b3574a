/*
 * Reads the player's stored options, turns them into valid engine values and runs the settings
 * panel that edits them. Prefs is the single source: a look or text size change is stored first,
 * then shown, then applied by reading the store again, so that order must hold. Music and sound
 * instead set their volume directly and then store the switch as 0 or 1. The free functions can
 * apply stored options without the panel being open.
 */
#include "game/menus/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "game/menus/graphics_settings.h"
#include "game/menus/menu_buttons.h"
#include "game/state/saved_keys.h"

namespace {

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

// Two images form one switch, and exactly one is enabled afterwards. Both references must be set;
// callers with optional faces check them first.
void showFace(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off,
              bool isOn) {
  on->setEnabled(isOn);
  off->setEnabled(!isOn);
}

// A speed in percent: 0 (never written) reads as the default, the rest is clamped into range.
struct PercentRange {
  // The value used when nothing usable is given. It is returned without clamping, so it should lie
  // between min and max.
  int standard;
  int min;
  int max;
};
constexpr PercentRange kMouseRange{game::menus::kDefaultSensitivityPercent,
                                   game::menus::kMinSensitivityPercent,
                                   game::menus::kMaxSensitivityPercent};
constexpr PercentRange kGamepadRange{game::menus::kDefaultGamepadPercent,
                                     game::menus::kMinGamepadPercent,
                                     game::menus::kMaxGamepadPercent};

int storedPercent(const engine::Prefs& prefs, std::string_view key, PercentRange range) {
  const int stored = prefs.getInt(key);
  // With a standard of 100 and a range of 25 to 400, a stored 0 gives 100, 10 gives 25 and 900
  // gives 400.
  return stored == 0 ? range.standard : std::clamp(stored, range.min, range.max);
}

// A slider's value as a whole percent in range; NaN reads as the default.
int wholePercent(float percent, PercentRange range) {
  // NaN has to be caught here: clamp would pass it through, and lround has no defined result for
  // it.
  if (std::isnan(percent)) return range.standard;
  // Clamping comes before rounding, so even an infinite input fits an int. Halves round away from
  // zero: 99.5 becomes 100.
  return static_cast<int>(std::lround(
      std::clamp(percent, static_cast<float>(range.min), static_cast<float>(range.max))));
}

bool offeredTextScale(int percent) {
  const auto& offered = game::menus::kTextScalePercents;
  return std::find(offered.begin(), offered.end(), percent) != offered.end();
}

}  // namespace

namespace game::menus {

OutlineColours outlineColours(int palette) {
  // Any number other than the colour-safe one gets the standard pair below.
  if (palette == kColourSafePalette) {
    return {{0.0f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.0f, 1.0f}};  // blue / orange
  }
  return {{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};  // green / red
}

int storedSensitivityPercent(const engine::Prefs& prefs) {
  return storedPercent(prefs, game::keys::kMouseSensitivity, kMouseRange);
}

int storedGamepadPercent(const engine::Prefs& prefs) {
  return storedPercent(prefs, game::keys::kGamepadLookSpeed, kGamepadRange);
}

// Builds the settings from a default object, so fields not set here keep the engine's defaults. A
// mouse percentage of 150 gives 1.5 times kStandardAxisPerPixel.
engine::LookSettings storedLookSettings(const engine::Prefs& prefs) {
  engine::LookSettings look;
  look.mouseSensitivity =
      kStandardAxisPerPixel * static_cast<float>(storedSensitivityPercent(prefs)) / 100.0f;
  look.invertY = prefs.getInt(game::keys::kInvertY) != 0;
  // Scales the engine's own default speed, so 100 percent leaves that speed unchanged.
  look.gamepadLookSpeed = engine::LookSettings{}.gamepadLookSpeed *
                          static_cast<float>(storedGamepadPercent(prefs)) / 100.0f;
  return look;
}

int storedOutlinePalette(const engine::Prefs& prefs) {
  // Unknown stored numbers fall back to the standard palette, so callers see one of two values.
  return prefs.getInt(game::keys::kOutlinePalette) == kColourSafePalette ? kColourSafePalette
                                                                         : kStandardPalette;
}

int storedTextScalePercent(const engine::Prefs& prefs) {
  const int stored = prefs.getInt(game::keys::kTextScale);
  // A size that is not offered becomes the default rather than the nearest offered one, unlike the
  // speeds, which are clamped.
  return offeredTextScale(stored) ? stored : kDefaultTextScalePercent;
}

// Pushes the whole stored set each time instead of a single change, so calling it again with the
// same store is harmless to the look and text values.
void applyStoredSettings(engine::Engine& engine) {
  const auto& prefs = engine.service<engine::Prefs>();
  engine.service<engine::Input>().setLookSettings(storedLookSettings(prefs));
  // The screen service is optional here: without one the text scale is skipped and the graphics
  // are still applied. A stored size of 125, if offered, becomes a scale of 1.25.
  if (auto* screen = engine.findService<engine::Screen>()) {
    screen->textScale = static_cast<float>(storedTextScalePercent(prefs)) / 100.0f;
  }
  applyStoredGraphics(engine);
}

}  // namespace game::menus

void Settings::beforeFirstFrame() {
  // The look controls need no music, so they come first: a scene without "menumusic" ends
  // the opening at the lookup below.
  showStoredLook();
  // Must run before applyStoredMusic, which uses bgmusic without a check.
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
  // With no stored choice the volume and the switch faces stay as the scene set them.
  if (!prefs.hasKey(game::keys::kMusic)) return;
  bgmusic->setVolume(static_cast<float>(prefs.getInt(game::keys::kMusic)));
  // A stored 1 leads to MusicOn and a stored 0 to MusicOff. Either way the switch also plays the
  // button sound, so opening the panel with a stored choice does too.
  if (bgmusic->volume() != 1.0f) {
    MusicOff();
  } else {
    MusicOn();
  }
}

void Settings::applyStoredSound() {
  engine::Prefs& prefs = prefsOf(*this);
  // Sound has its own key, so it can be restored even when music has none.
  if (!prefs.hasKey(game::keys::kSound)) return;
  auto& mixer = engine().service<engine::AudioMixer>();
  mixer.setMasterVolume(static_cast<float>(prefs.getInt(game::keys::kSound)));
  // Anything but full volume counts as off, so SoundOff then sets the volume to 0 and stores 0.
  if (mixer.masterVolume() != 1.0f) {
    SoundOff();
  } else {
    SoundOn();
  }
}

// The click comes last because it can end the handler; by then the volume, faces and stored value
// already agree.
void Settings::switchMusic(bool on) {
  bgmusic->setVolume(on ? 1.0f : 0.0f);
  showFace(musicON, musicOff, on);
  prefsOf(*this).setInt(game::keys::kMusic, on ? 1 : 0);
  game::menus::playButtonSound();
}

void Settings::switchSound(bool on) {
  // Acts on the mixer's master volume, whereas the music switch changes one source.
  engine().service<engine::AudioMixer>().setMasterVolume(on ? 1.0f : 0.0f);
  showFace(soundON, soundOff, on);
  prefsOf(*this).setInt(game::keys::kSound, on ? 1 : 0);
  game::menus::playButtonSound();
}

// The widgets show what is stored and the engine gets it; nothing is stored again.
void Settings::showStoredLook() {
  const engine::Prefs& prefs = prefsOf(*this);
  // The value is already clamped, so the slider and label show what the engine will use, even if
  // the stored number is out of range.
  showSensitivity(game::menus::storedSensitivityPercent(prefs));
  const bool inverted = prefs.getInt(game::keys::kInvertY) != 0;
  // These faces are optional as a pair: if either is absent, neither is touched.
  if (invertYOn && invertYOff) showFace(invertYOn, invertYOff, inverted);
  showGamepadSpeed(game::menus::storedGamepadPercent(prefs));
  const bool safe = game::menus::storedOutlinePalette(prefs) == game::menus::kColourSafePalette;
  if (colourSafeOn && colourSafeOff) showFace(colourSafeOn, colourSafeOff, safe);
  showTextScale(game::menus::storedTextScalePercent(prefs));
  // One call at the end applies all the values shown above.
  applyLook();
}

void Settings::showSensitivity(int percent) {
  // Setting the value silently keeps a handler bound to the slider from running and storing the
  // number again. The slider and label are each optional.
  if (sensitivitySlider) sensitivitySlider->setValueWithoutNotify(static_cast<float>(percent));
  if (sensitivityValue) sensitivityValue->text = std::to_string(percent) + "%";
}

void Settings::showGamepadSpeed(int percent) {
  if (gamepadSpeedSlider) gamepadSpeedSlider->setValueWithoutNotify(static_cast<float>(percent));
  if (gamepadSpeedValue) gamepadSpeedValue->text = std::to_string(percent) + "%";
}

void Settings::showTextScale(int percent) {
  const auto& offered = game::menus::kTextScalePercents;
  // Faces and offered sizes are matched by position, so the scene must list its faces in the order
  // of kTextScalePercents. The loop stops at the shorter list.
  for (std::size_t i = 0; i < textScaleFaces.size() && i < offered.size(); ++i) {
    // Turns the other faces off as well, so the previous choice does not stay lit.
    if (textScaleFaces[i]) textScaleFaces[i]->setEnabled(offered[i] == percent);
  }
}

void Settings::applyLook() { game::menus::applyStoredSettings(engine()); }

void Settings::SetMouseSensitivity(float percent) {
  const int whole = wholePercent(percent, kMouseRange);
  // Stored before applyLook, which reads the store and would otherwise apply the old speed. If the
  // range allows it, 87.6 is stored as 88 and shown as "88%".
  prefsOf(*this).setInt(game::keys::kMouseSensitivity, whole);
  showSensitivity(whole);
  applyLook();
}

void Settings::SetGamepadLookSpeed(float percent) {
  // Rounds and clamps with the gamepad's own range, which is separate from the mouse range.
  const int whole = wholePercent(percent, kGamepadRange);
  prefsOf(*this).setInt(game::keys::kGamepadLookSpeed, whole);
  showGamepadSpeed(whole);
  applyLook();
}

void Settings::switchColourSafe(bool safe) {
  // No applyLook follows, unlike the other look options: storedOutlinePalette reads the stored
  // number each time it is called.
  prefsOf(*this).setInt(game::keys::kOutlinePalette,
                        safe ? game::menus::kColourSafePalette : game::menus::kStandardPalette);
  if (colourSafeOn && colourSafeOff) showFace(colourSafeOn, colourSafeOff, safe);
  game::menus::playButtonSound();
}

void Settings::ColourSafeOutlinesOn() { switchColourSafe(true); }
void Settings::ColourSafeOutlinesOff() { switchColourSafe(false); }

// Only the offered sizes: a stray number must not replace the player's choice.
void Settings::SetTextScale(int percent) {
  // Checked before anything is written, so a refused size leaves the store, the faces and the
  // engine as they were, and no click is played.
  if (!offeredTextScale(percent)) {
    engine().log().warning("text size " + std::to_string(percent) + "% is not offered");
    return;
  }
  prefsOf(*this).setInt(game::keys::kTextScale, percent);
  showTextScale(percent);
  applyLook();
  game::menus::playButtonSound();
}

void Settings::switchInvertY(bool inverted) {
  // Written as 0 or 1, though readers treat any nonzero value as inverted.
  prefsOf(*this).setInt(game::keys::kInvertY, inverted ? 1 : 0);
  if (invertYOn && invertYOff) showFace(invertYOn, invertYOff, inverted);
  applyLook();
  game::menus::playButtonSound();
}

// Pairs like this one give each button an operation without arguments; the shared work is in the
// switch method.
void Settings::InvertYOn() { switchInvertY(true); }
void Settings::InvertYOff() { switchInvertY(false); }

void Settings::MusicOn() { switchMusic(true); }
void Settings::MusicOff() { switchMusic(false); }
void Settings::SoundOn() { switchSound(true); }
void Settings::SoundOff() { switchSound(false); }

// Nothing has to be saved on closing, because each change was stored when it was made.
void Settings::Close() { engine().destroy(gameObject()); }

const engine::OperationTable& Settings::operations() const {
  // Built once and shared by all panels. The two speed operations take a float and SetTextScale
  // takes an int, so a bound control must supply that argument.
  static const auto table = engine::Ops<Settings>()
                                .add("MusicOn", &Settings::MusicOn)
                                .add("MusicOff", &Settings::MusicOff)
                                .add("SoundOn", &Settings::SoundOn)
                                .add("SoundOff", &Settings::SoundOff)
                                .add("SetMouseSensitivity", &Settings::SetMouseSensitivity)
                                .add("InvertYOn", &Settings::InvertYOn)
                                .add("InvertYOff", &Settings::InvertYOff)
                                .add("SetGamepadLookSpeed", &Settings::SetGamepadLookSpeed)
                                .add("ColourSafeOutlinesOn", &Settings::ColourSafeOutlinesOn)
                                .add("ColourSafeOutlinesOff", &Settings::ColourSafeOutlinesOff)
                                .add("SetTextScale", &Settings::SetTextScale)
                                .add("Close", &Settings::Close)
                                .table();
  return table;
}
