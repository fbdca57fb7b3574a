/*
 * Checks that a clip player's time keeps step with the engine's frames. The tests register clips
 * with a length, a wrap mode and sometimes a speed, start one, and then step whole frames of 1/60
 * s, so expected times are frame counts. A clip has to be added before it is played, faded to or
 * asked for its length, because an unknown name throws. Each test gets a new engine and player,
 * while the rows of a table share them.
 */
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace engine::testing {
namespace {

class ClipPlayerTest : public AnimTest {
 protected:
  // The base class creates the deer before this member is initialised, so the component can be
  // added here.
  ClipPlayer& anim = deer.addComponent<ClipPlayer>();
};

// A clip ends in the first frame that reaches length / speed. For 0.5 s at 0.9 that is 0.556 s or
// 33.3 frames, hence 34.
TEST_F(ClipPlayerTest, OnceClipEndsAfterLengthOverSpeed) {
  struct Case {
    double length;
    float speed;
    int framesToEnd;
  };
  for (const Case& c :
       {Case{1.0, 1.0f, 60}, Case{1.0, 2.0f, 30}, Case{1.0, 0.5f, 120}, Case{0.5, 0.9f, 34}}) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << " speed " << c.speed);
    // Each row adds "Death" again under the same name, and the new length and speed must replace
    // those of the row before.
    anim.addClip("Death", c.length, WrapMode::Once, c.speed);
    anim.play("Death");
    // Stopping one frame short and then taking one more pins the end to an exact frame.
    stepFrames(c.framesToEnd - 1);
    EXPECT_TRUE(anim.isPlaying("Death"));
    stepFrames(1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.currentClip(), "Death");  // holds its last pose
    // The time is clamped at the end: 34 frames at speed 0.9 would otherwise give 1.02 for the 0.5
    // s clip.
    EXPECT_DOUBLE_EQ(anim.normalizedTime(), 1.0);
    EXPECT_FLOAT_EQ(anim.pose().phase, 1.0f);
  }
}

TEST_F(ClipPlayerTest, LoopClipKeepsPlayingAndWrapsItsPhase) {
  anim.addClip("Walk", 1.0, WrapMode::Loop);
  anim.play("Walk");
  // 150 frames are 2.5 s of a 1 s clip. The normalized time counts the finished loops as well,
  // while the phase keeps just the fraction, 0.5.
  stepFrames(150);
  EXPECT_TRUE(anim.isPlaying("Walk"));
  EXPECT_NEAR(anim.normalizedTime(), 2.5, 1e-9);
  EXPECT_NEAR(anim.pose().phase, 0.5f, 1e-5f);
}

