/*
 * Pins down the order in which the engine calls behaviour hooks as objects are created, activated,
 * disabled and destroyed, also in the middle of a frame. Most tests attach Recorders that append
 * "<object>.<hook>" to the fixture's `hooks` list, step some frames, and compare the list as a
 * whole, so an extra or misplaced call fails too. Others use small local behaviours or a Ref,
 * which turns false once its object is destroyed. The last ones check that errors thrown in
 * handlers are logged and contained.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core_fixture.h"

namespace engine::testing {
namespace {

using Hooks = std::vector<std::string>;

TEST_F(EngineTest, SceneLoadRunsCreatedAndEnabledForAllThenFirstFrameBeforeEveryFrame) {
  engine.setBuild("test", {{"Main", [&](Engine& e) {
                              e.createObject("A").addComponent<Recorder>(&hooks);
                              e.createObject("B").addComponent<Recorder>(&hooks);
                              // Added after both components, yet expected first: the hooks wait
                              // until the scene's builder has returned.
                              hooks.push_back("built");
                            }}});
  engine.loadSceneNow(0);
  EXPECT_EQ(hooks,
            (Hooks{"built", "A.whenCreated", "A.whenEnabled", "B.whenCreated", "B.whenEnabled"}));
  hooks.clear();
  stepFrames(1);
  EXPECT_EQ(hooks,
            (Hooks{"A.beforeFirstFrame", "B.beforeFirstFrame", "A.everyFrame", "B.everyFrame"}));
}

TEST_F(EngineTest, InstantiationRunsCreatedHooksAfterTheBuilderSetEveryField) {
  struct Field : Behaviour {
    int value = 0;
    int seenWhenCreated = -1;
    void whenCreated() override { seenWhenCreated = value; }
  };
  engine.templates().add("Menus/Thing",
                         [](GameObject& root) { root.addComponent<Field>().value = 7; });
  GameObject& clone = engine.instantiate("Menus/Thing");
  // The clone is named after the last part of the template path.
  EXPECT_EQ(clone.name(), "Thing(Clone)");
  EXPECT_EQ(clone.requireComponent<Field>().seenWhenCreated, 7);
}

TEST_F(EngineTest, InstantiatedBehaviourStartsNextFrameNotInTheFrameItWasMadeIn) {
  struct Spawner : Behaviour {
    Hooks* hooks = nullptr;
    bool done = false;
    void everyFrame() override {
      if (done) return;
      done = true;
      engine().createObject("Child").addComponent<Recorder>(hooks);
    }
  };
  engine.createObject("S").addComponent<Spawner>().hooks = &hooks;
  stepFrames(1);
  // The child wakes at once, inside the spawner's everyFrame, but its first frame waits for the
  // next step.
  EXPECT_EQ(hooks, (Hooks{"Child.whenCreated", "Child.whenEnabled"}));
  stepFrames(1);
  EXPECT_EQ(hooks, (Hooks{"Child.whenCreated", "Child.whenEnabled", "Child.beforeFirstFrame",
                          "Child.everyFrame"}));
}

TEST_F(EngineTest, BehaviourOnInactiveObjectIsCreatedWhenTheObjectFirstBecomesActive) {
  GameObject& parent = engine.createObject("Parent");
  parent.setActive(false);
  GameObject& child = engine.createObject("C", &parent);
  child.addComponent<Recorder>(&hooks);
  stepFrames(2);
  EXPECT_TRUE(hooks.empty());
  // Activating the parent is enough to wake the child, which was never inactive itself.
  parent.setActive(true);
  EXPECT_EQ(hooks, (Hooks{"C.whenCreated", "C.whenEnabled"}));
  parent.setActive(false);
  EXPECT_EQ(hooks.back(), "C.whenDisabled");
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndDestroyNowAtOnce) {
  GameObject& later = engine.createObject("Later");
  later.addComponent<Recorder>(&hooks);
  Ref<GameObject> laterRef(later);
  GameObject& now = engine.createObject("Now");
  now.addComponent<Recorder>(&hooks);
  Ref<GameObject> nowRef(now);
  stepFrames(1);
  hooks.clear();

  engine.destroy(later);
  EXPECT_TRUE(laterRef);
  EXPECT_NE(engine.find("Later"), nullptr);
  engine.destroyNow(now);
  EXPECT_FALSE(nowRef);
  EXPECT_EQ(hooks, (Hooks{"Now.whenDisabled", "Now.whenDestroyed"}));

  stepFrames(1);
  EXPECT_FALSE(laterRef);
  EXPECT_EQ(engine.find("Later"), nullptr);
  // Later still gets its everyFrame, since its destruction waits for the end of that frame.
  EXPECT_EQ(hooks, (Hooks{"Now.whenDisabled", "Now.whenDestroyed", "Later.everyFrame",
                          "Later.whenDisabled", "Later.whenDestroyed"}));
}

TEST_F(EngineTest, DelayedDestroyFollowsGameTime) {
  GameObject& doomed = engine.createObject("Doomed");
  Ref<GameObject> ref(doomed);
  engine.destroy(doomed, 0.5);
  // 29/60 is 0.483 s, just short of the 0.5 s delay. The 100 frames at time scale 0 add nothing,
  // and the two after them pass the mark with room for rounding.
  stepFrames(29, 1.0 / 60.0);
  EXPECT_TRUE(ref);
  engine.setTimeScale(0.0);
  stepFrames(100);
  EXPECT_TRUE(ref);
  engine.setTimeScale(1.0);
  stepFrames(2);
  EXPECT_FALSE(ref);
}

// A Recorder that also runs `act` in its first every-frame step.
struct Actor : Recorder {
  using Recorder::Recorder;
  std::function<void()> act;
  void everyFrame() override {
    // Recorded first, so the list shows this call ahead of whatever `act` causes.
    Recorder::everyFrame();
    // Emptied before it is called, so the action runs once, and the local copy keeps the closure
    // alive while it runs.
    if (auto once = std::exchange(act, nullptr)) once();
  }
};

TEST_F(EngineTest, HookListKeepsOrderWhileBehavioursComeAndGoDuringAFrame) {
  std::vector<Actor*> actors;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    actors.push_back(&engine.createObject(name).addComponent<Actor>(&hooks));
  stepFrames(1);
  hooks.clear();
  actors[0]->act = [&] {
    // actors[1] dangles from here on, and actors[4] does after this frame, so the later steps use
    // neither.
    engine.destroyNow(actors[1]->gameObject());  // a hole in the list this frame
    actors[2]->setEnabled(false);
    actors[3]->gameObject().setActive(false);
    engine.destroy(*actors[4]);  // at the end of the frame: still runs now
    engine.createObject("G").addComponent<Actor>(&hooks);
  };
  stepFrames(1);
  // A acts before the others have had their turn: B, C and D drop out of this frame, G wakes but
  // does not start yet, and E and F still run. E is torn down once all have run.
  EXPECT_EQ(hooks, (Hooks{"A.everyFrame", "B.whenDisabled", "B.whenDestroyed", "C.whenDisabled",
                          "D.whenDisabled", "G.whenCreated", "G.whenEnabled", "E.everyFrame",
                          "F.everyFrame", "E.whenDisabled", "E.whenDestroyed"}));
  hooks.clear();
  actors[2]->setEnabled(true);
  actors[3]->gameObject().setActive(true);
  stepFrames(1);
  // C and D return to their old places and get no second beforeFirstFrame. G's first-frame hook
  // comes ahead of all the everyFrame calls.
  EXPECT_EQ(hooks, (Hooks{"C.whenEnabled", "D.whenEnabled", "G.beforeFirstFrame", "A.everyFrame",
                          "C.everyFrame", "D.everyFrame", "F.everyFrame", "G.everyFrame"}));
  hooks.clear();
  // F sat between D and G, so a stale index would skip or repeat a neighbour in the next frame.
  engine.destroyNow(actors[5]->gameObject());  // places were renumbered when the list shrank
  stepFrames(1);
  EXPECT_EQ(hooks, (Hooks{"F.whenDisabled", "F.whenDestroyed", "A.everyFrame", "C.everyFrame",
                          "D.everyFrame", "G.everyFrame"}));
}

TEST_F(EngineTest, DestroyingItselfInsideEveryFrameIsSafe) {
  struct SelfDestruct : Behaviour {
    void everyFrame() override { engine().destroyNow(gameObject()); }
  };
  // Several in a row, so that removing the current one happens while others still wait for their
  // turn.
  for (int i = 0; i < 3; ++i) engine.createObject("X").addComponent<SelfDestruct>();
  stepFrames(2);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, ErrorInAHandlerLogsOneErrorKeepsEarlierStepsAndTheFrameGoesOn) {
  struct Faulty : Behaviour {
    int before = 0;
    int after = 0;
    void everyFrame() override {
      ++before;
      // No such template exists, so this throws and `after` stays 0.
      engine().instantiate("Menus/Nowhere");
      ++after;
    }
  };
  Faulty& faulty = engine.createObject("F").addComponent<Faulty>();
  engine.createObject("Next").addComponent<Recorder>(&hooks);
  stepFrames(1);
  EXPECT_EQ(faulty.before, 1);
  EXPECT_EQ(faulty.after, 0);
  EXPECT_EQ(engine.log().count(LogKind::Error), 1u);
  EXPECT_TRUE(engine.log().contains("missing template: Menus/Nowhere", LogKind::Error));
  // The behaviour behind the faulty one still got its turn in the same frame.
  EXPECT_EQ(hooks.back(), "Next.everyFrame");
}

TEST_F(EngineTest, UsingADestroyedReferenceIsAMissingObjectError) {
  GameObject& gone = engine.createObject("Gone");
  Ref<GameObject> ref(gone);
  engine.destroyNow(gone);
  EXPECT_THROW(ref->name(), EngineError);
  // The guard turns the exception into a logged error and a false result. The message names the
  // type, as the object itself is gone.
  EXPECT_FALSE(engine.guard("test", [&] { (void)ref->name(); }));
  EXPECT_TRUE(engine.log().contains("missing object: GameObject", LogKind::Error));
}

}  // namespace
}  // namespace engine::testing
