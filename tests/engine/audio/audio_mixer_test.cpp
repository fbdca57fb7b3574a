#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AudioMixerTest, MasterVolumeClampsToZeroToOne) {
  struct Case {
    float asked;
    float kept;
  };
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{1.0f, 1.0f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    SCOPED_TRACE(c.asked);
    auto backend = std::make_unique<SilentAudioBackend>();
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
  const VoiceId a = mixer.startVoice(clip, {0.5f, false});
  const VoiceId b = mixer.startVoice(clip, {1.0f, true});
  EXPECT_NE(a, b);
  mixer.stopVoice(a);
  mixer.stopVoice(a);  // twice: ignored
  mixer.setVoiceVolume(a, 0.1f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_EQ(silent.voice(a), nullptr);
  ASSERT_NE(silent.voice(b), nullptr);
  EXPECT_TRUE(silent.voice(b)->settings.loop);
  EXPECT_EQ(silent.startedCount(), 2);
}

}  // namespace
}  // namespace engine
