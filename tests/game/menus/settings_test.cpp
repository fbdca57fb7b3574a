/*
 * Opens the settings overlay during a mission and compares three things: the stored preferences,
 * the live audio levels and the ON/OFF faces of the two switches. SettingsTest holds the single
 * scenarios, while StoredSwitchesTest repeats one opening for a table of stored values.
 * Preferences have to be written before openSettings(), because the opening is what applies them.
 */
#include "game/menus/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

class SettingsTest : public menus_testing::OverlayScreensTest {
 protected:
  Settings& openSettings() { return open<Settings>("Settings"); }
};

TEST_F(SettingsTest, AFreshInstallStoresNothingAndOnlyResumesTime) {
  openMission();
  // The clock is stopped first, so the 1.0 expected below can only come from the opening.
  engine.setTimeScale(0.0);
  Settings& settings = openSettings();
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(settings.bgmusic.get(), bgmusic);
  EXPECT_FALSE(prefs->hasKey(game::keys::kMusic));
  EXPECT_FALSE(prefs->hasKey(game::keys::kSound));
  EXPECT_FALSE(buttonsound->isPlaying());
  EXPECT_TRUE(settings.musicON->enabled());  // as the template shows them
  EXPECT_FALSE(settings.musicOff->enabled());
}

// One row of the table: the stored values, where nullopt leaves the key unwritten, and the two
// volumes expected after the opening.
struct Stored {
  std::optional<int> music;
  std::optional<int> sound;
  float musicVolume;
  float masterVolume;
};

// GoogleTest finds this overload by argument-dependent lookup and prints it for a failing case; -1
// stands for a key that was not stored.
void PrintTo(const Stored& c, std::ostream* out) {
  *out << "music " << c.music.value_or(-1) << ", Sound " << c.sound.value_or(-1);
}

class StoredSwitchesTest : public SettingsTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredSwitchesTest, OpeningAppliesWhatIsStoredAndShowsItsFace) {
  if (GetParam().music) prefs->setInt(game::keys::kMusic, *GetParam().music);
  if (GetParam().sound) prefs->setInt(game::keys::kSound, *GetParam().sound);
  openMission();
  Settings& settings = openSettings();

  EXPECT_FLOAT_EQ(bgmusic->volume(), GetParam().musicVolume);
  EXPECT_FLOAT_EQ(mixer->masterVolume(), GetParam().masterVolume);
  EXPECT_EQ(settings.musicON->enabled(), GetParam().musicVolume == 1.0f);
  EXPECT_EQ(settings.musicOff->enabled(), GetParam().musicVolume != 1.0f);
  EXPECT_EQ(settings.soundON->enabled(), GetParam().masterVolume == 1.0f);
  EXPECT_EQ(settings.soundOff->enabled(), GetParam().masterVolume != 1.0f);
  // Each row stores at least one key and expects the sound, whereas the fresh install above stores
  // none and expects silence.
  EXPECT_TRUE(buttonsound->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitchesTest,
                         ::testing::Values(Stored{0, std::nullopt, 0.0f, 1.0f},
                                           Stored{std::nullopt, 0, 1.0f, 0.0f},
                                           Stored{1, 1, 1.0f, 1.0f},
                                           Stored{5, 0, 1.0f, 0.0f}));  // a volume stays in 0..1

TEST_F(SettingsTest, SwitchesApplyAndStoreAtOnceWithTheButtonSound) {
  openMission();
  Settings& settings = openSettings();
  press([&] { settings.call("MusicOff"); });
  EXPECT_FLOAT_EQ(bgmusic->volume(), 0.0f);
  EXPECT_EQ(prefs->getInt(game::keys::kMusic), 0);
  EXPECT_FALSE(settings.musicON->enabled());
  EXPECT_TRUE(settings.musicOff->enabled());
  EXPECT_TRUE(buttonsound->isPlaying());

  press([&] { settings.call("SoundOff"); });
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.0f);
  EXPECT_EQ(prefs->getInt(game::keys::kSound), 0);
  press([&] { settings.call("SoundOn"); });
  press([&] { settings.call("MusicOn"); });
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(bgmusic->volume(), 1.0f);
  EXPECT_EQ(prefs->getInt(game::keys::kSound), 1);
  EXPECT_EQ(prefs->getInt(game::keys::kMusic), 1);

  press([&] { settings.call("Close"); });
  stepFrames(1);
  EXPECT_EQ(engine.findObjectOfType<Settings>(), nullptr);
}

TEST_F(SettingsTest, WithoutMenuMusicOnlyTheSoundSwitchWorks) {
  withMusic = false;
  // A stored 0 would mute the mixer if the opening got as far as applying it; the master volume
  // still being 1.0 shows that it did not.
  prefs->setInt(game::keys::kSound, 0);
  openMission();
  engine.setTimeScale(0.0);
  Settings& settings = openSettings();
  EXPECT_EQ(errors(), 1u);                    // the opening stopped at the lookup
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);  // before the time scale
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 1.0f);

  press([&] { settings.call("MusicOn"); });
  EXPECT_FALSE(prefs->hasKey(game::keys::kMusic));  // failed before storing
  // The key already held 0, so it is the master volume falling from 1.0 to 0.0 that proves this
  // handler worked.
  press([&] { settings.call("SoundOff"); });
  EXPECT_EQ(prefs->getInt(game::keys::kSound), 0);
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.0f);
}

}  // namespace
