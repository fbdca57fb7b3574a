// How the mission scenes look and are played by hand: scenery models, ponds, the rifle in view,
// silhouette vision and its switch, and the HUD's touch controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hunt/hud_controls.h"
#include "content/hunt/mission_scenes.h"
#include "content/templates/layers.h"
#include "content/templates/weapon_table.h"
#include "engine/input/input.h"
#include "engine/model/mesh_model.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/terrain_look.h"
#include "game/controls/wall_vision_outline_effect.h"
#include "game/menus/mission_handover.h"
#include "game/mission/ui_reference.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace {

using engine::GameObject;

// Spelled as openScene expects them. The tests that loop over this list open the scenes one after
// another on the same engine, so each pass also covers leaving the scene before it.
const char* const kMissionScenes[] = {"Free Hunting", "Pine Forest", "Savanna",      "Marshland",
                                      "Red Canyon",   "Snowy Ridge", "Autumn Forest"};

// The accessors look their object up again on each call, because loading a scene replaces the
// objects of the last one. Don't keep a reference from gun(), eye() or vision() across
// openMission().
class HuntLooksTest : public content::testing::HuntGameTest {
 protected:
  // The scene loaded as the first mission played in it hands it over (or bare, for the free
  // modes' scene), and its first frame run.
  void openMission(const std::string& scene) {
    // The level list is read from the menu's prototype, so no outcome menu has to be opened to
    // reach it.
    const auto& clear = engine.templates().prototype("Menus/LevelClearMenu");
    for (const LevelInfo& mission : clear.requireComponent<Gameover>().LevelData->Levels) {
      // The first match wins, since several missions may share a scene. With no match nothing is
      // handed over and the scene still opens.
      if (mission.SceneName == scene) {
        game::handOverMission(mission);
        break;
      }
    }
    // This call already runs the scene's first frame, so the handover has to come before it for
    // that frame to see the mission.
    openScene(scene.c_str());
  }
  // A failed ASSERT returns from play() only. The calling test runs on with the failure recorded.
  void play() {
    ASSERT_TRUE(click("Play"));
    stepFrames(1);
  }
  // The file the object's model shows, empty without one.
  static std::string fileOf(const GameObject& object) {
    // A missing component and a component without an asset both give the empty string, so callers
    // can compare names without a null check.
    const auto* model = object.getComponent<engine::MeshModel>();
    return model && model->asset ? model->asset->name : "";
  }
  bool hasModel(const GameObject& object) { return !fileOf(object).empty(); }
  engine::Input& input() { return engine.service<engine::Input>(); }
  // Dereferenced without a check, so a scene with a WeaponHandler must be open.
  kit::WeaponHandler& gun() { return *engine.findObjectOfType<kit::WeaponHandler>(); }
  GameObject& eye() { return object("Player/MainCamera"); }
  WallVisionOutlineEffect& vision() { return eye().requireComponent<WallVisionOutlineEffect>(); }
  // A touch held at the centre of a HUD widget for one frame, then let go.
  void tap(const char* path) {
    const engine::Rect r = object(path).requireComponent<engine::Image>().screenRect();
    // Press and release each get a frame of their own. Set back to back, the release would
    // overwrite the press before any frame had seen it.
    input().setPointer(r.centre(), true);
    stepFrames(1);
    input().setPointer(r.centre(), false);
    stepFrames(1);
  }
};

// --- Scenery ------------------------------------------------------------------------------------

