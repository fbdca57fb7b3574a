// GraphicsSettings: the graphics half of the settings overlay, a behaviour beside Settings on
// "Menus/Settings". Each choice shows one face per option (the chosen one enabled), is stored
// at once and applied at once:
//
//   quality      Low / Medium / High                      key "GraphicsQuality" (0, 1, 2)
//   resolution   the offered window sizes                 keys "ScreenWidth", "ScreenHeight"
//   full screen  switch                                   key "Fullscreen" (1 on)
//   vsync        switch                                   key "Vsync" (0 off; absent: on)
//
// The quality goes to the GraphicsQuality service, the rest to the DisplayMode service, which a
// windowed run's frontend applies before the next frame. The executable opens its window from
// the stored values (storedDisplay); --size and --fullscreen override them for one run.
#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/render/display_mode.h"
#include "engine/render/graphics_quality.h"
#include "engine/ui/widgets.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace game::menus {

struct Resolution {
  int width;
  int height;
};
inline constexpr std::array<Resolution, 3> kResolutions{{{1280, 720}, {1600, 900}, {1920, 1080}}};
inline constexpr std::array<const char*, 3> kQualityNames{"LOW", "MEDIUM", "HIGH"};

engine::QualityLevel storedQuality(const engine::Prefs& prefs);
engine::DisplayChoice storedDisplay(const engine::Prefs& prefs);
// Hands the stored quality to the GraphicsQuality service, when there is one.
void applyStoredGraphics(engine::Engine& engine);

}  // namespace game::menus

class GraphicsSettings : public engine::Behaviour {
 public:
  // Set on the template; optional: a template without them simply does not show that choice.
  std::vector<engine::Ref<engine::Image>> qualityFaces;     // Low, Medium, High
  std::vector<engine::Ref<engine::Image>> resolutionFaces;  // in the order of kResolutions
  engine::Ref<engine::Image> fullscreenOn;
  engine::Ref<engine::Image> fullscreenOff;
  engine::Ref<engine::Image> vsyncOn;
  engine::Ref<engine::Image> vsyncOff;

  void beforeFirstFrame() override;  // shows what is stored; stores nothing

  // --- Operations (bound to the overlay's buttons) ---
  void SetQuality(int level);     // 0, 1 or 2; anything else is refused with a warning
  void SetResolution(int index);  // an index into kResolutions; others refused
  void FullscreenOn();
  void FullscreenOff();
  void VsyncOn();
  void VsyncOff();

  const engine::OperationTable& operations() const override;

 private:
  void show();
  void switchFullscreen(bool on);
  void switchVsync(bool on);
  engine::DisplayChoice currentChoice() const;  // the request standing now
  void requestDisplay(const engine::DisplayChoice& choice);
};
