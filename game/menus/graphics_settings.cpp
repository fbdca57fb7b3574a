/*
 * Turns clicks on the graphics choices into stored numbers, service calls and refreshed faces.
 * Each operation writes its key first and applies the change afterwards, because the later steps
 * may read the store again. A display change starts from currentChoice(), alters one part of it
 * and goes through requestDisplay(), which redraws everything with show(). Quality takes a shorter
 * path through applyStoredGraphics(). The display and quality services are optional; without a
 * display service the stored values stand in for the window's state.
 */
#include "game/menus/graphics_settings.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_buttons.h"
#include "game/state/saved_keys.h"

namespace {

// Three names give 3, so levels 0 to 2 pass the range checks. The numbers are cast straight to
// engine::QualityLevel, so the names must keep that order and count.
constexpr int kLevels = static_cast<int>(game::menus::kQualityNames.size());

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

// Both sides must match one entry: 1600 by 900 gives 1, while 1600 by 1080 gives -1, which callers
// take as "not offered".
int resolutionIndex(int width, int height) {
  for (std::size_t i = 0; i < game::menus::kResolutions.size(); ++i) {
    const auto& r = game::menus::kResolutions[i];
    if (r.width == width && r.height == height) return static_cast<int>(i);
  }
  return -1;
}

// A chosen index of -1 matches no face and turns them all off. An empty reference is skipped but
// keeps its place, so the later faces still line up with their indices.
void showChosen(const std::vector<engine::Ref<engine::Image>>& faces, int chosen) {
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (faces[i]) faces[i]->setEnabled(static_cast<int>(i) == chosen);
  }
}

void showSwitch(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off,
                bool isOn) {
  if (on) on->setEnabled(isOn);
  if (off) off->setEnabled(!isOn);
}

}  // namespace

namespace game::menus {

// The key is tested before the number because 0 is a real level, Low, and the number alone could
// not tell a missing choice from that one. A stored 3 or -1 is caught before the cast and gives
// Medium.
engine::QualityLevel storedQuality(const engine::Prefs& prefs) {
  if (!prefs.hasKey(keys::kGraphicsQuality)) return engine::QualityLevel::Medium;
  const int stored = prefs.getInt(keys::kGraphicsQuality);
  if (stored < 0 || stored >= kLevels) return engine::QualityLevel::Medium;
  return static_cast<engine::QualityLevel>(stored);
}

// A size the overlay does not offer (an old or hand-edited store) falls back to the first one.
engine::DisplayChoice storedDisplay(const engine::Prefs& prefs) {
  engine::DisplayChoice choice;
  const int width = prefs.getInt(keys::kScreenWidth);
  const int height = prefs.getInt(keys::kScreenHeight);
  // Width and height are judged as a pair: 1920 stored with 720 is no offered size, so both are
  // replaced and the result is 1280 by 720.
  if (resolutionIndex(width, height) >= 0) {
    choice.width = width;
    choice.height = height;
  } else {
    choice.width = kResolutions[0].width;
    choice.height = kResolutions[0].height;
  }
  // The two switches read odd values in opposite ways: a stored 2 means windowed here, but vsync
  // on in the next line, where just a stored 0 turns it off.
  choice.fullscreen = prefs.getInt(keys::kFullscreen) == 1;
  choice.vsync = !prefs.hasKey(keys::kVsync) || prefs.getInt(keys::kVsync) != 0;
  return choice;
}

// Reads the level back from the store, so a new level has to be written before this is called. If
// either service is absent, nothing happens.
void applyStoredGraphics(engine::Engine& engine) {
  const auto* prefs = engine.findService<engine::Prefs>();
  auto* quality = engine.findService<engine::GraphicsQuality>();
  if (prefs && quality) quality->setLevel(storedQuality(*prefs));
}

}  // namespace game::menus

void GraphicsSettings::beforeFirstFrame() { show(); }

void GraphicsSettings::show() {
  const engine::Prefs& prefs = prefsOf(*this);
  showChosen(qualityFaces, static_cast<int>(game::menus::storedQuality(prefs)));
  // The window's real state, which --size or --fullscreen may have set for this run.
  const auto* mode = engine().findService<engine::DisplayMode>();
  const engine::DisplayChoice shown = mode ? mode->wanted() : game::menus::storedDisplay(prefs);
  // A window size outside the offered list, such as 1000 by 700, gives index -1 and leaves every
  // resolution face off.
  showChosen(resolutionFaces, resolutionIndex(shown.width, shown.height));
  showSwitch(fullscreenOn, fullscreenOff, shown.fullscreen);
  showSwitch(vsyncOn, vsyncOff, shown.vsync);
}