TEST_F(HuntLooksTest, EveryObstacleIsDrawnByAModelAndNoTreeStandsInAPond) {
  for (const char* scene : kMissionScenes) {
    SCOPED_TRACE(scene);
    openMission(scene);
    const GameObject& obstacles = object("Environment/Obstacles");
    // Without this an empty group would pass, because the loop below would have nothing to check.
    ASSERT_GT(obstacles.childCount(), 0u);
    // The conversion to std::string makes this compare text. Two plain char pointers would be
    // compared by address.
    const bool savanna = std::string(scene) == "Savanna";
    for (const auto& obstacle : obstacles.children()) {
      const std::string file = fileOf(*obstacle);
      SCOPED_TRACE(obstacle->name() + " shows " + file);
      if (obstacle->name() == "Rock") {
        EXPECT_TRUE(file == "rock_1" || file == "rock_2" || file == "rock_3");
        EXPECT_NE(obstacle->getComponent<engine::BoxCollider>(), nullptr) << "a shot's target";
      } else if (obstacle->name() == "Tree") {
        const bool savannaTree = file == "tree_savanna";
        const bool forestTree = file == "tree_pine" || file == "tree_broadleaf";
        // A dead tree passes in any scene, the other models only in their own. For example
        // tree_pine in Savanna picks savannaTree, which is false, and fails, while in Pine Forest
        // it picks forestTree and passes.
        EXPECT_TRUE(file == "tree_dead" || (savanna ? savannaTree : forestTree));
        EXPECT_NE(obstacle->getComponent<engine::CapsuleCollider>(), nullptr);
      } else {
        // Whatever is neither Rock nor Tree lands here, so a new kind of obstacle fails on its
        // name until it gets a branch of its own.
        EXPECT_EQ(obstacle->name(), "Reed");
        EXPECT_EQ(file, "reeds");
        EXPECT_NE(obstacle->getComponent<engine::CapsuleCollider>(), nullptr);
      }
    }
    std::vector<const GameObject*> ponds;
    for (const auto& child : object("Environment").children()) {
      if (child->name() == "Water") ponds.push_back(child.get());
    }
    for (const GameObject* pond : ponds) {
      EXPECT_NE(pond->getComponent<engine::WaterSurface>(), nullptr);
      EXPECT_EQ(pond->getComponent<engine::Collider>(), nullptr) << "water stops no bullet";
    }
    // Just these two scenes must have a pond, and exactly one. Elsewhere the number is free, but a
    // pond that is found still has to pass the checks above.
    if (std::string(scene) == "Pine Forest" || std::string(scene) == "Marshland") {
      EXPECT_EQ(ponds.size(), 1u);
    }
    EXPECT_EQ(errors(), "");
  }
}

// Animals must never be sent wading through a pond, nor a tree be put in one.
TEST_F(HuntLooksTest, NoRouteOfAStorySiteRunsUnderWater) {
  // The sites are checked as plain data, with no scene opened. The braced list holds the four
  // sites until the loop ends, so the reference stays valid.
  for (const content::hunt::MissionSite& site :
       {content::hunt::pineForest(), content::hunt::savanna(), content::hunt::marshland(),
        content::hunt::redCanyon()}) {
    SCOPED_TRACE(site.name);
    for (const content::hunt::Route& route : site.routes) {
      const std::size_t n = route.points.size();
      for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec2 a = route.points[i];
        // Routes are closed loops: with four points, i = 3 pairs the last point with point 0, so
        // the leg home is checked too. An empty route never reaches the modulo.
        const engine::Vec2 b = route.points[(i + 1) % n];
        for (int step = 0; step <= 20; ++step) {
          // Each leg is sampled at 21 points, both ends included; step 5 lies a quarter of the way
          // along. The cast matters, since integer division would give 0 for every step below 20.
          const engine::Vec2 p = a + (b - a) * (static_cast<float>(step) / 20.0f);
          EXPECT_FALSE(content::hunt::underWater(site, p))
              << route.name << " at " << p.x << ", " << p.y;
        }
      }
    }
  }
}

// --- The rifle in view --------------------------------------------------------------------------

