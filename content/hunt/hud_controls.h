// The mission HUD's touch controls and its Vision switch.
//
// TouchControlsHud (on the HUD panel) shows the on-screen sticks and pads while the Input
// service reports a touch screen, and maps them every frame onto the names the desktop controls
// feed: the move stick drives "Horizontal"/"Vertical", the look stick "Mouse X"/"Mouse Y", the
// pads hold "Fire", "Zoom" and "Pause". The click buttons the pads stand in for (the HUD's Fire
// and Zoom) are hidden meanwhile, so one touch never acts twice. Without a touch screen the pads
// are hidden and nothing is mapped. A touch control follows its widget's rect on screen.
//
// VisionSwitch (on the HUD panel) turns the weapon camera's silhouette vision on and off: the
// "Vision" input button (T on a keyboard) or the HUD's "Vision" button (operation "Toggle").
//
// BannerClearance (on the HUD panel, given its counters) keeps them clear of an ad banner across
// the top: while one shows, its widgets sit that much lower than they were built; otherwise where
// they were built.
//
// ReportFade (on each animated part of the kill report) shows its object's images and texts,
// and its children's, only while its state animator plays the report, fading out over the
// report's last quarter; between kills the report is not drawn.
//
//   UiReference& hud = buildMissionHud(engine, fire, zoom);  // the touch controls come with it
//   addVisionSwitch(hud, eye.requireComponent<WallVisionOutlineEffect>());
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

class UiReference;
class WallVisionOutlineEffect;

namespace content::hunt {

class ReportFade : public engine::Behaviour {
 public:
  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  struct Faded {
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    float alpha = 1.0f;  // as the scene set it
  };
  float visibility() const;
  std::vector<Faded> faded_;
};

class BannerClearance : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Widget>> widgets;  // the ones it moves, as built

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  struct Placed {
    engine::Ref<engine::Widget> widget;
    float builtY = 0.0f;
  };
  std::vector<Placed> placed_;
  float shift_ = 0.0f;
};

class TouchControlsHud : public engine::Behaviour {
 public:
  struct Stick {
    engine::Ref<engine::Image> base;  // the area that takes the touch
    engine::Ref<engine::Image> knob;  // follows the stick's axes
    std::string horizontalAxis;
    std::string verticalAxis;
  };
  struct Pad {
    engine::Ref<engine::Image> area;
    std::string button;
  };

  engine::Ref<engine::GameObject> touchPanel;                // the sticks and pads
  std::vector<engine::Ref<engine::GameObject>> pointerOnly;  // click buttons the pads replace
  std::vector<Stick> sticks;
  std::vector<Pad> pads;

  void everyFrame() override;
  void whenDisabled() override;  // a hidden HUD maps nothing

  // The sticks and pads where they are on screen now.
  engine::TouchControls screenControls() const;

 private:
  void show(bool touch);
  void followSticks(const engine::Input& input);
  void release();

  bool mapped_ = false;
};

class VisionSwitch : public engine::Behaviour {
 public:
  static constexpr const char* kVisionButton = "Vision";

  engine::Ref<WallVisionOutlineEffect> effect;
  engine::Ref<engine::Image> onFace;  // lit while vision is on

  void beforeFirstFrame() override;
  void everyFrame() override;

  // --- Operations ---
  void Toggle();

  bool isOn() const;
  const engine::OperationTable& operations() const override;

 private:
  void showFace();
};

// The sticks and pads on `hudPanel` with the TouchControlsHud that maps them; `fireButton` and
// `zoomButton` are the click buttons hidden while they show.
void addTouchControls(engine::GameObject& hudPanel, engine::GameObject& fireButton,
                      engine::GameObject& zoomButton);

// The Vision button and its switch on the HUD panel of `hud`.
VisionSwitch& addVisionSwitch(UiReference& hud, WallVisionOutlineEffect& effect);

}  // namespace content::hunt
