// scenehandler: the camera and panel handler of the ride's menu scene with the garage.
//
//   auto& handler = menuRoot.addComponent<scenehandler>();  // or SniperMode::scenehandler
//   handler.menuscene = &menuScenery;     handler.garage = &garageScenery;
//   handler.mainmenu = &mainMenuPanel;    handler.privacypolicy = &privacyPanel;
//   handler.menurotatepoint = &circleCentre;  handler.menurotstartpoint = &cameraStart;
//   handler.points = {&bike0CameraPoint, ...};       // one per bike index the garage shows
//   handler.lookatpoints = {&bike0LookAt, ...};      // one per bike index
//
// The camera is the active object tagged "MainCamera" (found before the first frame). While an
// active object tagged "MainMenu" exists the camera circles menurotatepoint at 10 degrees a
// second; otherwise it glides towards points[currentcar] (each frame covering the frame's
// duration as a fraction of the distance left) and looks at lookatpoints[currentcar].
// On a store without "privacypolicy" the privacy panel shows and the main menu hides until
// Aceept. ::scenehandler reads ::Constants::currentcar, SniperMode::scenehandler the current one.
//
// Operations (buttons): enablemenuscene, disablemenuscene, enablegarage, disablegarage, Aceept,
// setcampos.
#pragma once

#include <vector>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "game/state/constants.h"

namespace game::ride {

template <class State, class Self>
class SceneHandler : public engine::Behaviour {
 public:
  static constexpr float kMenuCircleDegreesPerSecond = 10.0f;

  // The handler created last; it stays set after its scene is gone (then it reads empty).
  static inline engine::Ref<Self> Instance;

  engine::Ref<engine::GameObject> menuscene;
  engine::Ref<engine::GameObject> mainmenu;
  engine::Ref<engine::GameObject> privacypolicy;
  engine::Ref<engine::GameObject> garage;
  engine::Ref<engine::GameObject> menurotatepoint;
  engine::Ref<engine::GameObject> menurotstartpoint;
  engine::Ref<engine::GameObject> cam;  // found before the first frame
  std::vector<engine::Ref<engine::GameObject>> points;
  std::vector<engine::Ref<engine::GameObject>> lookatpoints;

  void whenCreated() override;
  void beforeFirstFrame() override;
  void everyFrame() override;

  // --- Operations ---
  void setcampos();
  void enablemenuscene() { menuscene->setActive(true); }
  void disablemenuscene() { menuscene->setActive(false); }
  void enablegarage() { garage->setActive(true); }
  void disablegarage() { garage->setActive(false); }
  void Aceept();

  const engine::OperationTable& operations() const override;

  static void reset() { Instance.reset(); }  // test fixtures only

 private:
  void circleMenuCamera();
  void glideToBike();
};

}  // namespace game::ride

class scenehandler : public game::ride::SceneHandler<::Constants, ::scenehandler> {};

namespace SniperMode {

class scenehandler
    : public game::ride::SceneHandler<SniperMode::Constants, SniperMode::scenehandler> {};

}  // namespace SniperMode

// Each twin's instance is its own class-wide field.
inline const bool kScenehandlerResetsRegistered =
    engine::registerReset(&SniperMode::scenehandler::reset) &&
    engine::registerReset(&::scenehandler::reset);