TEST_F(HuntLooksTest, TheRifleInHandShowsLowRightAndGoesWhileTheScopeIsUp) {
  openMission("Pine Forest");
  play();
  GameObject& rifle = object("Player/MainCamera/Rifle");
  // The position is relative to the camera, the rifle's parent: positive x is right of the view's
  // centre, negative y below it, and z has to lie beyond the near plane or the rifle would be
  // clipped.
  const engine::Vec3 at = rifle.transform().localPosition;
  EXPECT_GT(at.x, 0.0f);
  EXPECT_LT(at.y, 0.0f);
  EXPECT_GT(at.z, eye().requireComponent<engine::Camera>().nearClip);
  ASSERT_EQ(rifle.childCount(), gun().weapons.size()) << "one model per rifle";
  // Lists the models that are switched on and show the file belonging to their name. Two active
  // models give two names and a wrong file gives none, so comparing with a one-name list catches
  // both.
  auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& model : rifle.children()) {
      if (model->activeSelf() && fileOf(*model) == content::rifleFile(model->name()))
        names.push_back(model->name());
    }
    return names;
  };
  EXPECT_EQ(shown(), std::vector<std::string>{gun().currentWeapon()->name});

  gun().toggleScope();
  stepFrames(1);
  // The parent is checked rather than the single models, since hiding it hides whichever rifle is
  // in hand.
  EXPECT_FALSE(rifle.activeInHierarchy());
  gun().toggleScope();
  stepFrames(1);
  EXPECT_TRUE(rifle.activeInHierarchy());

  gun().switchWeapon();
  stepFrames(1);
  // The expected name is read from the gun again, so the test doesn't depend on which rifle comes
  // next.
  EXPECT_EQ(shown(), std::vector<std::string>{gun().currentWeapon()->name});
  EXPECT_EQ(errors(), "");
}

// --- Silhouette vision --------------------------------------------------------------------------

TEST_F(HuntLooksTest, AnimalsAreOnTheVisionLayersAndTheGroundAndCoverHideThem) {
  openMission("Pine Forest");
  const WallVisionOutlineEffect& effect = vision();
  EXPECT_FALSE(effect.enabled()) << "off until the player switches it on";
  const auto& clear = engine.templates().prototype("Menus/LevelClearMenu");
  // The species' prototypes are checked, so the result doesn't depend on which animals this
  // mission spawns.
  for (const AnimalLilst& species : clear.requireComponent<Gameover>().LevelData->Animalslist) {
    SCOPED_TRACE(species.PreafbObj);
    const GameObject& animal = engine.templates().prototype(species.PreafbObj);
    EXPECT_NE(effect.wallVisionLayer & engine::layerMask({animal.layer()}), 0u);
    // The two masks must stay apart: an animal on both would count as its own cover.
    EXPECT_EQ(effect.occluderLayer & engine::layerMask({animal.layer()}), 0u);
  }
  for (int occluder : {content::layers::kTerrain, content::layers::kObstacles}) {
    EXPECT_NE(effect.occluderLayer & engine::layerMask({occluder}), 0u);
    EXPECT_EQ(effect.wallVisionLayer & engine::layerMask({occluder}), 0u);
  }
  EXPECT_FALSE(effect.occluderShader.empty());
}

// The button switches the effect on and the key switches it off again, which shows that both act
// on one shared state.
TEST_F(HuntLooksTest, TheVisionButtonAndTheVisionKeyEachSwitchTheEffect) {
  for (const char* scene : kMissionScenes) {
    SCOPED_TRACE(scene);
    openMission(scene);
    play();
    ASSERT_TRUE(click("Toggle"));
    stepFrames(1);
    EXPECT_TRUE(vision().enabled());
    // The silhouette camera exists only while the effect is on. Finding it by name also reveals
    // one left behind after switching off.
    EXPECT_NE(engine.find(WallVisionOutlineEffect::kSilhouetteCameraName), nullptr);
    EXPECT_TRUE(object("HUD/HudPanel/VisionOnFace").requireComponent<engine::Image>().enabled());

    input().setButton("Vision", true);  // T on a keyboard
    stepFrames(1);
    // Letting go must not switch the effect again, and the key must not stay down into the next
    // scene of the loop.
    input().setButton("Vision", false);
    stepFrames(1);
    EXPECT_FALSE(vision().enabled());
    EXPECT_EQ(engine.find(WallVisionOutlineEffect::kSilhouetteCameraName), nullptr);
    EXPECT_FALSE(object("HUD/HudPanel/VisionOnFace").requireComponent<engine::Image>().enabled());
    EXPECT_EQ(errors(), "");
  }
}

