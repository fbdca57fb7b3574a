#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"

namespace engine {
namespace {

float peakOf(const AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundBankTest, EveryNamedSoundIsAudibleShortAndDoesNotClip) {
  const std::vector<std::string_view> expected{
      "bird_call",  "click",  "jingle_clear", "jingle_fail", "lion_roar",
      "menu_music", "reload", "shot",         "stag_call",   "tick"};
  EXPECT_EQ(soundNames(), expected);
  for (std::string_view name : expected) {
    SCOPED_TRACE(name);
    const AudioClip& clip = soundClip(name);
    EXPECT_EQ(clip.name(), name);
    EXPECT_GT(clip.length(), 0.0);
    EXPECT_LT(clip.length(), 5.0);
    EXPECT_GT(peakOf(clip), 0.1f);
    EXPECT_LE(peakOf(clip), 1.0f);
    EXPECT_EQ(sharedSoundClip(name).get(), &clip) << "built once, shared";
  }
}

TEST(SoundBankTest, MenuMusicStartsAndEndsInSilenceSoItLoopsWithoutAClick) {
  const auto& samples = soundClip("menu_music").samples();
  EXPECT_LT(std::abs(samples.front()), 0.01f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
}

TEST(SoundBankTest, AnUnknownNameIsAMissingSound) {
  try {
    soundClip("gunshot");
    FAIL() << "no throw";
  } catch (const EngineError& e) {
    EXPECT_STREQ(e.what(), "missing sound: gunshot");
  }
  EXPECT_THROW(sharedSoundClip(""), EngineError);
}

}  // namespace
}  // namespace engine
