/*
 * Polls the Input service, the ad SDK and a state animator each frame and writes the outcome onto
 * HUD widgets: whether they are active, where they sit and how opaque they are. For touch, the
 * widgets' screen rects go to Input first, and the axes Input then reports come back to move the
 * knobs. The classes that shift a built position or scale a built alpha record it in
 * beforeFirstFrame and compute from that record afterwards, so nothing accumulates over frames.
 * addTouchControls and addVisionSwitch create the widgets and set the references the components
 * need.
 */
#include "content/hunt/hud_controls.h"

#include <algorithm>

#include "content/templates/ui_kit.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "game/controls/wall_vision_outline_effect.h"
#include "game/mission/ui_reference.h"
#include "kits/ads/main_ad_sdk.h"

namespace content::hunt {
namespace {

constexpr engine::Colour kStickColour{1.0f, 1.0f, 1.0f, 0.16f};
constexpr engine::Colour kKnobColour{1.0f, 1.0f, 1.0f, 0.45f};
constexpr engine::Colour kPadColour{0.85f, 0.55f, 0.1f, 0.55f};
constexpr engine::Colour kVisionLit{0.4f, 0.95f, 0.9f, 1.0f};
constexpr float kKnobShare = 0.4f;  // of the stick's width

// Canvas units (1920 x 1080). The pads take the places of the click buttons they replace.
constexpr engine::Rect kMoveStick{60, 640, 360, 360};
constexpr engine::Rect kLookStick{1180, 580, 340, 340};
constexpr engine::Rect kFirePad{1640, 940, 240, 120};
constexpr engine::Rect kZoomPad{1380, 960, 220, 100};
constexpr engine::Rect kPausePad{40, 140, 200, 80};
// Ends at x 1360, 20 units short of the scope pad, and starts 45 units below the look stick's
// bottom edge at 920, so the three touch areas do not overlap.
constexpr engine::Rect kVisionButton{1170, 965, 190, 95};

// Places a square knob inside `base` for an offset of -1 to 1 on each axis. The reach is half the
// space the knob leaves free, so a full push stops flush with the edge: the move stick is 360
// wide, the knob 144 and the reach 108, so offset x = 1 moves the centre from 240 to 348 and the
// knob's right edge to 420, the base's own.
engine::Rect knobRect(const engine::Rect& base, engine::Vec2 offset) {
  const float side = base.width * kKnobShare;
  const engine::Vec2 reach = engine::Vec2(base.width - side, base.height - side) * 0.5f;
  const engine::Vec2 centre = base.centre() + offset * reach;
  return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

TouchControlsHud::Stick stick(engine::GameObject& panel, const std::string& name,
                              const engine::Rect& rect, const char* horizontal,
                              const char* vertical) {
  engine::Image& base = ui::image(panel, name, "touch/stick", rect, kStickColour);
  // The knob is a child of the base, yet its rect is in the same canvas units, not relative to the
  // parent.
  engine::Image& knob = ui::image(base.gameObject(), name + "Knob", "zoomhandle",
                                  knobRect(rect, {0, 0}), kKnobColour);
  // The knob lies over the base and must not take the touch meant for it.
  knob.raycastTarget = false;
  return {base, knob, horizontal, vertical};
}

TouchControlsHud::Pad pad(engine::GameObject& panel, const std::string& name,
                          const std::string& label, const engine::Rect& rect, const char* button) {
  engine::Image& area = ui::image(panel, name, "touch/pad", rect, kPadColour);
  ui::text(area.gameObject(), name + "Label", label, rect, 40, engine::TextAlign::Centre)
      .raycastTarget = false;
  return {area, button};
}

}  // namespace

// --- TouchControlsHud -------------------------------------------------------------------------

void TouchControlsHud::everyFrame() {
  auto& input = engine().service<engine::Input>();
  const bool touch = input.touchScreen();
  show(touch);
  if (touch) {
    // Sent again each frame because the rects are screen positions, which go stale when a widget
    // moves. Setting mapped_ tells release() that there is a mapping to withdraw.
    input.setTouchControls(screenControls());
    mapped_ = true;
    followSticks(input);
  } else {
    release();
  }
}

void TouchControlsHud::whenDisabled() { release(); }

// Withdraws the mapping once. The mapped_ guard keeps frames without a touch screen from clearing
// Input's controls over and over, and the lookup tolerates an Input service that is already gone.
void TouchControlsHud::release() {
  if (!mapped_) return;
  if (auto* input = engine().findService<engine::Input>()) input->setTouchControls({});
  mapped_ = false;
}

// Calls setActive only on a change. Because the state is compared every frame, a pointer button
// switched on or off elsewhere is set back on the next one.
void TouchControlsHud::show(bool touch) {
  if (touchPanel && touchPanel->activeSelf() != touch) touchPanel->setActive(touch);
  for (const auto& button : pointerOnly) {
    if (button && button->activeSelf() == touch) button->setActive(!touch);
  }
}

engine::TouchControls TouchControlsHud::screenControls() const {
  engine::TouchControls controls;
  for (const Stick& s : sticks) {
    if (s.base) controls.sticks.push_back({s.base->screenRect(), s.horizontalAxis, s.verticalAxis});
  }
  for (const Pad& p : pads) {
    if (p.area) controls.buttons.push_back({p.area->screenRect(), p.button});
  }
  return controls;
}

// Canvas y points down and a stick's vertical axis up, hence the flip.
void TouchControlsHud::followSticks(const engine::Input& input) {
  for (const Stick& s : sticks) {
    if (!s.base || !s.knob) continue;
    const engine::Vec2 offset{std::clamp(input.getAxis(s.horizontalAxis), -1.0f, 1.0f),
                              -std::clamp(input.getAxis(s.verticalAxis), -1.0f, 1.0f)};
    // Starts from the base's current rect, so the knob stays with a base that has been moved. The
    // clamped offset keeps it inside even when an axis reads beyond 1.
    s.knob->rect = knobRect(s.base->rect, offset);
  }
}

void addTouchControls(engine::GameObject& hudPanel, engine::GameObject& fireButton,
                      engine::GameObject& zoomButton) {
  engine::GameObject& panel = hudPanel.engine().createObject("TouchControls", &hudPanel);
  panel.setActive(false);  // until a touch screen is reported
  // The component sits on the HUD panel rather than on the touch panel it hides, so it keeps
  // running and can show that panel again.
  auto& touch = hudPanel.addComponent<TouchControlsHud>();
  touch.touchPanel = panel;
  touch.pointerOnly = {fireButton, zoomButton};
  touch.sticks = {stick(panel, "MoveStick", kMoveStick, "Horizontal", "Vertical"),
                  stick(panel, "LookStick", kLookStick, "Mouse X", "Mouse Y")};
  // The free hunting scene finds "ZoomPad" by its path under "TouchControls", so renaming either
  // object breaks that lookup.
  touch.pads = {pad(panel, "FirePad", "FIRE", kFirePad, "Fire"),
                pad(panel, "ZoomPad", "SCOPE", kZoomPad, "Zoom"),
                pad(panel, "PausePad", "PAUSE", kPausePad, "Pause")};
}

// --- ReportFade -------------------------------------------------------------------------------

namespace {
constexpr double kReportFadeFrom = 0.75;  // of the report's length
}  // namespace

// --- BannerClearance --------------------------------------------------------------------------

void BannerClearance::beforeFirstFrame() {
  for (const engine::Ref<engine::Widget>& widget : widgets)
    if (widget) placed_.push_back({widget, widget->rect.y});
  // Must follow the recording above: it may move the widgets at once if a banner is already
  // showing.
  everyFrame();
}

// The banner's canvas and the HUD's share the 1920 x 1080 reference, so its height in canvas
// units is the shift.
void BannerClearance::everyFrame() {
  const auto* ads = engine().findService<kit::MainAdSdk>();
  const float shift = ads ? ads->topBannerHeight() : 0.0f;
  // shift_ starts at 0, so without a banner the widgets are not touched at all.
  if (shift == shift_) return;
  shift_ = shift;
  // Counts from the built position, not the current one: a widget built at y 140 goes to 230 under
  // a 90-unit banner and back to 140 when the banner goes.
  for (Placed& p : placed_)
    if (p.widget) p.widget->rect.y = p.builtY + shift;
}

// Each entry holds either an image or a text and leaves the other reference empty. The alphas have
// to be read before the everyFrame() call below, which overwrites them.
void ReportFade::beforeFirstFrame() {
  for (engine::Image* image : gameObject().getComponentsInChildren<engine::Image>(true)) {
    faded_.push_back({engine::Ref<engine::Image>(*image), {}, image->colour.a});
  }
  for (engine::Text* text : gameObject().getComponentsInChildren<engine::Text>(true)) {
    faded_.push_back({{}, engine::Ref<engine::Text>(*text), text->colour.a});
  }
  everyFrame();
}

// Gives the share of the built alpha to show: 0 without an animator playing the report state, 1 up
// to 0.75 of its length, then a straight line down to 0. At 0.9 it is 0.1 / 0.25 = 0.4; past the
// end it stays at 0.
float ReportFade::visibility() const {
  const auto* animator = getComponent<engine::StateAnimator>();
  if (!animator || !animator->isPlaying() ||
      animator->currentStateName() != UiReference::kReportState) {
    return 0.0f;
  }
  const double t = animator->normalizedTime();
  if (t <= kReportFadeFrom) return 1.0f;
  return static_cast<float>(std::max(0.0, (1.0 - t) / (1.0 - kReportFadeFrom)));
}

void ReportFade::everyFrame() {
  const float shown = visibility();
  for (Faded& f : faded_) {
    if (f.image) f.image->colour.a = f.alpha * shown;
    if (f.text) f.text->colour.a = f.alpha * shown;
  }
}

// --- VisionSwitch -----------------------------------------------------------------------------

void VisionSwitch::beforeFirstFrame() { showFace(); }

void VisionSwitch::everyFrame() {
  if (engine().service<engine::Input>().getButtonDown(kVisionButton)) Toggle();
}

void VisionSwitch::Toggle() {
  // The effect's enabled flag is the only record of whether vision is on. It needs `effect` to be
  // set, as addVisionSwitch does.
  effect->setEnabled(!effect->enabled());
  showFace();
}

bool VisionSwitch::isOn() const { return effect && effect->enabled(); }

void VisionSwitch::showFace() {
  if (onFace) onFace->setEnabled(isOn());
}

const engine::OperationTable& VisionSwitch::operations() const {
  static const auto table =
      engine::Ops<VisionSwitch>().add("Toggle", &VisionSwitch::Toggle).table();
  return table;
}

VisionSwitch& addVisionSwitch(UiReference& hud, WallVisionOutlineEffect& effect) {
  engine::GameObject& panel = *hud.CanvasPanel;
  auto& vision = panel.addComponent<VisionSwitch>();
  vision.effect = effect;
  engine::Rect lit = kVisionButton;
  // Six units larger on each side than the button: 1170, 965, 190 x 95 becomes 1164, 959, 202 x
  // 107.
  lit = {lit.x - 6, lit.y - 6, lit.width + 12, lit.height + 12};
  vision.onFace = ui::image(panel, "VisionOnFace", "ui/switch_chosen", lit, kVisionLit);
  ui::button(panel, "Vision", "VISION", kVisionButton, vision, "Toggle");
  return vision;
}

}  // namespace content::hunt
