// The classic flow's 3D menu: buttons that are scene objects with a collider and one of the
// components below, and a decorative bird that flies a loop through the scene.
//
// A button reacts when the pointer goes down on its collider, as seen through the main camera
// (the enabled camera tagged "MainCamera"; it needs the PhysicsWorld service), unless a retained
// widget lies under the pointer (an overlay over the menu takes its own taps). Moving the pointer
// onto or off it does nothing. "Click" plays btnClick once on the button's own AudioSource, and
// only while "soundfx" reads 1.
//
//   PlayButton     before its first frame "FX" = 1 and time scale 1; pressed: click, raise
//                  LoadingImage::loadingstart, load "AnimalSelection"
//   WeaponButton   pressed: click, raise loadingstart, load "GunSelection"
//   SettingButton  pressed: click, open the shared settings overlay ("Menus/Settings")
//   RateButton, MoreButton   pressed: click
//
// A scene sets on each button: a collider on the object (or its children), an AudioSource,
// btnClick (sound), normalTexture and hoverTexture (picture names, not switched here).
//
// MenuDuck: a scene sets point1, point2, point3 (way-point objects), optionally Speed, and puts a
// ClipPlayer with a looping "fly" clip on the bird's object. The bird flies level at its own
// height, point3 -> point1 -> point2 -> point3 ...
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/state/scene_names.h"

// What every classic 3D menu button shares.
class ClassicMenuButton : public engine::Behaviour {
 public:
  std::string normalTexture;  // picture names, scene content
  std::string hoverTexture;
  std::shared_ptr<const engine::AudioClip> btnClick;

  // Looks for a pointer going down this frame on this button's collider.
  void everyFrame() override;

  // What a press on the button does; the pointer routing above calls it.
  virtual void press();

  // True when the pointer went down this frame on this object's collider (or a child's).
  bool pointerWentDownOnThis() const;

 protected:
  void click();
  void loadWithLoadingFlag(const char* scene);
};

class PlayButton : public ClassicMenuButton {
 public:
  static constexpr const char* kScene = game::names::classic::kAnimalChoice;
  void beforeFirstFrame() override;
  void press() override;
};

class WeaponButton : public ClassicMenuButton {
 public:
  static constexpr const char* kScene = game::names::classic::kGunShop;
  void press() override;
};

class RateButton : public ClassicMenuButton {};
class MoreButton : public ClassicMenuButton {};
class SettingButton : public ClassicMenuButton {
 public:
  static constexpr const char* kOverlay = "Settings";
  void press() override;
};

class MenuDuck : public engine::Behaviour {
 public:
  static constexpr const char* kFlyClip = "fly";
  static constexpr double kFade = 0.1;  // seconds

  engine::Ref<engine::GameObject> point1, point2, point3;  // the loop's way-points
  float Speed = 3.0f;                                      // units per second
  int path = 0;  // the current leg: 0 heading for point3, 1 for point1, 2 for point2
  engine::Vec3 targetPosition{0.0f};

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  void fly();
  void nextLegIfArrived();
};
