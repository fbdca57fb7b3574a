#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sound_bank.h"

// SDL picks its audio driver from SDL_AUDIODRIVER, so these tests choose what "the machine"
// offers: no usable driver at all, or SDL's dummy device (a real audio thread, no sound card).
namespace engine {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioTest, WithoutADeviceOpenReturnsNothingAndWarns) {
  AudioDriver driver("no_such_driver");
  Log log;
  log.setEcho(false);
  EXPECT_EQ(SdlAudioBackend::open(log), nullptr);
  EXPECT_TRUE(log.contains("no audio device", LogKind::Warning));
}

TEST(SdlAudioTest, OnTheDummyDeviceTheMixerDrivesVoicesWhileTheAudioThreadRuns) {
  AudioDriver driver("dummy");
  Log log;
  log.setEcho(false);
  std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::open(log);
  if (!opened) {
    EXPECT_TRUE(log.contains("no audio device", LogKind::Warning));
    GTEST_SKIP() << "this SDL has no dummy audio driver";
  }
  SdlAudioBackend& backend = *opened;
  EXPECT_GT(backend.sampleRate(), 0);
  {
    AudioMixer mixer(std::move(opened));
    mixer.setMasterVolume(0.5f);
    const VoiceId music = mixer.startVoice(sharedSoundClip("menu_music"), {0.8f, true});
    const VoiceId shot = mixer.startVoice(sharedSoundClip("shot"), {1.0f, false});
    mixer.setVoicePaused(music, true);
    mixer.setVoiceVolume(music, 0.2f);
    mixer.setVoicePaused(music, false);
    EXPECT_GE(backend.voiceCount(), 1u) << "the looping music cannot have ended";
    mixer.stopVoice(shot);
    mixer.stopVoice(music);
    EXPECT_EQ(backend.voiceCount(), 0u);
    mixer.startVoice(sharedSoundClip("tick"), {1.0f, false});
  }  // the mixer stops what still sounds and closes the device
  EXPECT_TRUE(log.contains("audio: dummy"));
}

}  // namespace
}  // namespace engine
