/*
 * Checks the sounds made in code: their length, loudness, faded ends and repeatability, and how
 * bad arguments are handled.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine {
namespace {

TEST(AudioClipTest, GeneratorsGiveTheAskedLengthWithinTheAmplitudeAndSilentEnds) {
  struct Case {
    const char* name;
    // Stored as a function so that each clip is made inside its own trace, and a failure there
    // names the generator.
    std::function<std::shared_ptr<const AudioClip>()> make;
  };
  const Case cases[] = {
      {"tone", [] { return makeTone("tone", 440.0f, 0.5, 0.4f); }},
      {"noise", [] { return makeNoiseBurst("noise", 0.5, 8.0f, 3, 0.4f); }},
      {"chirp", [] { return makeChirp("chirp", 2000.0f, 4000.0f, 0.5, 0.4f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    const auto& s = clip->samples();
    // Compares by absolute value, so the peak may be a negative sample; that is why the checks
    // below take its absolute value again.
    const float peak = *std::max_element(
        s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(peak), 0.4f + 1e-6f);
    // The lower bound catches a clip that is silent, which would pass the upper one.
    EXPECT_GT(std::abs(peak), 0.1f);
    EXPECT_FLOAT_EQ(s.front(), 0.0f);  // faded in and out: no click
    EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
  }
}

TEST(AudioClipTest, NoiseIsRepeatableBySeed) {
  // The names differ on purpose: the samples must depend on the seed and not on the name.
  EXPECT_EQ(makeNoiseBurst("a", 0.1, 5.0f, 7)->samples(),
            makeNoiseBurst("b", 0.1, 5.0f, 7)->samples());
  EXPECT_NE(makeNoiseBurst("a", 0.1, 5.0f, 7)->samples(),
            makeNoiseBurst("b", 0.1, 5.0f, 8)->samples());
}

TEST(AudioClipTest, BadLengthsAndRates) {
  // A negative length gives an empty clip, whereas a sample rate of zero or below throws.
  EXPECT_DOUBLE_EQ(makeTone("none", 440.0f, -1.0)->length(), 0.0);
  EXPECT_THROW(makeTone("bad", 440.0f, 1.0, 0.5f, 0), std::invalid_argument);
  EXPECT_THROW(makeTone("bad", 440.0f, 1.0, 0.5f, -8000), std::invalid_argument);
}

}  // namespace
}  // namespace engine
