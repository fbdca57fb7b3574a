/*
 * Steps an Engine by hand and checks how an AudioSource starts, advances and ends its sound, seen
 * both from the source and from the voices that reach the SilentAudioBackend. The fixture moves
 * the backend into an AudioMixer, provides the mixer to the engine, and keeps a raw pointer for
 * counting voices and reading their volume and pause flag. Time comes from the step calls, so a
 * clip's end falls on a predictable frame. The last test builds its own engine without a mixer.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

// An engine with the silent mixer and one source, stepped at 60 frames per second.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine.log().setEcho(false);
    auto backend = std::make_unique<SilentAudioBackend>();
    // Taken before the move below, which leaves `backend` null; the mixer owns the object from
    // then on.
    silent = backend.get();
    engine.provide(std::make_unique<AudioMixer>(std::move(backend)));
    source.setClip(halfSecond);
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  // Declared before `speaker` and `source`, whose initializers use it: members are built in
  // declaration order.
  Engine engine;
  SilentAudioBackend* silent = nullptr;
  std::shared_ptr<const AudioClip> halfSecond = makeTone("hum", 220.0f, 0.5);
  std::shared_ptr<const AudioClip> click = makeTone("click", 880.0f, 0.1);
  GameObject& speaker = engine.createObject("speaker");
  AudioSource& source = speaker.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAndItsVoiceStops) {
  source.play();
  EXPECT_EQ(silent->voices().size(), 1u);
  // 29/60 is 0.483 s, one frame short of the 0.5 s clip; the 30th frame reaches its end.
  stepFrames(29);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29.0 / 60.0, 1e-9);
  stepFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, LoopingClipKeepsGoingAndWraps) {
  source.setLoop(true);
  source.play();
  // 0.75 s: one whole 0.5 s cycle and 0.25 s of the next.
  stepFrames(45);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-9);
  source.setLoop(false);  // ends at the end of this cycle
  stepFrames(15);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtScaledVolumeAndEndOnTheirOwn) {
  source.setVolume(0.8f);
  source.playOneShot(click, 0.5f);
  EXPECT_FALSE(source.isPlaying());  // one-shots are not the source's clip
  EXPECT_EQ(source.oneShotCount(), 1u);
  ASSERT_EQ(silent->voices().size(), 1u);
  // Source volume times one-shot scale: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(silent->voices().begin()->second.settings.volume, 0.4f);
  stepFrames(6);
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, TimeScaleZeroPausesUnlessTheSourceIgnoresPause) {
  auto& menuSound = engine.createObject("menu").addComponent<AudioSource>();
  menuSound.ignorePause = true;
  menuSound.setClip(halfSecond);
  source.play();
  menuSound.play();
  stepFrames(6);

  engine.setTimeScale(0.0);
  // One second of real time, twice what the menu clip needs, while game time stays at 0.1 s.
  stepFrames(60);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1, 1e-9);
  int paused = 0;
  for (const auto& [id, voice] : silent->voices()) paused += voice.paused ? 1 : 0;
  // The menu voice is gone by now, so the one paused voice belongs to `source`.
  EXPECT_EQ(paused, 1);
  EXPECT_FALSE(menuSound.isPlaying());  // ran on real time and ended

  engine.setTimeScale(1.0);
  stepFrames(1);
  EXPECT_FALSE(silent->voices().begin()->second.paused);
}

TEST_F(AudioSourceTest, DisablingStopsEverythingAndADisabledSourceDoesNotPlay) {
  source.play();
  source.playOneShot(click);
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_TRUE(silent->voices().empty());

  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(engine.log().contains("not active and enabled", LogKind::Warning));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  GameObject& radio = engine.createObject("radio");
  // Inactive before the component is added, which leaves room to set the clip and playOnAwake
  // before it wakes.
  radio.setActive(false);
  auto& music = radio.addComponent<AudioSource>();
  music.setClip(halfSecond);
  music.playOnAwake = true;
  EXPECT_FALSE(music.isPlaying());
  radio.setActive(true);
  EXPECT_TRUE(music.isPlaying());
}

TEST(AudioSourceWithoutMixerTest, PlayIsAMissingServiceError) {
  Engine engine;
  engine.log().setEcho(false);
  auto& source = engine.createObject("speaker").addComponent<AudioSource>();
  source.setClip(makeTone("hum", 220.0f, 0.5));
  EXPECT_THROW(source.play(), EngineError);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
