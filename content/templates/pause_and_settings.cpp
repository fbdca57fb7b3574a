// "Menus/PauseMenu" and "Menus/Settings", registered with the other overlays (menu_overlays.h).
#include <string>
#include <vector>

#include "content/templates/menu_overlays.h"
#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/menus/graphics_settings.h"
#include "game/menus/pause_panel.h"
#include "game/menus/settings.h"

namespace content {
namespace {

// Above the HUD and the outcome screens; settings over the pause menu; loading over both.
constexpr int kPauseSortOrder = 20;
constexpr engine::Rect kFullScreen{0, 0, 1920, 1080};
constexpr engine::Colour kChosen{0.95f, 0.85f, 0.3f, 1.0f};
// The settings window's two columns: the player's comfort on the left, graphics on the right.
constexpr float kLeft = 160;
constexpr float kRight = 1000;
constexpr float kControls = 336;       // from a row's label to its first control
constexpr float kRightControls = 260;  // the graphics choices need the room for three buttons

void buildPauseMenu(engine::GameObject& root) {
  ui::canvas(root, kPauseSortOrder);
  auto& pause = root.addComponent<SniperMode::PausePanel>();
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  engine::GameObject& window = ui::panel(dim, "Window", {660, 200, 600, 680});
  ui::text(window, "Title", "PAUSED", {660, 240, 600, 100}, 72, engine::TextAlign::Centre);
  ui::button(window, "Resume", "RESUME", {760, 380, 400, 90}, pause, "Resume");
  ui::button(window, "Restart", "RESTART", {760, 490, 400, 90}, pause, "Restart");
  ui::button(window, "MainMenu", "MAIN MENU", {760, 600, 400, 90}, pause, "MainhMenu");
  ui::button(window, "Settings", "SETTINGS", {760, 710, 400, 90}, pause, "OpenSettings");
}

// One switch: a row with an ON and an OFF button, each over its face (the highlight that shows
// which way the switch stands).
struct SwitchFaces {
  engine::Image* on;
  engine::Image* off;
};

// `column` is the x of the row's label; its controls start kControls to the right of it.
SwitchFaces switchRow(engine::GameObject& window, engine::Behaviour& target,
                      const std::string& name, const std::string& label, float column, float y,
                      const char* onOperation, const char* offOperation, bool startsOn) {
  const float x = column + kControls;
  ui::text(window, name + "Label", label, {column, y + 15, 320, 70}, 48);
  engine::Image& onFace =
      ui::image(window, name + "OnFace", "ui/switch_chosen", {x - 6, y - 6, 192, 102}, kChosen);
  ui::button(window, name + "On", "ON", {x, y, 180, 90}, target, onOperation);
  engine::Image& offFace =
      ui::image(window, name + "OffFace", "ui/switch_chosen", {x + 194, y - 6, 192, 102}, kChosen);
  ui::button(window, name + "Off", "OFF", {x + 200, y, 180, 90}, target, offOperation);
  (startsOn ? offFace : onFace).setEnabled(false);
  return {&onFace, &offFace};
}

// A speed in percent: a slider and the number beside it, bound to `operation`.
struct PercentRow {
  engine::Slider* slider;
  engine::Text* value;
};

PercentRow percentRow(engine::GameObject& window, Settings& settings, const std::string& name,
                      const std::string& label, float y, int min, int max, int standard,
                      const char* operation) {
  ui::text(window, name + "Label", label, {kLeft, y + 15, 320, 70}, 48);
  auto& slider =
      window.engine().createObject(name + "Slider", &window).addComponent<engine::Slider>();
  slider.rect = {kLeft + kControls, y + 25, 280, 40};
  slider.setRange(static_cast<float>(min), static_cast<float>(max));
  slider.setWholeNumbers(true);
  slider.setValueWithoutNotify(static_cast<float>(standard));
  slider.onValueChanged.push_back({engine::Ref<engine::Behaviour>(settings), operation, {}});
  engine::Text& value =
      ui::text(window, name + "Value", "", {kLeft + kControls + 290, y + 15, 110, 70}, 44,
               engine::TextAlign::Right);
  return {&slider, &value};
}

// The text sizes: one button per size over its face; the chosen size's face is shown.
void textScaleRow(engine::GameObject& window, Settings& settings, float y) {
  ui::text(window, "TextScaleLabel", "Text size", {kLeft, y + 15, 320, 70}, 48);
  float x = kLeft + kControls;
  for (const int percent : game::menus::kTextScalePercents) {
    const std::string name = "TextScale" + std::to_string(percent);
    engine::Image& face =
        ui::image(window, name + "Face", "ui/switch_chosen", {x - 6, y - 6, 137, 102}, kChosen);
    face.setEnabled(percent == game::menus::kDefaultTextScalePercent);
    ui::button(window, name, std::to_string(percent) + "%", {x, y, 125, 90}, settings,
               "SetTextScale", percent);
    settings.textScaleFaces.emplace_back(face);
    x += 137;
  }
}

// Seven rows a little closer than the pause menu's buttons, so they fit one window.
constexpr float kFirstRow = 195;
constexpr float kRowStep = 100;
constexpr float row(int index) { return kFirstRow + kRowStep * static_cast<float>(index); }

// A choice among a few: one button per option over its face; the chosen option's face shows.
std::vector<engine::Ref<engine::Image>> choiceRow(engine::GameObject& window,
                                                  GraphicsSettings& graphics,
                                                  const std::string& name, const std::string& label,
                                                  const std::vector<std::string>& options, float y,
                                                  const char* operation) {
  constexpr float kWidth = 170;
  ui::text(window, name + "Label", label, {kRight, y + 15, kRightControls, 70}, 48);
  std::vector<engine::Ref<engine::Image>> faces;
  float x = kRight + kRightControls;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string option = name + std::to_string(i);
    faces.emplace_back(ui::image(window, option + "Face", "ui/switch_chosen",
                                 {x - 6, y - 6, kWidth + 12, 102}, kChosen));
    ui::button(window, option, options[i], {x, y, kWidth, 90}, graphics, operation,
               static_cast<int>(i));
    x += kWidth + 10;
  }
  return faces;
}

void graphicsColumn(engine::GameObject& window, GraphicsSettings& graphics) {
  ui::text(window, "GraphicsTitle", "GRAPHICS", {kRight, row(0) + 15, 700, 70}, 48);
  graphics.qualityFaces = choiceRow(
      window, graphics, "Quality", "Quality",
      {game::menus::kQualityNames.begin(), game::menus::kQualityNames.end()}, row(1), "SetQuality");
  std::vector<std::string> sizes;
  for (const auto& r : game::menus::kResolutions) {
    sizes.push_back(std::to_string(r.height) + "p");  // "1920x1080" would not fit a button
  }
  graphics.resolutionFaces =
      choiceRow(window, graphics, "Resolution", "Window", sizes, row(2), "SetResolution");
  const SwitchFaces full = switchRow(window, graphics, "Fullscreen", "Full screen", kRight, row(3),
                                     "FullscreenOn", "FullscreenOff", false);
  graphics.fullscreenOn = full.on;
  graphics.fullscreenOff = full.off;
  const SwitchFaces vsync =
      switchRow(window, graphics, "Vsync", "Vsync", kRight, row(4), "VsyncOn", "VsyncOff", true);
  graphics.vsyncOn = vsync.on;
  graphics.vsyncOff = vsync.off;
}

void buildSettings(engine::GameObject& root) {
  ui::canvas(root, kSettingsSortOrder);
  auto& settings = root.addComponent<Settings>();
  engine::GameObject& dim = ui::panel(root, "Dim", kFullScreen, ui::kDim);
  // The window's top stays clear of the banner ad along the top of the screen.
  engine::GameObject& window = ui::panel(dim, "Window", {120, 110, 1680, 960});
  ui::text(window, "Title", "SETTINGS", {120, 112, 1680, 84}, 64, engine::TextAlign::Centre);
  // Both sound switches stand on until the player sets them.
  const SwitchFaces music =
      switchRow(window, settings, "Music", "Music", kLeft, row(0), "MusicOn", "MusicOff", true);
  settings.musicON = music.on;
  settings.musicOff = music.off;
  const SwitchFaces sound =
      switchRow(window, settings, "Sound", "Sound", kLeft, row(1), "SoundOn", "SoundOff", true);
  settings.soundON = sound.on;
  settings.soundOff = sound.off;
  const PercentRow mouse =
      percentRow(window, settings, "Sensitivity", "Mouse speed", row(2),
                 game::menus::kMinSensitivityPercent, game::menus::kMaxSensitivityPercent,
                 game::menus::kDefaultSensitivityPercent, "SetMouseSensitivity");
  settings.sensitivitySlider = mouse.slider;
  settings.sensitivityValue = mouse.value;
  const SwitchFaces invert = switchRow(window, settings, "InvertY", "Invert Y", kLeft, row(3),
                                       "InvertYOn", "InvertYOff", false);
  settings.invertYOn = invert.on;
  settings.invertYOff = invert.off;
  const PercentRow gamepad = percentRow(
      window, settings, "GamepadSpeed", "Gamepad speed", row(4), game::menus::kMinGamepadPercent,
      game::menus::kMaxGamepadPercent, game::menus::kDefaultGamepadPercent, "SetGamepadLookSpeed");
  settings.gamepadSpeedSlider = gamepad.slider;
  settings.gamepadSpeedValue = gamepad.value;
  const SwitchFaces safe = switchRow(window, settings, "ColourSafe", "Colour-blind", kLeft, row(5),
                                     "ColourSafeOutlinesOn", "ColourSafeOutlinesOff", false);
  settings.colourSafeOn = safe.on;
  settings.colourSafeOff = safe.off;
  textScaleRow(window, settings, row(6));
  graphicsColumn(window, root.addComponent<GraphicsSettings>());
  ui::button(window, "Close", "CLOSE", {760, 950, 400, 90}, settings, "Close");
}

}  // namespace

void addPauseAndSettings(engine::Templates& templates) {
  templates.add(kPauseMenu, buildPauseMenu);
  addSettingsOverlay(templates);
}

void addSettingsOverlay(engine::Templates& templates) {
  templates.add(kSettingsOverlay, buildSettings);
}

}  // namespace content