// The kill report is drawn only while it plays: between kills no empty plate covers the view.
TEST_F(HuntLooksTest, TheKillReportShowsWhilePlayingAndFadesAway) {
  openMission("Pine Forest");
  play();
  const engine::Image& plate = object("HUD/HudPanel/InfoJpeg").requireComponent<engine::Image>();
  const engine::Text& distance = object("HUD/HudPanel/InfoText").requireComponent<engine::Text>();
  stepFrames(1);
  EXPECT_EQ(plate.colour.a, 0.0f);
  EXPECT_EQ(distance.colour.a, 0.0f);

  // Called directly, so the report can be tested without shooting an animal.
  UiReference::This->showStats(Animals::STAG, 42.0f);
  stepFrames(1);
  // Copied, because plate is a reference whose alpha goes on changing. The plate is compared with
  // its own peak, while the text reaches full opacity.
  const float shown = plate.colour.a;  // the plate's own translucency
  EXPECT_GT(shown, 0.0f);
  EXPECT_EQ(distance.colour.a, 1.0f);
  // The two waits bracket the fade: partly faded after about 1.75 seconds, gone after about 2.25.
  // A change to the report's length has to be matched here.
  stepSeconds(1.75);  // into the last quarter
  EXPECT_GT(plate.colour.a, 0.0f);
  EXPECT_LT(plate.colour.a, shown);
  stepSeconds(0.5);
  EXPECT_EQ(plate.colour.a, 0.0f);
  EXPECT_EQ(errors(), "");
}

// --- Touch controls -----------------------------------------------------------------------------

TEST_F(HuntLooksTest, WithoutATouchScreenTheHudKeepsItsClickButtonsAndMapsNoTouches) {
  openMission("Pine Forest");
  play();
  stepFrames(1);
  EXPECT_FALSE(object("HUD/HudPanel/TouchControls").activeSelf());
  EXPECT_TRUE(object("HUD/HudPanel/Fire").activeSelf());
  EXPECT_TRUE(object("HUD/HudPanel/Zoom").activeSelf());
  EXPECT_TRUE(input().touchControls().buttons.empty());
  EXPECT_TRUE(input().touchControls().sticks.empty());
}