TEST_F(ClipPlayerTest, SpeedSetBeforePlayAppliesToThatPlay) {
  anim.addClip("Run", 1.0, WrapMode::Once);
  anim.setClipSpeed("Run", 0.5f);
  anim.play("Run");
  stepFrames(60);
  EXPECT_NEAR(anim.normalizedTime(), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(anim.clipLength("Run"), 1.0);  // the length is the clip's, not the speed's
}

// The game schedules a follow-up after a clip's length; the clip must end exactly then.
class Dier : public Behaviour {
 public:
  void beforeFirstFrame() override {
    auto& anim = gameObject().requireComponent<ClipPlayer>();
    anim.play("Death");
    // The follow-up is found by its name, so this string must match the one registered in
    // operations(). The delay equals the playing time because the clip runs at speed 1.
    invoke("StopAnimation", anim.clipLength("Death"));
  }
  // Records the player's state at the moment of the call; looking after the frame could not tell
  // which of the two came first.
  void StopAnimation() {
    called = true;
    clipEndedAtCall = !gameObject().requireComponent<ClipPlayer>().isPlaying();
  }
  // Maps the name given to invoke to the method. The table is built on first use and shared by the
  // instances of the class.
  const OperationTable& operations() const override {
    static const auto table = Ops<Dier>().add("StopAnimation", &Dier::StopAnimation).table();
    return table;
  }
  bool called = false;
  bool clipEndedAtCall = false;
};

TEST_F(ClipPlayerTest, ClipEndsInTheFrameItsScheduledFollowUpRuns) {
  // The clip must exist before the first frame, when Dier plays it.
  anim.addClip("Death", 1.0, WrapMode::Once);
  auto& dier = deer.addComponent<Dier>();
  // Dier starts the clip within the first stepped frame, so the end falls on frame 61, not on
  // frame 60 as when play comes before the stepping.
  stepFrames(60);
  EXPECT_TRUE(anim.isPlaying("Death"));
  EXPECT_FALSE(dier.called);
  stepFrames(1);
  EXPECT_TRUE(dier.called);
  EXPECT_TRUE(dier.clipEndedAtCall);
}

TEST_F(ClipPlayerTest, CrossFadeMakesTheNewClipCurrentAtOnceAndBlendsItsWeight) {
  anim.addClip("Idle", 2.0, WrapMode::Loop);
  anim.addClip("Run", 1.0, WrapMode::Loop);
  anim.play("Idle");
  stepFrames(6);

  anim.crossFade("Run", 0.5);
  EXPECT_EQ(anim.currentClip(), "Run");
  EXPECT_TRUE(anim.isPlaying("Run"));
  EXPECT_FALSE(anim.isPlaying("Idle"));
  EXPECT_EQ(anim.pose().fadingClip, "Idle");
  EXPECT_FLOAT_EQ(anim.pose().weight, 0.0f);

  stepFrames(15);
  // 15 frames are 0.25 s, half of the 0.5 s fade.
  EXPECT_NEAR(anim.pose().weight, 0.5f, 1e-5f);
  EXPECT_NEAR(anim.pose().fadingPhase, 21.0f / 60.0f / 2.0f, 1e-5f);  // the old clip runs on

  // Fading again to the current clip, as a per-frame caller does, neither restarts it nor
  // resets the blend.
  anim.crossFade("Run", 0.5);
  // Now 30 frames after the first fade began, the blend is complete. Had the second call restarted
  // the clip, its time would be 0.25 and its weight 0.5.
  stepFrames(15);
  EXPECT_NEAR(anim.normalizedTime(), 0.5, 1e-9);
  EXPECT_FLOAT_EQ(anim.pose().weight, 1.0f);
  EXPECT_EQ(anim.pose().fadingClip, "");
}

TEST_F(ClipPlayerTest, QueuedClipStartsWhenTheOnceClipEnds) {
  anim.addClip("Attack", 0.5, WrapMode::Once);
  anim.addClip("Idle", 1.0, WrapMode::Loop);
  anim.play("Attack");
  anim.playQueued("Idle");
  // The attack lasts 0.5 s or 30 frames. The queued clip must take over in the very frame it ends,
  // with no idle frame between them.
  stepFrames(29);
  EXPECT_EQ(anim.currentClip(), "Attack");
  stepFrames(1);
  EXPECT_TRUE(anim.isPlaying("Idle"));
}

TEST_F(ClipPlayerTest, NothingAdvancesAtTimeScaleZeroOrWhileDisabled) {
  anim.addClip("Walk", 1.0, WrapMode::Loop);
  anim.play("Walk");
  stepFrames(30);

  engine.setTimeScale(0.0);
  stepFrames(30);
  EXPECT_NEAR(anim.normalizedTime(), 0.5, 1e-9);

  engine.setTimeScale(1.0);
  anim.setEnabled(false);
  stepFrames(30);
  EXPECT_NEAR(anim.normalizedTime(), 0.5, 1e-9);
  EXPECT_TRUE(anim.isPlaying("Walk"));  // held, not stopped

  anim.setEnabled(true);
  stepFrames(30);
  // Only the 30 frames before the pause and the 30 after it count; the 60 held frames are not
  // caught up.
  EXPECT_NEAR(anim.normalizedTime(), 1.0, 1e-9);
}

TEST_F(ClipPlayerTest, UnknownClipIsAMissingContentError) {
  anim.addClip("Walk", 1.0, WrapMode::Loop);
  anim.play("Walk");
  try {
    anim.play("Fly");
    FAIL() << "play of an unknown clip did not throw";
  } catch (const EngineError& error) {
    // The message names both the clip and the object it was asked of, "deer" being the name the
    // fixture gives.
    EXPECT_STREQ(error.what(), "missing animation clip: Fly on deer");
  }
  EXPECT_THROW(anim.clipLength("Fly"), EngineError);
  EXPECT_THROW(anim.crossFade("Fly", 0.3), EngineError);
  EXPECT_TRUE(anim.isPlaying("Walk"));  // the failed call changed nothing
  EXPECT_FALSE(anim.isPlaying("Fly"));
}

}  // namespace
}  // namespace engine::testing
