/*
 * Tests two separate menu manager classes, SniperMode::UIManager and UIManager. The typed tests
 * run one body for both and cover the static Instance and scene loading; the later tests drive the
 * SniperMode class in a small hand-built menu scene. Static state outlives a test's engine, so the
 * base fixture resets it on both sides of a test. Handlers that are expected to fail go through
 * press(), and the tests then look for the error in the engine's log.
 */
#include "game/menus/ui_manager.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace {

using engine::LogKind;

// A quiet engine with an in-memory store, the "Menus/Settings" overlay and fresh static state.
class MenusTest : public ::testing::Test {
 protected:
  MenusTest() {
    engine.log().setEcho(false);
    engine.provide(engine::Prefs::inMemory());
    // The root gets a pose away from the origin so that a test can tell whether a clone kept it.
    engine.templates().add("Menus/Settings", [](engine::GameObject& root) {
      root.transform().localPosition = engine::Vec3(1.0f, 2.0f, 3.0f);
    });
    engine::resetClassWideState();
  }
  // The destructor body runs before members are destroyed, so the reset happens while the engine
  // still exists.
  ~MenusTest() override { engine::resetClassWideState(); }

  // A step is 1/60 s, so 30 frames are half a second at time scale 1.
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  // Runs `handler` as the engine runs a button handler; true when it ran to its end.
  template <class F>
  bool press(F&& handler) {
    // Stays false when the handler throws, because the assignment after the call is then skipped.
    bool finished = false;
    engine.guard("button", [&] {
      handler();
      finished = true;
    });
    return finished;
  }

  engine::Engine engine;
};

// --- What differs between the twins, and what must not --------------------------------------

// Scene 0 holds one manager of the twin; scenes 1 and 2 hold none.
template <class Twin>
class UIManagerTwinTest : public MenusTest {
 protected:
  // The build list must be set before scene 0 is loaded from it. Loading here means that a test
  // body starts with the manager already alive.
  UIManagerTwinTest() {
    auto none = [](engine::Engine&) {};
    engine.setBuild(
        "test",
        {{"Menu", [](engine::Engine& e) { e.createObject("Manager").addComponent<Twin>(); }},
         {"Second", none},
         {"Third", none}});
    engine.loadSceneNow(0);
  }
};

using Twins = ::testing::Types<SniperMode::UIManager, UIManager>;
TYPED_TEST_SUITE(UIManagerTwinTest, Twins);

TYPED_TEST(UIManagerTwinTest, InstanceIsTheManagerCreatedLast) {
  engine::GameObject& first = *this->engine.find("Manager");
  // The fixture is a dependent base class in a typed test, so its members need `this->` and the
  // member template call needs the `template` keyword.
  auto& second = this->engine.createObject("Another").template addComponent<TypeParam>();
  EXPECT_EQ(TypeParam::Instance.get(), &second);

  this->engine.destroyNow(first);  // an older manager going away leaves the live one in place
  EXPECT_EQ(TypeParam::Instance.get(), &second);
}

TYPED_TEST(UIManagerTwinTest, InstanceReadsGoneOnceItsSceneIsUnloaded) {
  ASSERT_TRUE(TypeParam::Instance);
  this->engine.loadScene(1);
  this->stepFrames(1);
  EXPECT_FALSE(TypeParam::Instance);
  // Access through the emptied reference throws an engine error instead of reaching the destroyed
  // manager.
  EXPECT_THROW(TypeParam::Instance->btnsound(), engine::EngineError);
}

TYPED_TEST(UIManagerTwinTest, SceneToLoadLoadsTheTwinsOwnBuildIndexInTheBackground) {
  // The two classes read separate constants. Different indices, 1 and 2, would expose a twin that
  // read the other one's value.
  SniperMode::Constants::scenetoload = 1;
  Constants::scenetoload = 2;
  const int expected = std::is_same_v<TypeParam, SniperMode::UIManager> ? 1 : 2;

  TypeParam::Instance->call("SceneToLoad");  // as a button binds it
  this->stepFrames(1);
  EXPECT_EQ(this->engine.activeSceneIndex(), 0);  // still loading
  this->stepFrames(30);
  EXPECT_EQ(this->engine.activeSceneIndex(), expected);
}

// --- The current twin in a menu scene ----------------------------------------------------------

// Counts how often its object was switched on and off.
struct SwitchCounter : engine::Behaviour {
  // Both directions add to the same count, so one change of state adds exactly 1, whichever way it
  // goes.
  int switches = 0;
  void whenEnabled() override { ++switches; }
  void whenDisabled() override { ++switches; }
};

// A manager with HUD and button sound, a "Panels" container whose first child is an inactive
// panel, and an object tagged "shop".
class MenuSceneTest : public MenusTest {
 protected:
  MenuSceneTest() {
    engine.provide(std::make_unique<engine::AudioMixer>());
    manager.hudmenu = hud;
    manager.buttonsound = &managerObject.addComponent<engine::AudioSource>();
    manager.buttonsound->setClip(engine::makeTone("click", 880.0f, 1.0));
    engine.createObject("Panel", &panels).setActive(false);
    engine.createObject("Other", &panels).setActive(false);
    engine.createObject("Shop").setTag("shop");
  }

  // Members are initialised in declaration order, after the base has built the engine and before
  // the constructor body wires them together. managerObject must therefore stay above manager, and
  // hud above hudSwitches.
  engine::GameObject& managerObject = engine.createObject("Manager");
  SniperMode::UIManager& manager = managerObject.addComponent<SniperMode::UIManager>();
  engine::GameObject& hud = engine.createObject("HUD");
  SwitchCounter& hudSwitches = hud.addComponent<SwitchCounter>();
  engine::GameObject& panels = engine.createObject("Panels");
};

