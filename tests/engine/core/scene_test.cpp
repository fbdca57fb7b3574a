/*
 * Exercises scenes, object lookups, the component registry and templates on an engine with a
 * two-scene build. Scene loads and plain destroy() calls are requests that take effect when a
 * frame is stepped, while loadSceneNow and destroyNow act at once, so the tests check state on
 * both sides of stepFrames. The registry tests change the object tree step by step and compare
 * each answer with a fresh walk of that tree. The template tests compare a prototype with its
 * clones and check that a failed build is undone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace engine::testing {
namespace {

struct Counter : Behaviour {
  int value = 0;
};

class SceneTest : public EngineTest {
 protected:
  // The position in the list is the scene index, so First is 0 and Second is 1. Every test built
  // on this fixture starts inside First.
  SceneTest() {
    engine.setBuild("test", {{"First", [](Engine& e) { e.createObject("InFirst"); }},
                             {"Second", [](Engine& e) { e.createObject("InSecond"); }}});
    engine.loadSceneNow(0);
  }
};

// A load asked for inside a handler must not destroy the caller while it is still running, so the
// switch waits until the frame ends.
TEST_F(SceneTest, LoadByNameOrIndexSwitchesAtTheEndOfTheFrame) {
  struct Loader : Behaviour {
    bool afterLoad = false;
    void everyFrame() override {
      if (afterLoad) return;
      engine().loadScene("Second");
      afterLoad = true;  // the rest of the handler still runs
    }
  };
  Loader& loader = engine.createObject("Loader").addComponent<Loader>();
  // The plain reference dangles once the scene switches. The Ref can still be asked afterwards,
  // and it turns false when its target is gone.
  Ref<Loader> ref(loader);
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_FALSE(ref);
  EXPECT_NE(engine.find("InSecond"), nullptr);
  EXPECT_EQ(engine.find("InFirst"), nullptr);

  // Only the request is made here. The old scene stays active until the next step.
  engine.loadScene(0);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "First");
}

// An unknown name or index is refused when the load is requested, not later when the frame ends.
TEST_F(SceneTest, UnknownSceneIsAMissingSceneError) {
  EXPECT_THROW(engine.loadScene("Nowhere"), EngineError);
  EXPECT_THROW(engine.loadScene(7), EngineError);
  EXPECT_THROW(engine.loadSceneInBackground("Nowhere"), EngineError);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndSwitchesOnlyWhenLoaded) {
  auto op = engine.loadSceneInBackground("Second");
  EXPECT_EQ(engine.backgroundLoad(), op.get());
  float last = op->progress;
  int frames = 0;
  // The limit of 100 turns a load that never finishes into a failed check instead of an endless
  // loop.
  while (!op->isDone && frames < 100) {
    EXPECT_EQ(engine.activeSceneName(), "First");
    stepFrames(1);
    ++frames;
    // Progress may stand still between frames but must not go back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.backgroundLoad(), nullptr);
  // A background load has to take more than one frame, unlike loadScene, which is done after one
  // step.
  EXPECT_GT(frames, 1);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST_F(SceneTest, ObjectsMarkedToSurviveKeepTheirStateAcrossLoads) {
  GameObject& keeper = engine.createObject("Keeper");
  keeper.addComponent<Counter>().value = 5;
  // Without this mark the object would go away with First, like InFirst in the load test above.
  engine.keepOnSceneLoad(keeper);
  engine.loadScene("Second");
  stepFrames(1);
  GameObject* found = engine.find("Keeper");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->requireComponent<Counter>().value, 5);
}

TEST_F(SceneTest, LookupsSeeActiveObjectsOnly) {
  GameObject& panel = engine.createObject("Panel");
  panel.setTag("Menu");
  GameObject& child = engine.createObject("Child", &panel);
  child.addComponent<Counter>();
  EXPECT_EQ(engine.find("Child"), &child);
  EXPECT_EQ(engine.find("Panel/Child"), &child);
  EXPECT_EQ(engine.findWithTag("Menu"), &panel);
  EXPECT_NE(engine.findObjectOfType<Counter>(), nullptr);

  // Only the parent is switched off, yet the child disappears from the lookups too: being active
  // depends on the whole chain of parents.
  panel.setActive(false);
  EXPECT_EQ(engine.find("Child"), nullptr);
  EXPECT_EQ(engine.find("Panel/Child"), nullptr);
  EXPECT_EQ(engine.findWithTag("Menu"), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Counter>(), nullptr);
  // Passing true includes inactive objects. objectAtPath finds them without such a flag, while
  // require follows the same rule as find and throws.
  EXPECT_NE(engine.findObjectOfType<Counter>(true), nullptr);
  EXPECT_EQ(engine.objectAtPath("Panel/Child"), &child);
  EXPECT_THROW(engine.require("Child"), EngineError);
}

// A type answered from a registry, and a subclass that goes into the same registry.
struct Tracked : Behaviour {
  using TrackedType = Tracked;
};
// The inherited alias still names Tracked, not this type.
struct TrackedKind : Tracked {};

// The answer a walk of the tree gives, to hold the registry's answer against.
std::vector<Tracked*> walkFor(const Engine& engine, bool includeInactive) {
  std::vector<Tracked*> out;
  engine.forEachObject(
      [&out](GameObject& o) {
        // Subclasses count as well, so an object with a Tracked and a TrackedKind adds two
        // entries.
        for (Tracked* t : o.getComponents<Tracked>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

class RegistryTest : public SceneTest {
 protected:
  // A(B(C), D) E(F) G, each with a tracked component, two on D.
  RegistryTest() {
    // The roots are made before their children, so the creation order is A E G B C D F while the
    // tree order is A B C D E F G. A registry that answered in creation order would fail the first
    // comparison.
    for (const char* name : {"A", "E", "G"}) add(name, nullptr);
    add("B", &obj("A"));
    add("C", &obj("B"));
    add("D", &obj("A")).addComponent<TrackedKind>();
    add("F", &obj("E"));
  }
  GameObject& add(const char* name, GameObject* parent) {
    GameObject& o = engine.createObject(name, parent);
    o.addComponent<Tracked>();
    // The pointer stays in the map when the object is destroyed, so a name must not be looked up
    // after that.
    made[name] = &o;
    return o;
  }
  // A name that was never added throws std::out_of_range instead of giving a null reference.
  GameObject& obj(const std::string& name) { return *made.at(name); }
  std::map<std::string, GameObject*> made;
  // Compares order as well as content, with and without inactive objects. The single lookup must
  // give the first entry of the list, or null when the list is empty.
  void expectSameAsWalk(const char* step) {
    SCOPED_TRACE(step);
    for (const bool inactive : {false, true}) {
      const std::vector<Tracked*> walked = walkFor(engine, inactive);
      EXPECT_EQ(engine.findObjectsOfType<Tracked>(inactive), walked);
      EXPECT_EQ(engine.findObjectOfType<Tracked>(inactive), walked.empty() ? nullptr : walked[0]);
    }
  }
};

TEST_F(RegistryTest, AnswersLikeATreeWalkThroughMovesDeactivationAndDestruction) {
  expectSameAsWalk("built");
  // The tree is now A(B, D) E(F(C)) G, so C moves from third place to after F.
  obj("C").setParent(&obj("F"));  // re-parent into a later subtree
  expectSameAsWalk("re-parented");
  obj("A").setParent(&obj("G"));
  obj("A").setParent(nullptr);  // back at the root, now the last root: re-ordered
  expectSameAsWalk("re-ordered");
  // The newest component belongs in the middle: E(F(C), H) comes before G and A.
  add("H", &obj("E"));  // made under an earlier object
  obj("G").addComponent<TrackedKind>();
  expectSameAsWalk("added in the middle");
  // Hides E, F, C and H from the active-only answer, while the full answer keeps them.
  obj("E").setActive(false);
  expectSameAsWalk("deactivated");
  // H goes at once, while the extra component on D and the whole of B are only queued. Both
  // answers must agree in this in-between state as well.
  engine.destroyNow(obj("H"));
  engine.destroy(*obj("D").getComponent<TrackedKind>());
  engine.destroy(obj("B"));
  expectSameAsWalk("destroy queued");
  stepFrames(1);
  expectSameAsWalk("destroyed");
  // C outlives B because it was moved under F earlier.
  EXPECT_EQ(engine.findObjectsOfType<Tracked>(true).size(), 7u);  // A C D E F, two on G
  obj("E").setActive(true);
  engine.loadSceneNow(1);
  expectSameAsWalk("next scene");
  EXPECT_TRUE(engine.findObjectsOfType<Tracked>(true).empty());
}

TEST_F(RegistryTest, TemplatePrototypesAreNotFoundTheirClonesAre) {
  engine.templates().add("Things/Tracked", [](GameObject& root) {
    root.addComponent<Tracked>();
    root.engine().createObject("Part", &root).addComponent<TrackedKind>();
  });
  (void)engine.templates().prototype("Things/Tracked");
  // The prototype has two tracked components of its own. If they were found, the TrackedKind count
  // further down would be 3 instead of 2.
  expectSameAsWalk("prototype built");
  InstantiateOptions underB;
  underB.parent = &obj("B");
  GameObject& clone = engine.instantiate("Things/Tracked", underB);
  expectSameAsWalk("instantiated");
  EXPECT_EQ(engine.findObjectsOfType<TrackedKind>().size(), 2u);  // D's and the clone's part
  // The new builder replaces the old one under the same name. The clone must not depend on the
  // prototype that is freed, since it is destroyed only afterwards.
  engine.templates().add("Things/Tracked", [](GameObject&) {});   // frees the old prototype
  engine.destroyNow(clone);
  expectSameAsWalk("clone destroyed");
}

TEST_F(SceneTest, TemplatesCloneByNameAndCanBeReadWithoutInstantiating) {
  struct Price : Behaviour {
    int price = 0;
    // Tells a clone from a prototype: the creation hook runs for the clone and not for the
    // prototype.
    bool created = false;
    void whenCreated() override { created = true; }
  };
  engine.templates().add("Bikes/bike1", [](GameObject& root) {
    root.transform().localPosition = {1, 2, 3};
    root.addComponent<Price>().price = 250;
    root.engine().createObject("Wheel", &root);
  });
  const GameObject& proto = engine.templates().prototype("Bikes/bike1");
  EXPECT_EQ(proto.requireComponent<Price>().price, 250);
  EXPECT_FALSE(proto.requireComponent<Price>().created);
  EXPECT_EQ(engine.find("bike1"), nullptr);

  GameObject& a = engine.instantiate("Bikes/bike1");
  // The given position replaces the one set by the builder, whereas the first clone keeps (1, 2,
  // 3).
  GameObject& b = engine.instantiate(
      "Bikes/bike1", {.position = Vec3(9, 0, 0), .rotation = {}, .parent = nullptr});
  EXPECT_EQ(a.name(), "bike1(Clone)");
  EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(b.transform().position(), Vec3(9, 0, 0));
  EXPECT_TRUE(a.requireComponent<Price>().created);
  // Both clones are roots with the same name, so the second needs an index to make its path
  // unique. That same path leads back to the object through objectAtPath.
  EXPECT_EQ(b.path(), "bike1(Clone)[2]");
  EXPECT_EQ(b.child(0).path(), "bike1(Clone)[2]/Wheel");
  EXPECT_EQ(engine.objectAtPath("bike1(Clone)[2]/Wheel"), &b.child(0));
  EXPECT_THROW(engine.instantiate("Bikes/bike9"), EngineError);
  // The clone has one child, Wheel, so index 3 is out of range and throws.
  EXPECT_THROW(b.child(3), EngineError);
}

TEST_F(SceneTest, TemplateThatFailsToBuildLeavesNothingBehind) {
  engine.templates().add("Menus/Broken", [](GameObject& root) {
    // Made before the builder throws, so the object count would show it if a failed build were not
    // cleaned up.
    root.engine().createObject("Half", &root);
    root.engine().require("Missing");
  });
  const std::size_t before = engine.objectCount();
  EXPECT_THROW(engine.instantiate("Menus/Broken"), EngineError);
  EXPECT_EQ(engine.objectCount(), before);
}

}  // namespace
}  // namespace engine::testing
