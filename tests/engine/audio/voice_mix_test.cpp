/*
 * Feeds hand-made clips to mixVoices and compares the stereo output sample by sample, covering
 * volume, clamping, looping, pausing, resampling, panning and the low-pass. clipOf and voiceOf
 * build the input, and mixLeft runs one buffer and returns its left channel. The voices are passed
 * by reference and keep their position, `ended` flag and filter state between calls, so several
 * tests mix twice to check what carries over from one buffer to the next.
 */
#include "engine/audio/voice_mix.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int kRate = 1000;  // clips and output at one rate: no resampling unless asked

std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples, int rate = kRate) {
  return std::make_shared<const AudioClip>("c", rate, std::move(samples));
}

MixVoice voiceOf(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
  MixVoice v;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  return v;
}

// Mixes `frames` stereo frames and returns the left channel, checking right matches it.
std::vector<float> mixLeft(std::vector<MixVoice>& voices, std::size_t frames, float master = 1.0f,
                           int rate = kRate) {
  // Two interleaved floats a frame: left at 2f, right at 2f + 1.
  std::vector<float> out(frames * 2, 99.0f);  // stale data must be overwritten
  mixVoices(voices, master, rate, out);
  std::vector<float> left;
  for (std::size_t f = 0; f < frames; ++f) {
    EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "mono clips sound the same on both sides";
    left.push_back(out[2 * f]);
  }
  return left;
}

TEST(VoiceMixTest, VoicesSumAtTheirVolumesTimesTheMasterVolume) {
  std::vector<MixVoice> voices{voiceOf(clipOf({0.5f, 0.5f}), 0.5f),
                               voiceOf(clipOf({0.25f, 0.25f}), 1.0f)};
  const auto left = mixLeft(voices, 2, 0.8f);
  // 0.8 * (0.25 + 0.25) = 0.4.
  EXPECT_FLOAT_EQ(left[0], 0.8f * (0.5f * 0.5f + 0.25f));
  EXPECT_FLOAT_EQ(left[1], left[0]);
}

TEST(VoiceMixTest, TheSumIsClampedSoLoudVoicesDoNotWrapAround) {
  // The first frame sums to 0.9 + 0.9 - 0.9 + 0 = 0.9, which shows that clamping comes after the
  // whole sum: clamping after each voice would give 0.1. In the second frame the one-sample clips
  // are over, and -1.8 is clamped to -1.
  std::vector<MixVoice> voices{voiceOf(clipOf({0.9f})), voiceOf(clipOf({0.9f})),
                               voiceOf(clipOf({-0.9f, -0.9f})), voiceOf(clipOf({0.0f, -0.9f}))};
  const auto left = mixLeft(voices, 2);
  EXPECT_FLOAT_EQ(left[0], 0.9f);
  EXPECT_FLOAT_EQ(left[1], -1.0f);
}

TEST(VoiceMixTest, AVoiceEndsAtTheEndOfItsClipAndIsSilentAfterwards) {
  std::vector<MixVoice> voices{voiceOf(clipOf({0.1f, 0.2f, 0.3f}))};
  EXPECT_EQ(mixLeft(voices, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
  EXPECT_TRUE(voices[0].ended);
  EXPECT_EQ(mixLeft(voices, 2), (std::vector<float>{0.0f, 0.0f}));

  std::vector<MixVoice> exact{voiceOf(clipOf({0.1f, 0.2f}))};
  mixLeft(exact, 2);
  EXPECT_TRUE(exact[0].ended) << "a clip that ends with the buffer has ended";
}

TEST(VoiceMixTest, ALoopingVoiceWrapsAcrossBuffersAndNeverEnds) {
  std::vector<MixVoice> voices{voiceOf(clipOf({0.1f, 0.2f, 0.3f}), 1.0f, /*loop=*/true)};
  EXPECT_EQ(mixLeft(voices, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
  // The first buffer wrapped and used sample 0 again, so this one starts at sample 1.
  EXPECT_EQ(mixLeft(voices, 4), (std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_FALSE(voices[0].ended);
}

TEST(VoiceMixTest, APausedVoiceIsSilentAndHoldsItsPlace) {
  std::vector<MixVoice> voices{voiceOf(clipOf({0.1f, 0.2f, 0.3f}))};
  mixLeft(voices, 1);
  voices[0].paused = true;
  EXPECT_EQ(mixLeft(voices, 2), (std::vector<float>{0.0f, 0.0f}));
  voices[0].paused = false;
  EXPECT_EQ(mixLeft(voices, 2), (std::vector<float>{0.2f, 0.3f}));
}

TEST(VoiceMixTest, ClipsAreResampledToTheOutputRate) {
  // Twice the clip's rate: every other frame falls between two samples.
  std::vector<MixVoice> voices{voiceOf(clipOf({0.0f, 1.0f, 0.5f}, kRate / 2))};
  // The position moves half a sample a frame. At 2.5 there is no next sample, so the last one
  // fades towards silence (0.25), and at 3.0 the clip is over.
  EXPECT_EQ(mixLeft(voices, 7), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
  EXPECT_TRUE(voices[0].ended);

  // A clip lasts as long at any output rate: 100 samples at 22050 Hz fill 218 frames at 48 kHz.
  std::vector<MixVoice> cd{voiceOf(clipOf(std::vector<float>(100, 0.5f), 22050))};
  const auto left = mixLeft(cd, 300, 1.0f, 48000);
  // 100 * 48000 / 22050 is 217.7, so frames 0 to 217 still start inside the clip. The last of them
  // is at position 99.7, faded but not zero.
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [](float s) { return s != 0.0f; }), 218);
  EXPECT_TRUE(cd[0].ended);
}

TEST(VoiceMixTest, AVoiceWithoutSamplesEndsAtOnceEvenWhenLooping) {
  // A loop over zero samples would have no length to wrap by, and the second voice has no clip at
  // all.
  std::vector<MixVoice> voices{voiceOf(clipOf({}), 1.0f, /*loop=*/true), voiceOf(nullptr)};
  EXPECT_EQ(mixLeft(voices, 2), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(voices[0].ended);
  EXPECT_TRUE(voices[1].ended);
}

TEST(VoiceMixTest, ChannelGainsPanAndTheLowPassSmoothsAStep) {
  MixVoice panned = voiceOf(clipOf({1.0f, 1.0f, 1.0f}));
  // Left gain, right gain and low-pass factor. Each frame the filter moves half of the remaining
  // way to the input: 0 to 0.5, then 0.75, then 0.875.
  panned.gains = {0.8f, 0.2f, 0.5f};  // one-pole: 0.5, 0.75, 0.875 of the step
  std::vector<MixVoice> voices{panned};
  std::vector<float> out(6, 0.0f);
  mixVoices(voices, 1.0f, kRate, out);
  const float expected[] = {0.5f, 0.75f, 0.875f};
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.8f * expected[f]);
    EXPECT_FLOAT_EQ(out[2 * f + 1], 0.2f * expected[f]);
  }
  EXPECT_FLOAT_EQ(voices[0].filtered, 0.875f) << "the filter carries over to the next buffer";
}

}  // namespace
}  // namespace engine