void GraphicsSettings::SetQuality(int level) {
  // Refused before anything is written, so a bad level leaves the store, the service and the faces
  // as they were and plays no sound.
  if (level < 0 || level >= kLevels) {
    engine().log().warning("graphics quality " + std::to_string(level) + " is not offered");
    return;
  }
  // Must come before applyStoredGraphics(), which takes no level and fetches this one from the
  // store.
  prefsOf(*this).setInt(game::keys::kGraphicsQuality, level);
  game::menus::applyStoredGraphics(engine());
  showChosen(qualityFaces, level);
  game::menus::playButtonSound();
}

// Only the offered sizes: a stray index must not leave the window at a size nobody chose.
void GraphicsSettings::SetResolution(int index) {
  if (index < 0 || index >= static_cast<int>(game::menus::kResolutions.size())) {
    engine().log().warning("resolution " + std::to_string(index) + " is not offered");
    return;
  }
  const game::menus::Resolution r = game::menus::kResolutions[static_cast<std::size_t>(index)];
  engine::Prefs& prefs = prefsOf(*this);
  // Just the size is stored. Full screen and vsync travel along in the request below, so a state
  // set for this run alone does not end up in the store.
  prefs.setInt(game::keys::kScreenWidth, r.width);
  prefs.setInt(game::keys::kScreenHeight, r.height);
  engine::DisplayChoice choice = currentChoice();
  // Needed when the choice comes from the display service, which has not yet heard of the new
  // size. With full screen on at 1280 by 720, index 2 asks for 1920 by 1080 and keeps full screen.
  choice.width = r.width;
  choice.height = r.height;
  requestDisplay(choice);
}

void GraphicsSettings::FullscreenOn() { switchFullscreen(true); }
void GraphicsSettings::FullscreenOff() { switchFullscreen(false); }
void GraphicsSettings::VsyncOn() { switchVsync(true); }
void GraphicsSettings::VsyncOff() { switchVsync(false); }

// Written as exactly 1 or 0, since storedDisplay() accepts 1 alone as on.
void GraphicsSettings::switchFullscreen(bool on) {
  prefsOf(*this).setInt(game::keys::kFullscreen, on ? 1 : 0);
  engine::DisplayChoice choice = currentChoice();
  choice.fullscreen = on;
  requestDisplay(choice);
}

void GraphicsSettings::switchVsync(bool on) {
  prefsOf(*this).setInt(game::keys::kVsync, on ? 1 : 0);
  engine::DisplayChoice choice = currentChoice();
  choice.vsync = on;
  requestDisplay(choice);
}

// The base for each display change: callers overwrite their own field and pass the others through
// unchanged.
engine::DisplayChoice GraphicsSettings::currentChoice() const {
  const auto* mode = engine().findService<engine::DisplayMode>();
  return mode ? mode->wanted() : game::menus::storedDisplay(prefsOf(*this));
}

// The request goes before show(), which asks the same service what is wanted and would otherwise
// draw the earlier state. Without a service the faces follow the values just stored.
void GraphicsSettings::requestDisplay(const engine::DisplayChoice& choice) {
  if (auto* mode = engine().findService<engine::DisplayMode>()) mode->request(choice);
  show();
  game::menus::playButtonSound();
}

const engine::OperationTable& GraphicsSettings::operations() const {
  // Built on the first call and shared by all instances. Buttons find operations by these strings,
  // so renaming a method is harmless while changing a string breaks its bindings.
  static const auto table = engine::Ops<GraphicsSettings>()
                                .add("SetQuality", &GraphicsSettings::SetQuality)
                                .add("SetResolution", &GraphicsSettings::SetResolution)
                                .add("FullscreenOn", &GraphicsSettings::FullscreenOn)
                                .add("FullscreenOff", &GraphicsSettings::FullscreenOff)
                                .add("VsyncOn", &GraphicsSettings::VsyncOn)
                                .add("VsyncOff", &GraphicsSettings::VsyncOff)
                                .table();
  return table;
}
