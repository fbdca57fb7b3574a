/*
 * Builds the mission HUD and the mission controller out of engine objects. buildMissionHud makes
 * the canvas and its UiReference first, because the helpers store the widgets they create in that
 * reference, through which the game finds them later. The play-time widgets hang under HudPanel,
 * which starts inactive while the instruction panel is up. The Fire and Zoom buttons are bound to
 * relays passed in by the caller, so the player must be built before the HUD.
 * buildMissionController needs nothing from the HUD and puts the clock, tallies, health and sounds
 * on an object of its own.
 */
#include "content/hunt/mission_hud.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/hunt/hud_controls.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "engine/anim/state_animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/render/scope_overlay.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/custom_zoom_slider.h"
#include "game/controls/fps_input_controller.h"
#include "game/mission/scope_readouts.h"
#include "game/mission/ui_reference.h"
#include "kits/typewriter/typewriter.h"

namespace content::hunt {
namespace {

constexpr double kReportSeconds = 2.0;  // the kill report's "InfoStats" animation
constexpr float kTypingSpeed = 30.0f;   // characters per second
constexpr engine::Colour kCounterPlate{0.0f, 0.0f, 0.0f, 0.7f};

// The plate and the distance text both get their animator here, so the two halves of a kill report
// run for the same time. The state is registered under UiReference's own constant, which keeps the
// name here and the name used there from drifting apart.
engine::StateAnimator& reportAnimator(engine::GameObject& object) {
  auto& animator = object.addComponent<engine::StateAnimator>();
  animator.addState(UiReference::kReportState, kReportSeconds, engine::WrapMode::Once);
  object.addComponent<ReportFade>();  // drawn only while the report plays
  return animator;
}

void buildInstructionPanel(engine::GameObject& hud, UiReference& ui) {
  engine::GameObject& panel = ui::panel(hud, "InstructionPanel", {460, 200, 1000, 680});
  ui.InstrucionPanel = panel;
  ui.MissionTitle =
      ui::text(panel, "MissionTitle", "", {500, 230, 920, 90}, 64, engine::TextAlign::Centre);
  engine::Text& objective =
      ui::text(panel, "Objective", "", {520, 340, 880, 360}, 40, engine::TextAlign::TopLeft);
  // The typewriter holds no label of its own: it reports the text shown so far through the
  // callback, and the callback copies it into the label. Without that link the objective would
  // stay blank.
  auto& typewriter = objective.gameObject().addComponent<kit::Typewriter>();
  typewriter.charactersPerSecond = kTypingSpeed;
  typewriter.onShownTextChanged =
      [label = engine::Ref<engine::Text>(objective)](const std::string& shown) {
        if (label) label->text = shown;
      };
  ui.TypeWritter = typewriter;
  ui::button(panel, "Play", "PLAY", {760, 740, 400, 100}, ui, "Play");
}

// Light text on dark plates reads over bright sky and dark ground alike; the counters move
// below an ad banner while one shows.
void buildCounters(engine::GameObject& panel, UiReference& ui) {
  // Widgets listed in this component are the ones moved for a banner, so a new counter or plate
  // must go through keep as well. The lambda returns its argument, which lets it wrap the call
  // that creates the widget.
  auto& clearance = panel.addComponent<BannerClearance>();
  const auto keep = [&clearance](engine::Widget& widget) -> engine::Widget& {
    clearance.widgets.emplace_back(widget);
    return widget;
  };
  // The plates are balanced on a canvas 1920 units wide: the left one starts at 24, the right one
  // ends at 1564 + 332 = 1896, and the time plate is centred on 844 + 116 = 960.
  keep(ui::image(panel, "HealthPlate", "hudplate", {24, 12, 332, 116}, kCounterPlate));
  keep(ui::image(panel, "TimePlate", "hudplate", {844, 12, 232, 124}, kCounterPlate));
  keep(ui::image(panel, "KillsPlate", "hudplate", {1564, 12, 332, 116}, kCounterPlate));
  keep(ui::text(panel, "TimeLabel", "TIME", {860, 20, 200, 40}, 32, engine::TextAlign::Centre));
  ui.TimeCounter =
      ui::text(panel, "TimeCounter", "", {860, 60, 200, 70}, 56, engine::TextAlign::Centre);
  keep(ui::text(panel, "HealthLabel", "HEALTH", {40, 20, 300, 40}, 32));
  ui.PlayerHealth = ui::text(panel, "PlayerHealth", "", {40, 60, 300, 60}, 44);
  keep(ui::text(panel, "KillsLabel", "KILLS", {1580, 20, 300, 40}, 32, engine::TextAlign::Right));
  // The count is right-aligned and ends at 1580 + 140 = 1720, the slash fills 1720 to 1750, and
  // the quota starts at 1750. Both numbers therefore grow away from the slash and never leave a
  // gap beside it.
  ui.TotalKilled =
      ui::text(panel, "TotalKilled", "0", {1580, 60, 140, 60}, 44, engine::TextAlign::Right);
  ui.TotalAnimals = ui::text(panel, "TotalAnimals", "", {1750, 60, 130, 60}, 44);
  // Under the quota, so the free modes hide " / N" as one.
  keep(ui::text(ui.TotalAnimals->gameObject(), "KillsOf", "/", {1720, 60, 30, 60}, 44,
                engine::TextAlign::Centre));
  // These four went straight into the UiReference above, so they are registered here; otherwise a
  // banner would move their plates and labels but leave the numbers behind.
  for (engine::Text* counter :
       {ui.TimeCounter.get(), ui.PlayerHealth.get(), ui.TotalKilled.get(), ui.TotalAnimals.get()})
    keep(*counter);
}

// Left of the lens on the scope's dark surround, above the move stick and below the counters:
// clear of the cross-hair, the zoom dial and the buttons.
void buildScopeReadouts(engine::GameObject& scope) {
  // The readouts live on the scope object itself, so they appear and vanish with it and need no
  // switching of their own.
  auto& readouts = scope.addComponent<ScopeReadouts>();
  readouts.WindArrow = ui::image(scope, "WindArrow", "wind/arrow0", {170, 270, 120, 120});
  readouts.WindText =
      ui::text(scope, "WindText", "", {60, 400, 340, 50}, 40, engine::TextAlign::Centre);
  ui::text(scope, "RangeLabel", "RANGE", {60, 480, 340, 40}, 32, engine::TextAlign::Centre);
  readouts.RangeText = ui::text(scope, "RangeText", ScopeReadouts::kNoRange, {60, 520, 340, 60}, 48,
                                engine::TextAlign::Centre);
}

void buildSights(engine::GameObject& panel, UiReference& ui, Buttons& fire, Buttons& zoomButton) {
  ui.CrossHairImage = ui::image(panel, "CrossHair", "crosshair", {930, 510, 60, 60}).gameObject();
  engine::GameObject& scope = ui::image(panel, "Scope", "scope", {0, 0, 1920, 1080}).gameObject();
  scope.addComponent<engine::ScopeOverlay>();  // the renderer masks the view while the scope is up
  buildScopeReadouts(scope);
  // Switched off only after its overlay and readouts are attached; the plain cross-hair is what
  // shows at first.
  scope.setActive(false);
  ui.ZoomImage = scope;
  // The slider gets no picture here: it holds the zoom value, and the dial below is what the
  // player sees and drags. Whole numbers from 0 to 6 give seven zoom steps.
  auto& zoom = panel.engine().createObject("ZoomSlider", &panel).addComponent<engine::Slider>();
  zoom.rect = {1640, 500, 240, 40};
  zoom.setRange(0.0f, 6.0f);
  zoom.setWholeNumbers(true);
  ui.ZoomSlider = zoom;

  engine::Image& dial = ui::image(panel, "ZoomDial", "zoomdial", {1760, 560, 120, 360});
  dial.raycastTarget = true;  // the dial is dragged
  auto& dialer = dial.gameObject().addComponent<CustomZoomSlider>();
  dialer.ZoomHandler =
      ui::image(dial.gameObject(), "Handle", "zoomhandle", {1770, 700, 100, 100}).gameObject();
  dialer.zoomSlider = zoom;

  engine::Button& fireButton =
      ui::button(panel, "Fire", "FIRE", {1640, 940, 240, 120}, fire, "toDo");
  engine::Button& zoomClick =
      ui::button(panel, "Zoom", "SCOPE", {1380, 960, 220, 100}, zoomButton, "toDo");
  addTouchControls(panel, fireButton.gameObject(), zoomClick.gameObject());
}

void buildKillReport(engine::GameObject& panel, UiReference& ui) {
  // Dark under the white species name; the plate stays on screen between kills.
  engine::Image& plate =
      ui::image(panel, "InfoJpeg", "killplate", {760, 820, 400, 80}, {0.0f, 0.0f, 0.0f, 0.35f});
  // The species name is a child of the plate and has no animator, while the distance below is a
  // sibling and gets its own.
  ui.InfoJpeg = reportAnimator(plate.gameObject());
  ui::text(plate.gameObject(), "Species", "", {760, 820, 400, 80}, 44, engine::TextAlign::Centre);
  engine::Text& distance =
      ui::text(panel, "InfoText", "", {760, 900, 400, 60}, 40, engine::TextAlign::Centre);
  ui.InfoText = reportAnimator(distance.gameObject());
}

}  // namespace

UiReference& buildMissionHud(engine::Engine& engine, Buttons& fire, Buttons& zoom) {
  engine::GameObject& hud = ui::canvas(engine.createObject("HUD"), 0);
  auto& ui = hud.addComponent<UiReference>();
  buildInstructionPanel(hud, ui);
  engine::GameObject& panel = engine.createObject("HudPanel", &hud);
  // Inactive before it is filled, so the counters and sights are built under a hidden parent and
  // do not show behind the instructions.
  panel.setActive(false);
  ui.CanvasPanel = panel;
  buildCounters(panel, ui);
  buildSights(panel, ui, fire, zoom);
  buildKillReport(panel, ui);
  addOverlayManager(hud).hudmenu = panel;
  return ui;
}

void buildMissionController(engine::Engine& engine) {
  engine::GameObject& controller = engine.createObject("GameController");
  controller.addComponent<engine::AudioSource>();
  auto& clock = controller.addComponent<GUI_Controller>();
  clock.completesound = engine::sharedSoundClip(engine, "mission_complete");
  clock.failedsound = engine::sharedSoundClip(engine, "mission_failed");
  // The tick is a child object with its own source, so it can loop without taking over the
  // controller's source. As it plays on awake and starts inactive, the clock only has to switch
  // the object on or off.
  engine::GameObject& tick = engine.createObject("TimerTick", &controller);
  auto& ticking = tick.addComponent<engine::AudioSource>();
  // A short beep and the rest of a second of silence, looped while the last seconds run out.
  ticking.setClip(engine::sharedSoundClip(engine, "timer_beep"));
  ticking.setLoop(true);
  ticking.playOnAwake = true;
  tick.setActive(false);
  clock.timeraudio = tick;
  controller.addComponent<DragonCounter>();
  controller.addComponent<PlayerHealth>();
}

}  // namespace content::hunt
