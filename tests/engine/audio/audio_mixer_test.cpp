/*
 * Checks the mixer's volume, the lifetime of its voices and the gains that place a sound around
 * the listener. The placement is tested first as plain calls to spatialGains, then through a mixer
 * whose silent backend records what it was given. A voice gets its gains when it starts, and a
 * later move reaches the backend at endFrame.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(AudioMixerTest, MasterVolumeClampsToZeroToOne) {
  struct Case {
    float asked;
    float kept;
  };
  // NaN needs its own row: comparisons with it are false, so a plain clamp can let it through.
  // Here it must become silence.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{1.0f, 1.0f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    SCOPED_TRACE(c.asked);
    auto backend = std::make_unique<SilentAudioBackend>();
    // The reference is taken before the pointer moves into the mixer, which then owns the backend,
    // so it must not be used once the mixer is gone.
    SilentAudioBackend& silent = *backend;
    AudioMixer mixer(std::move(backend));
    mixer.setMasterVolume(c.asked);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), c.kept);
    EXPECT_FLOAT_EQ(silent.masterVolume(), c.kept);  // the backend hears the clamped value
  }
}

TEST(AudioMixerTest, StoppedVoicesAreForgotten) {
  auto backend = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& silent = *backend;
  auto clip = makeTone("t", 440.0f, 1.0);
  AudioMixer mixer(std::move(backend));
  const VoiceId a = mixer.startVoice(clip, {0.5f, false, {}});
  const VoiceId b = mixer.startVoice(clip, {1.0f, true, {}});
  EXPECT_NE(a, b);
  mixer.stopVoice(a);
  // Calls with the id of a stopped voice must do nothing: the other voice stays and no voice
  // returns under the old id.
  mixer.stopVoice(a);  // twice: ignored
  mixer.setVoiceVolume(a, 0.1f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(silent.voice(a), nullptr);
  ASSERT_NE(silent.voice(b), nullptr);
  EXPECT_TRUE(silent.voice(b)->settings.loop);
  // Counts the starts and not the voices still alive, so it stays at 2 after the stop.
  EXPECT_EQ(silent.startedCount(), 2);
}

// The listener at the origin looking along +Z, +X to its right; min 2 m, max 100 m.
TEST(AudioMixerTest, SpatialGainsPanByDirectionAndFadeWithDistance) {
  const ListenerPose ears;
  struct Case {
    const char* where;
    Vec3 at;
    float left, right;  // expected gains
    bool filtered;
  };
  // Equal power at the centre: each side gets 0.707, and the two squares add up to 1.
  const float centre = std::sqrt(0.5f);
  // The taper is (100 - 10) / (100 - 2), so the gain at 10 m is 0.2 * 0.918 = 0.184, and it falls
  // to zero at the maximum distance.
  const float at10 = 2.0f / 10.0f * (90.0f / 98.0f);  // inverse roll-off, tapered to max
  const Case cases[] = {
      {"in front, inside min", {0, 0, 1}, centre, centre, false},
      {"at the ear", {0, 0, 0}, centre, centre, false},
      {"left", {-10, 0, 0}, at10, 0.0f, true},
      {"right", {10, 0, 0}, 0.0f, at10, true},
      {"in front", {0, 0, 10}, at10 * centre, at10 * centre, true},
      {"behind", {0, 0, -10}, at10 * centre, at10 * centre, true},
      {"beyond max", {0, 0, 150}, 0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const VoiceGains g = spatialGains(ears, {true, c.at, 2.0f, 100.0f}, 48000);
    EXPECT_NEAR(g.left, c.left, 1e-5f);
    EXPECT_NEAR(g.right, c.right, 1e-5f);
    // Inside the minimum distance the low-pass value is exactly 1, which leaves the sound
    // unfiltered; beyond it the value must drop.
    if (c.filtered) {
      EXPECT_LT(g.lowPass, 1.0f);
    } else {
      EXPECT_EQ(g.lowPass, 1.0f);
    }
  }
  // Equal power: the channels' powers add up to the distance gain's square wherever it pans.
  const VoiceGains diagonal = spatialGains(ears, {true, {-5, 0, 5}, 2.0f, 100.0f}, 48000);
  // The source is 7.07 m away. By the formula of at10 its gain is about 0.283 * 0.948 = 0.268,
  // which the two channels must share.
  const float d = distanceGain(std::sqrt(50.0f), 2.0f, 100.0f);
  EXPECT_NEAR(diagonal.left * diagonal.left + diagonal.right * diagonal.right, d * d, 1e-5f);
  EXPECT_GT(diagonal.left, diagonal.right);
  // Farther is darker.
  EXPECT_LT(spatialGains(ears, {true, {0, 0, 80}, 2.0f, 100.0f}, 48000).lowPass,
            spatialGains(ears, {true, {0, 0, 10}, 2.0f, 100.0f}, 48000).lowPass);
}

TEST(AudioMixerTest, TheListenerTurnsWithTheCameraAndTwoDVoicesIgnoreIt) {
  ListenerPose turned;  // facing -X: +Z is now on its right
  turned.forward = {-1, 0, 0};
  // The pose carries its own right vector, so it has to be turned together with forward.
  turned.right = {0, 0, 1};
  const VoiceGains g = spatialGains(turned, {true, {0, 0, 10}, 2.0f, 100.0f}, 48000);
  EXPECT_NEAR(g.left, 0.0f, 1e-6f);
  EXPECT_GT(g.right, 0.0f);
  // With the spatial flag off, even 500 m, far beyond the maximum, leaves both channels at full
  // gain.
  const VoiceGains flat = spatialGains(turned, {false, {0, 0, 500}, 2.0f, 100.0f}, 48000);
  EXPECT_EQ(flat.left, 1.0f);
  EXPECT_EQ(flat.right, 1.0f);
  EXPECT_EQ(flat.lowPass, 1.0f);
}

TEST(AudioMixerTest, SpatialVoicesGetGainsAtStartAndFollowTheirPositionEachFrame) {
  auto silent = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& backend = *silent;
  AudioMixer mixer(std::move(silent));
  const auto clip = makeTone("t", 440.0f, 1.0);
  const VoiceId shot = mixer.startVoice(clip, {1.0f, false, {true, {-10, 0, 0}, 2.0f, 100.0f}});
  const VoiceId music = mixer.startVoice(clip, {1.0f, true, {}});
  // Read before any endFrame: the first gains are set by startVoice, so a sound is not heard from
  // the wrong side at first.
  EXPECT_GT(backend.voice(shot)->gains.left, 0.0f);
  EXPECT_EQ(backend.voice(shot)->gains.right, 0.0f);
  mixer.setVoicePosition(shot, {10, 0, 0});
  EXPECT_EQ(backend.voice(shot)->gains.right, 0.0f) << "not before the frame ends";
  mixer.endFrame();
  EXPECT_GT(backend.voice(shot)->gains.right, 0.0f);
  // The music has default spatial settings, so the update at the end of the frame must leave its
  // gains at full.
  EXPECT_EQ(backend.voice(music)->gains.left, 1.0f);
  EXPECT_EQ(backend.voice(music)->gains.right, 1.0f);
}

}  // namespace
}  // namespace engine