TEST_F(HuntLooksTest, OnATouchScreenTheSticksAndPadsMapOntoTheDesktopInputNames) {
  openMission("Pine Forest");
  play();
  // Switched on with the mission already running; the HUD takes it up on the next frame.
  input().setTouchScreen(true);
  stepFrames(1);
  EXPECT_TRUE(object("HUD/HudPanel/TouchControls").activeSelf());
  EXPECT_FALSE(object("HUD/HudPanel/Fire").activeSelf()) << "one touch must not act twice";
  EXPECT_FALSE(object("HUD/HudPanel/Zoom").activeSelf());

  auto rectOf = [&](const std::string& widget) {
    return object(("HUD/HudPanel/TouchControls/" + widget).c_str())
        .requireComponent<engine::Image>()
        .screenRect();
  };
  // Compared exactly, because the mapped area should be the widget's own rectangle and not one
  // worked out separately.
  auto same = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  const engine::TouchControls& mapped = input().touchControls();
  struct Pad {
    const char* widget;
    const char* button;
  };
  for (const Pad& pad :
       {Pad{"FirePad", "Fire"}, Pad{"ZoomPad", "Zoom"}, Pad{"PausePad", "Pause"}}) {
    SCOPED_TRACE(pad.widget);
    // Searched by button name, so the order in which the HUD maps its pads is free.
    const auto found =
        std::find_if(mapped.buttons.begin(), mapped.buttons.end(),
                     [&](const engine::TouchButton& b) { return b.button == pad.button; });
    // Must be an ASSERT: the next line dereferences the iterator, which is not allowed at the end.
    ASSERT_NE(found, mapped.buttons.end());
    EXPECT_TRUE(same(found->rect, rectOf(pad.widget)));
  }
  struct Stick {
    const char* widget;
    const char* horizontal;
    const char* vertical;
  };
  for (const Stick& stick :
       {Stick{"MoveStick", "Horizontal", "Vertical"}, Stick{"LookStick", "Mouse X", "Mouse Y"}}) {
    SCOPED_TRACE(stick.widget);
    const auto found = std::find_if(
        mapped.sticks.begin(), mapped.sticks.end(),
        [&](const engine::TouchStick& s) { return s.horizontalAxis == stick.horizontal; });
    ASSERT_NE(found, mapped.sticks.end());
    EXPECT_EQ(found->verticalAxis, stick.vertical);
    EXPECT_TRUE(same(found->rect, rectOf(stick.widget)));
  }
}

TEST_F(HuntLooksTest, TouchesOnThePadsAndTheLookStickPlayTheMission) {
  // Has to come before openMission(), since it loads the Splash scene and would replace the
  // mission.
  startAdManager();  // the pause menu shows an interstitial
  openMission("Pine Forest");
  play();
  input().setTouchScreen(true);
  stepFrames(1);

  tap("HUD/HudPanel/TouchControls/FirePad");
  // Exactly one shot, though the tap spans two frames.
  EXPECT_EQ(gun().shotsFired(), 1);
  tap("HUD/HudPanel/TouchControls/ZoomPad");
  EXPECT_TRUE(gun().scoped());
  tap("HUD/HudPanel/TouchControls/ZoomPad");
  EXPECT_FALSE(gun().scoped());

  // Held right of the look stick's centre, the player turns right.
  const float yawBefore = object("Player").transform().eulerAngles().y;
  const engine::Rect look =
      object("HUD/HudPanel/TouchControls/LookStick").requireComponent<engine::Image>().screenRect();
  // With x = 1000 and width = 200 the touch lands at 1180, 80 right of the centre at 1100, or four
  // fifths of the way to the edge. The height stays at the centre, so the push is purely sideways.
  input().setPointer({look.x + look.width * 0.9f, look.centre().y}, true);
  stepFrames(10);
  input().setPointer({look.x + look.width * 0.9f, look.centre().y}, false);
  stepFrames(1);
  // The remainder brings the difference into -180 to 180, so crossing north still reads as a right
  // turn: from 350 to 10 degrees the plain difference is -340, the remainder 20.
  EXPECT_GT(std::remainder(object("Player").transform().eulerAngles().y - yawBefore, 360.0f), 5.0f);

  tap("HUD/HudPanel/TouchControls/PausePad");
  EXPECT_NE(engine.find("PauseMenu(Clone)"), nullptr);
  EXPECT_EQ(errors(), "");
}

TEST_F(HuntLooksTest, AHiddenHudLetsGoOfTheTouchControls) {
  openMission("Pine Forest");
  play();
  input().setTouchScreen(true);
  stepFrames(1);
  // Shows that there was a mapping to lose, so the empty lists below are the result of hiding the
  // panel.
  ASSERT_FALSE(input().touchControls().buttons.empty());
  // The touch screen stays on, so it is the hidden panel alone that has to clear the mapping.
  object("HUD/HudPanel").setActive(false);  // as an outcome screen hides it
  stepFrames(1);
  EXPECT_TRUE(input().touchControls().buttons.empty());
  EXPECT_TRUE(input().touchControls().sticks.empty());
}

}  // namespace
