/*
 * Steps the engine by hand and counts how far sequences, scheduled calls and physics steps get.
 * Game time is real time multiplied by the time scale, and it drives waitSeconds, invoke and
 * physics, while waitRealSeconds ignores the scale. Timed keeps plain counters, and Noting writes
 * to a list shared by several objects so that the order of calls can be compared. The later tests
 * check what ends pending work: destroying or deactivating the object, cancelling, or an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"

namespace engine::testing {
namespace {

// Counts how far its sequences and calls got.
struct Timed : Behaviour {
  // For both step counters, 1 means the sequence is waiting and 2 means its wait is over.
  int gameSteps = 0;
  int realSteps = 0;
  int calls = 0;
  int physicsSteps = 0;
  void physicsStep() override { ++physicsSteps; }
  void Tick() { ++calls; }
  const OperationTable& operations() const override {
    static const auto table = Ops<Timed>().add("Tick", &Timed::Tick).table();
    return table;
  }
  // Runs up to the wait as soon as startSequence is called, so the first step is counted before a
  // frame passes.
  Sequence GameWait(double seconds) {
    ++gameSteps;
    co_await waitSeconds(seconds);
    ++gameSteps;
  }
  Sequence RealWait(double seconds) {
    ++realSteps;
    co_await waitRealSeconds(seconds);
    ++realSteps;
  }
};

class TimeTest : public EngineTest {
 protected:
  // Initialised after the base class, which already holds the engine.
  Timed& timed = engine.createObject("Timed").addComponent<Timed>();
};

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeWaitsCallsAndPhysicsButNotRealTimeWaits) {
  stepFrames(1);
  timed.startSequence(timed.GameWait(0.1));
  timed.startSequence(timed.RealWait(0.1));
  timed.invoke("Tick", 0.1);
  // Earlier frames may have run physics steps, so the checks compare with this count rather than
  // with 0.
  const int physicsBefore = timed.physicsSteps;
  engine.setTimeScale(0.0);
  stepFrames(30);
  EXPECT_EQ(timed.gameSteps, 1);
  EXPECT_EQ(timed.realSteps, 2);
  EXPECT_EQ(timed.calls, 0);
  EXPECT_EQ(timed.physicsSteps, physicsBefore);
  // The waits were held, not dropped: with the scale back at 1 they finish and the call runs once.
  engine.setTimeScale(1.0);
  stepFrames(10);
  EXPECT_EQ(timed.gameSteps, 2);
  EXPECT_EQ(timed.calls, 1);
  EXPECT_GT(timed.physicsSteps, physicsBefore);
}

TEST_F(TimeTest, PhysicsStepsAtFixedIntervalsOfGameTime) {
  stepFrames(60, 1.0 / 60.0);  // one second of game time
  // 50 steps in a second means one every 0.02 s, not one per frame. The tolerance of 1 allows for
  // a step that falls on the edge of the period.
  EXPECT_NEAR(timed.physicsSteps, 50, 1);
  engine.setTimeScale(0.5);
  const int before = timed.physicsSteps;
  stepFrames(60, 1.0 / 60.0);
  // At half speed, one real second is 0.5 s of game time, which gives 25 steps.
  EXPECT_NEAR(timed.physicsSteps - before, 25, 1);
}

TEST_F(TimeTest, AWaitOfZeroStillLetsOneFramePass) {
  timed.startSequence(timed.GameWait(0.0));
  EXPECT_EQ(timed.gameSteps, 1);
  stepFrames(1);
  EXPECT_EQ(timed.gameSteps, 2);
}

TEST_F(TimeTest, ScheduledCallsRunOnDisabledBehavioursAndAreDroppedOnDestroy) {
  timed.invoke("Tick", 0.05);
  // Disabling does not cancel a scheduled call, unlike destroying the object below.
  timed.setEnabled(false);
  stepFrames(5);
  EXPECT_EQ(timed.calls, 1);

  timed.invoke("Tick", 0.05);
  EXPECT_TRUE(timed.isInvoking("Tick"));
  engine.destroyNow(timed.gameObject());
  stepFrames(5);
  // The behaviour is gone and its counter can't be read, so the log is checked instead: the call
  // was dropped, not attempted and failed.
  EXPECT_EQ(engine.log().count(LogKind::Error), 0u);
}

// Notes "<object>.<operation>" for each scheduled call that runs; Chain schedules A at once.
struct Noting : Behaviour {
  // Must be set before an operation runs, since note() writes through it without a check. make()
  // does this.
  std::vector<std::string>* seen = nullptr;
  void note(const char* op) { seen->push_back(gameObject().name() + "." + op); }
  void A() { note("A"); }
  void B() { note("B"); }
  void Chain() {
    note("Chain");
    // Even with no delay, this does not run inside the current round of due calls.
    invoke("A", 0.0);
  }
  const OperationTable& operations() const override {
    static const auto table = Ops<Noting>()
                                  .add("A", &Noting::A)
                                  .add("B", &Noting::B)
                                  .add("Chain", &Noting::Chain)
                                  .table();
    return table;
  }
};

class SchedulerTest : public EngineTest {
 protected:
  Noting& make(const char* name) {
    Noting& n = engine.createObject(name).addComponent<Noting>();
    n.seen = &hooks;
    return n;
  }
};

TEST_F(SchedulerTest, CallsRunByDueTimeThenInSchedulingOrder) {
  Noting& x = make("X");
  Noting& y = make("Y");
  y.invoke("A", 0.1);
  x.invoke("B", 0.1);
  x.invoke("A", 0.05);
  y.invoke("B", -1.0);  // a delay in the past, or NaN, means the next frame
  x.invoke("B", std::nan(""));
  y.invoke("A", 0.1);
  stepFrames(1);
  EXPECT_EQ(hooks, (std::vector<std::string>{"Y.B", "X.B"}));
  // X.A comes first, due at 0.05. The three calls due at 0.1 follow in the order they were made:
  // Y.A, X.B, Y.A. The two equal Y.A calls are kept apart.
  stepFrames(1, 0.2);  // the rest fall due in one frame
  EXPECT_EQ(hooks, (std::vector<std::string>{"Y.B", "X.B", "X.A", "Y.A", "X.B", "Y.A"}));
}

TEST_F(SchedulerTest, ACallScheduledWhileDueCallsRunWaitsForTheNextFrame) {
  Noting& x = make("X");
  x.invoke("Chain", 0.0);
  x.invoke("B", 0.0);
  stepFrames(1);
  // A is already due, yet it waits a frame. An operation that keeps rescheduling itself with no
  // delay therefore can't hold up a frame forever.
  EXPECT_EQ(hooks, (std::vector<std::string>{"X.Chain", "X.B"}));
  stepFrames(1);
  EXPECT_EQ(hooks, (std::vector<std::string>{"X.Chain", "X.B", "X.A"}));
}

TEST_F(SchedulerTest, DestroyedAndCancelledCallsAreDroppedTheRestKeepTheirOrder) {
  Noting& x = make("X");
  Noting& y = make("Y");
  Noting& z = make("Z");
  for (Noting* n : {&x, &y, &z}) {
    n->invoke("A", 0.1);
    n->invoke("B", 0.2);
  }
  // Both of Y's calls are still pending here and go with the object. Cancelling on Z removes A by
  // name and leaves B in place.
  engine.destroy(y.gameObject());
  z.cancelInvoke("A");
  EXPECT_FALSE(z.isInvoking("A"));
  EXPECT_TRUE(z.isInvoking("B"));
  stepFrames(15);
  EXPECT_EQ(hooks, (std::vector<std::string>{"X.A", "X.B", "Z.B"}));
  EXPECT_EQ(engine.log().count(LogKind::Error), 0u);
}

TEST_F(TimeTest, ScheduledUnknownOperationIsAnErrorLine) {
  // Scheduling accepts any name. The error appears when the call falls due, as a log line and not
  // as an exception out of the step.
  timed.invoke("Nope", 0.0);
  stepFrames(1);
  EXPECT_TRUE(engine.log().contains("Timed.Nope: missing operation: ", LogKind::Error));
}

TEST_F(TimeTest, SequenceStopsWhenItsObjectIsDeactivatedOrDestroyed) {
  timed.startSequence(timed.GameWait(0.1));
  // Deactivating ends the sequence at once and for good: activating the object again does not
  // resume it, so the count stays at 1.
  timed.gameObject().setActive(false);
  EXPECT_EQ(engine.runningSequences(), 0u);
  timed.gameObject().setActive(true);
  stepFrames(20);
  EXPECT_EQ(timed.gameSteps, 1);

  timed.startSequence(timed.GameWait(0.1));
  engine.destroy(timed.gameObject());
  stepFrames(20);
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(TimeTest, SequenceKeepsRunningWhileOnlyItsBehaviourIsDisabled) {
  timed.startSequence(timed.GameWait(0.05));
  // Only the behaviour is off. Its object is still active, and that is what a sequence depends on.
  timed.setEnabled(false);
  stepFrames(5);
  EXPECT_EQ(timed.gameSteps, 2);
}

TEST_F(TimeTest, ErrorInASequenceStepEndsItWithOneErrorLine) {
  struct Failing : Behaviour {
    int steps = 0;
    Sequence Run() {
      ++steps;
      // Moves the failing line into a later frame, so the error is raised while the engine resumes
      // the sequence and not inside startSequence.
      co_await nextFrame();
      engine().require("Missing");
      ++steps;
    }
  };
  Failing& failing = engine.createObject("Failing").addComponent<Failing>();
  failing.startSequence(failing.Run());
  stepFrames(3);
  EXPECT_EQ(failing.steps, 1);
  // Three frames were stepped but one line was written, because the ended sequence is not resumed
  // again.
  EXPECT_EQ(engine.log().count(LogKind::Error), 1u);
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(TimeTest, FrameCountAndClocksAdvance) {
  engine.setTimeScale(2.0);
  stepFrames(10, 0.1);
  EXPECT_EQ(engine.time().frameCount, 10);
  // Ten frames of 0.1 s make 1 s of real time, and 2 s of game time at scale 2.
  EXPECT_NEAR(engine.time().realTime, 1.0, 1e-9);
  EXPECT_NEAR(engine.time().time, 2.0, 1e-9);
  // A negative scale is clamped to 0, so time can't run backwards.
  engine.setTimeScale(-1.0);
  EXPECT_EQ(engine.timeScale(), 0.0);
}

}  // namespace
}  // namespace engine::testing
