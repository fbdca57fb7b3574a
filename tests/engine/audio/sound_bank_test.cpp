/*
 * Loads the real sound folder into a SoundBank and checks the properties the game relies on: the
 * expected names exist, levels and lengths stay in range, and the menu music can loop. It then
 * provides a bank to an Engine and checks that the lookup helpers hand out the bank's own clips
 * and throw for unknown names.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/error.h"

// The shipped sounds, read from content/sounds as the game reads them.
namespace engine {
namespace {

const std::filesystem::path kSounds =
    std::filesystem::path(WILDSCOPE_SOURCE_CONTENT_DIR) / "sounds";

// Largest absolute sample; a clip without samples gives 0 and so fails the audibility check.
float peakOf(const AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundBankTest, EveryShippedSoundIsAudibleShortAndDoesNotClip) {
  const SoundBank bank(kSounds, 48000);
  EXPECT_GE(bank.size(), 10u);
  for (std::string_view name : {"bird_call", "click", "jingle_clear", "jingle_fail", "lion_roar",
                                "menu_music", "reload", "shot", "stag_call", "tick"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(bank.has(name));
    const AudioClip& clip = *bank.get(name);
    EXPECT_EQ(clip.name(), name);
    EXPECT_EQ(clip.sampleRate(), 48000);
    EXPECT_GT(clip.length(), 0.0);
    EXPECT_LT(clip.length(), 5.0);
    EXPECT_GT(peakOf(clip), 0.1f);
    EXPECT_LE(peakOf(clip), 1.0f);
  }
}

TEST(SoundBankTest, MenuMusicStartsAndEndsInSilenceSoItLoopsWithoutAClick) {
  const SoundBank bank(kSounds);
  const auto& samples = bank.get("menu_music")->samples();
  // A loop jumps from the last sample to the first, so these two limits keep that step below 0.02.
  EXPECT_LT(std::abs(samples.front()), 0.01f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
}

TEST(SoundBankTest, CodeAsksTheEnginesBankByNameAndAnUnknownNameIsAMissingSound) {
  Engine engine;
  EXPECT_THROW(sharedSoundClip(engine, "shot"), EngineError) << "no bank provided";
  const SoundBank& bank = engine.provide(std::make_unique<SoundBank>(kSounds));
  EXPECT_EQ(sharedSoundClip(engine, "shot"), bank.get("shot")) << "read once, shared";
  EXPECT_EQ(&soundClip(engine, "shot"), bank.get("shot").get());
  // Caught by hand, because the exact message is compared too.
  try {
    sharedSoundClip(engine, "gunshot");
    FAIL() << "no throw";
  } catch (const EngineError& e) {
    EXPECT_STREQ(e.what(), "missing sound: gunshot");
  }
}

}  // namespace
}  // namespace engine
