/*
 * Plays a clip that is described only by its length and frame rate, and checks the playing
 * position after a known number of engine steps. Each step adds 1/60 s, of game time by default or
 * of real time when ignorePause is set. At the end the player either stops or wraps around, and
 * pausing keeps the position while disabling resets it.
 */
#include "engine/device/video_player.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

// A 2 s clip at 30 frames per second on a fresh object, stepped at 60 frames per second.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    engine.log().setEcho(false);
    video.length = 2.0;
    video.frameRate = 30.0;
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  Engine engine;
  // Must be declared after the engine, since members are initialised in order and this one is made
  // by it.
  VideoPlayer& video = engine.createObject("Video").addComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, PlaysOnGameTimeFromTheNextFrame) {
  stepFrames(1);
  video.play();
  EXPECT_DOUBLE_EQ(video.time(), 0.0);
  stepFrames(30);
  EXPECT_NEAR(video.time(), 0.5, 1e-9);
  // 0.5 s at 30 frames per second is frame 15. The clip's own rate counts here, not the 60 steps
  // per second.
  EXPECT_EQ(video.frame(), 15);

  engine.setTimeScale(0.0);  // holds its place while the game is paused
  stepFrames(30);
  EXPECT_NEAR(video.time(), 0.5, 1e-9);
  EXPECT_TRUE(video.isPlaying());
}

TEST_F(VideoPlayerTest, IgnoringThePauseRunsOnRealTime) {
  video.ignorePause = true;
  engine.setTimeScale(0.0);
  video.play();
  stepFrames(30);
  EXPECT_NEAR(video.time(), 0.5, 1e-9);
}

TEST_F(VideoPlayerTest, StopsAtItsEndAndPlaysAgainFromTheStart) {
  video.play();
  // 200 steps are about 3.3 s, well past the end, yet the time stays at exactly 2.0.
  stepFrames(200);
  EXPECT_FALSE(video.isPlaying());
  EXPECT_DOUBLE_EQ(video.time(), 2.0);
  // Playing from the end starts over, whereas playing after a pause goes on from the held
  // position.
  video.play();
  EXPECT_TRUE(video.isPlaying());
  EXPECT_DOUBLE_EQ(video.time(), 0.0);
}

TEST_F(VideoPlayerTest, ALoopingVideoWrapsAround) {
  video.isLooping = true;
  video.play();
  stepFrames(150);  // 2.5 s
  // Wrapping keeps the remainder: 2.5 s less one length of 2 s leaves 0.5 s.
  EXPECT_NEAR(video.time(), 0.5, 1e-9);
  EXPECT_TRUE(video.isPlaying());
}

TEST_F(VideoPlayerTest, PauseHoldsDisablingStopsAndAnInactivePlayerPlaysNothing) {
  video.play();
  stepFrames(30);
  video.pause();
  stepFrames(30);
  EXPECT_NEAR(video.time(), 0.5, 1e-9);
  video.play();
  stepFrames(30);
  EXPECT_NEAR(video.time(), 1.0, 1e-9);

  video.setEnabled(false);
  EXPECT_DOUBLE_EQ(video.time(), 0.0);
  // On a disabled player this is refused with one warning and does not throw.
  video.play();
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(engine.log().count(LogKind::Warning), 1u);
}

TEST_F(VideoPlayerTest, AClipWithoutLengthNeverPlays) {
  // With a length of 0 there is no position to advance to, so play() has no effect.
  video.length = 0.0;
  video.play();
  stepFrames(10);
  EXPECT_FALSE(video.isPlaying());
  EXPECT_DOUBLE_EQ(video.time(), 0.0);
}

}  // namespace
}  // namespace engine