TEST_F(MenuSceneTest, MenuByNameSwitchesTheContainersFirstChildOnly) {
  manager.call("EnableMenuusingname", std::string("Panels"));
  EXPECT_TRUE(panels.child(0).activeSelf());
  EXPECT_FALSE(panels.child(1).activeSelf());
  EXPECT_TRUE(panels.activeSelf());

  SniperMode::UIManager::DisableMenuusingname("Panels");
  EXPECT_FALSE(panels.child(0).activeSelf());
  EXPECT_TRUE(panels.activeSelf());

  panels.setActive(false);  // an inactive container is not found
  EXPECT_FALSE(press([] { SniperMode::UIManager::EnableMenuusingname("Panels"); }));
  EXPECT_FALSE(panels.activeSelf());
  EXPECT_FALSE(panels.child(0).activeSelf());
  EXPECT_TRUE(engine.log().contains("missing object: Panels", LogKind::Error));
}

TEST_F(MenuSceneTest, MenuByTagSeesActiveObjectsOnly) {
  engine::GameObject& shop = *engine.findWithTag("shop");
  SniperMode::UIManager::DisableMenuusingtag("shop");
  EXPECT_FALSE(shop.activeSelf());

  // Disabling by tag cannot be undone by tag: the object just switched off is no longer found, so
  // enabling it logs one error and leaves it off.
  EXPECT_FALSE(press([] { SniperMode::UIManager::EnableMenuusingtag("shop"); }));
  EXPECT_FALSE(shop.activeSelf());
  EXPECT_EQ(engine.log().count(LogKind::Error), 1u);
}

TEST_F(MenuSceneTest, HudOperationsSwitchOnlyWhenTheFlagDiffers) {
  struct Case {
    bool startActive;
    const char* operation;
    bool endActive;
    int switches;
  };
  const Case cases[] = {
      {true, "Enablehudmenu", true, 0},
      {false, "DisableHudmenu", false, 0},
      {false, "Enablehudmenu", true, 1},
      {true, "DisableHudmenu", false, 1},
  };
  for (const Case& c : cases) {
    hud.setActive(c.startActive);
    // Cleared after setActive(), which can count a switch itself. The second row, for example,
    // turns the HUD from active to inactive on the line above, and that change must not be charged
    // to the operation.
    hudSwitches.switches = 0;
    manager.call(c.operation);
    EXPECT_EQ(hud.activeSelf(), c.endActive) << c.operation << " from " << c.startActive;
    EXPECT_EQ(hudSwitches.switches, c.switches) << c.operation << " from " << c.startActive;
  }

  // With the reference emptied the operation ends in an error that names the field.
  manager.hudmenu.reset();
  EXPECT_FALSE(press([&] { manager.Enablehudmenu(); }));
  EXPECT_TRUE(engine.log().contains("missing object: hudmenu", LogKind::Error));
}

TEST_F(MenuSceneTest, DelayedOverlayWaitsForGameTime) {
  engine.setTimeScale(0.0);
  engine::Behaviour& caller = engine.createObject("Caller").addComponent<engine::Behaviour>();
  caller.startSequence(
      SniperMode::UIManager::Instance->InstantitatePrefabWithDelay(0.5f, "Settings"));
  // No frame has been stepped yet, so the logged name does not depend on the wait having run out.
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back().text, "Settings");
  EXPECT_EQ(engine.log().lines().back().kind, LogKind::Line);

  stepFrames(120);  // paused: the wait does not run out
  EXPECT_EQ(engine.find("Settings(Clone)"), nullptr);

  engine.setTimeScale(1.0);
  // The 0.5 s delay equals 30 frames. The first 20 frames reach 0.33 s, too early for the overlay,
  // and the next 20 reach 0.67 s. Had the 120 paused frames counted, the overlay would already be
  // there.
  stepFrames(20);
  EXPECT_EQ(engine.find("Settings(Clone)"), nullptr);
  stepFrames(20);
  engine::GameObject* overlay = engine.find("Settings(Clone)");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parent(), nullptr);  // at the scene root, with the template's own pose
  EXPECT_EQ(overlay->transform().position(), engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(MenuSceneTest, MissingOverlayTemplateEndsTheHandlerWithOneError) {
  // Counted before the call, so that a failed lookup is seen to leave no half-made object behind.
  const std::size_t objects = engine.objectCount();
  EXPECT_FALSE(press([] { SniperMode::UIManager::InstantitatePrefab("Setings"); }));
  EXPECT_EQ(engine.log().count(LogKind::Error), 1u);
  EXPECT_TRUE(engine.log().contains("Menus/Setings", LogKind::Error));
  EXPECT_EQ(engine.objectCount(), objects);
}

TEST_F(MenuSceneTest, ButtonSoundPlaysFromItsStart) {
  manager.btnsound();
  stepFrames(30);
  EXPECT_GT(manager.buttonsound->time(), 0.4);
  manager.call("btnsound");
  EXPECT_TRUE(manager.buttonsound->isPlaying());
  // An exact 0.0 can be expected because no frame is stepped between the second call and this
  // check.
  EXPECT_EQ(manager.buttonsound->time(), 0.0);

  manager.buttonsound.reset();
  EXPECT_FALSE(press([&] { manager.btnsound(); }));
  EXPECT_TRUE(engine.log().contains("missing object: buttonsound", LogKind::Error));
}

}  // namespace
