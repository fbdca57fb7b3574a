/*
 * Presses menu buttons that stand in the world and are hit through a camera and a collider, and
 * follows a bird around its way-points. Both fixtures store a builder that runs when the menu
 * scene opens, so their camera, button and duck pointers are usable only after that. Button tests
 * turn a world position into a pixel, tap it and look at sound, scene and loading flag; bird tests
 * step frames and watch the leg number and the position.
 */
#include "game/classic/menu_widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classic_menus_fixture.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {
namespace {

using AddButton = std::function<ClassicMenuButton&(engine::GameObject&)>;

// Hides the concrete button class behind a function that returns the common base, so one table can
// hold buttons of different types.
template <class T>
AddButton add() {
  return [](engine::GameObject& object) -> ClassicMenuButton& { return object.addComponent<T>(); };
}

// The menu's camera at the origin looking along +Z and one button 10 units in front of it.
class MenuWidgetsTest : public ClassicMenusTest {
 protected:
  void openButton(AddButton addButton, bool colliderOnChild = false) {
    buildMenu = [this, addButton, colliderOnChild] {
      engine::GameObject& eye = engine.createObject("Camera");
      eye.setTag("MainCamera");
      camera = &eye.addComponent<engine::Camera>();
      engine::GameObject& object = engine.createObject("Button");
      object.transform().setPosition({0.0f, 0.0f, 10.0f});
      object.addComponent<engine::AudioSource>();
      // With the collider on the child, the press hits an object that does not carry the button
      // itself and must still reach the component on its parent.
      engine::GameObject& shape = colliderOnChild ? engine.createObject("Mesh", &object) : object;
      shape.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      button = &addButton(object);
      button->btnClick = engine::makeTone("click", 880.0f, 0.1);
    };
    openScene(kMenuScene);
    // The objects were placed without a physics step, so the colliders are brought up to date here
    // for a tap that comes right after opening.
    physics->syncTransforms();
  }
  // Viewport coordinates run from 0 to 1 with y upwards, pixels with y downwards, hence 1 - v.y.
  // The button on the camera's axis is at 0.5, 0.5 and so at pixel 512, 384. This holds for a 1024
  // by 768 screen.
  engine::Vec2 pixelOf(engine::Vec3 world) const {
    const engine::Vec3 v = camera->worldToViewportPoint(world);
    return {v.x * 1024.0f, (1.0f - v.y) * 768.0f};
  }
  engine::Vec2 onButton() const { return pixelOf({0.0f, 0.0f, 10.0f}); }

  engine::Camera* camera = nullptr;
  ClassicMenuButton* button = nullptr;
};

// --- Buttons ------------------------------------------------------------------------------

TEST_F(MenuWidgetsTest, APressOnAButtonClicksAndTheTwoThatLeadOnLoadAtOnce) {
  const struct {
    const char* name;
    AddButton addButton;
    bool colliderOnChild;
    const char* scene;  // nullptr: stays
  } cases[] = {
      {"Play", add<PlayButton>(), false, kAnimalSelection},
      {"Weapon", add<WeaponButton>(), true, kGunSelection},
      {"Rate", add<RateButton>(), false, nullptr},
      {"More", add<MoreButton>(), true, nullptr},
      {"Setting", add<SettingButton>(), false, nullptr},
  };
  prefs->setInt(game::keys::kSoundFx, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // loadingstart is static and stays set after Play and Weapon; without the reset the three
    // buttons that stay would seem to have started a load.
    LoadingImage::reset();
    openButton(c.addButton, c.colliderOnChild);
    const int sounds = soundsStarted();
    tapScreen(onButton());
    EXPECT_EQ(soundsStarted(), sounds + 1);
    EXPECT_EQ(activeScene(), c.scene ? c.scene : kMenuScene);
    EXPECT_EQ(LoadingImage::loadingstart, c.scene != nullptr);
  }
}

TEST_F(MenuWidgetsTest, OnlyAPointerGoingDownOnTheButtonCounts) {
  openButton(add<WeaponButton>());
  input->setPointer(onButton(), false);  // moving onto it
  stepFrames(2);
  EXPECT_EQ(activeScene(), kMenuScene);
  tapScreen({10.0f, 10.0f});  // beside it
  EXPECT_EQ(activeScene(), kMenuScene);
  // The same button then answers a real press, so the lack of a reaction before was not a missed
  // collider.
  tapScreen(onButton());
  EXPECT_EQ(activeScene(), kGunSelection);
}

// Opening Play sets kFx to 1, yet the press is silent: the click of these buttons follows
// kSoundFx, a separate key.
TEST_F(MenuWidgetsTest, WithSoundFxNeverWrittenNoButtonMakesASound) {
  openButton(add<PlayButton>());
  tapScreen(onButton());
  EXPECT_EQ(soundsStarted(), 0);
  EXPECT_EQ(activeScene(), kAnimalSelection);
}

TEST_F(MenuWidgetsTest, PlayButtonTurnsEffectsOnAndTimeBackOnBeforeItsFirstFrame) {
  engine.setTimeScale(0.0);
  openButton(add<PlayButton>());
  EXPECT_EQ(prefs->getInt(game::keys::kFx), 1);
  EXPECT_EQ(engine.timeScale(), 1.0);
}

// --- MenuDuck -----------------------------------------------------------------------------

class MenuDuckTest : public ClassicMenusTest {
 protected:
  // Way-points at different heights; the bird flies at y = 5.
  void openDuck() {
    buildMenu = [this] {
      auto point = [this](const char* name, engine::Vec3 at) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setPosition(at);
        return &object;
      };
      engine::GameObject& bird = engine.createObject("Duck");
      bird.transform().setPosition({0.0f, 5.0f, 0.0f});
      bird.addComponent<engine::ClipPlayer>().addClip("fly", 1.0, engine::WrapMode::Loop);
      duck = &bird.addComponent<MenuDuck>();
      duck->point3 = point("P3", {6.0f, 20.0f, 0.0f});  // high above the flight level
      duck->point1 = point("P1", {6.0f, 0.0f, 6.0f});   // below it
      duck->point2 = point("P2", {0.0f, 5.0f, 6.0f});
    };
    openScene(kMenuScene);
  }
  engine::Vec3 position() const { return duck->transform().position(); }

  MenuDuck* duck = nullptr;
};

TEST_F(MenuDuckTest, FliesLevelThroughTheLoopPoint3ThenPoint1ThenPoint2) {
  openDuck();
  EXPECT_TRUE(duck->getComponent<engine::ClipPlayer>()->isPlaying("fly"));
  std::vector<int> legs{duck->path};
  // At 3 units a second: legs of 6, 6 and 8.5 units, a loop in about 6.8 seconds.
  for (int frame = 0; frame < 14 * 60; ++frame) {
    stepFrames(1);
    if (duck->path != legs.back()) legs.push_back(duck->path);
    ASSERT_FLOAT_EQ(position().y, 5.0f);
  }
  // The first round starts 6 units from point3 and takes 18 / 3 = 6 seconds; the second starts at
  // point2, 8.5 units away from point3, and takes about 6.8. After 14 seconds the bird is a little
  // over a second into leg 0 again, which gives seven entries.
  EXPECT_EQ(legs, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_TRUE(duck->getComponent<engine::ClipPlayer>()->isPlaying("fly"));
}

TEST_F(MenuDuckTest, AWayPointOffTheFlightLevelIsReachedStraightAboveOrBelowIt) {
  openDuck();
  // Where the bird was when the leg changed: the change is seen in the frame after arrival.
  auto arrivalOfLeg = [this](int leg) {
    engine::Vec3 before = position();
    while (duck->path == leg) {
      before = position();
      stepFrames(1);
    }
    return before;
  };
  // The legs must be asked for in flying order: for a leg that is not the current one the helper
  // returns at once with the present position.
  const engine::Vec3 underPoint3 = arrivalOfLeg(0);  // point3 is at y 20
  EXPECT_NEAR(underPoint3.x, 6.0f, 1e-4f);
  EXPECT_NEAR(underPoint3.z, 0.0f, 1e-4f);
  const engine::Vec3 overPoint1 = arrivalOfLeg(1);  // point1 is at y 0
  EXPECT_NEAR(overPoint1.x, 6.0f, 1e-4f);
  EXPECT_NEAR(overPoint1.z, 6.0f, 1e-4f);
  EXPECT_NEAR(duck->transform().forward().x, -1.0f, 1e-4f) << "heading for point2";
}

TEST_F(MenuDuckTest, MovesAtMostSpeedTimesTheFrameTime) {
  openDuck();
  // The new speed counts from the next frame: 6 / 60 = 0.1 units. point3 is still nearly 6 units
  // off, so arrival does not shorten the step.
  duck->Speed = 6.0f;
  const engine::Vec3 before = position();
  stepFrames(1);
  EXPECT_NEAR(glm::length(position() - before), 6.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace game::classic::testing
