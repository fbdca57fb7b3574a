/*
 * Runs a main menu whose state is a handful of slide offsets and flags. The per-frame step
 * advances the offsets and notes the back key. The GUI pass reads them through the rectangle
 * methods, which both place each picture and decide where a tap counts. Presses are handled inside
 * that pass and end in a store page, a scene load, a quit or a raised coin balance. Timed
 * follow-ups run as sequences. A second small class offers scene loading and quitting as
 * operations bound by name.
 */
#include "game/classic/main_menu.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kMissionList = game::names::classic::kLevelPages;

// Grows `value` by `speed` x dt until it reaches `rest`, where it stops exactly. True once there.
bool slideTowards(float& value, float rest, float speed, float dt) {
  // The step may overshoot, so the second test uses the new value: 330 with rest 342 and a step of
  // 20 becomes 350, is set back to 342 and reports arrival in the same call.
  if (value < rest) value += speed * dt;
  if (value < rest) return false;
  value = rest;
  return true;
}

// Only 0 is replaced, so a setting meant to stay off across visits has to be stored as some other
// value than 0 or 1.
void turnOnWhenZero(engine::Prefs& prefs, std::string_view key) {
  if (prefs.getInt(key) == 0) prefs.setInt(key, 1);
}

}  // namespace

// --- Lifecycle ----------------------------------------------------------------------------

void MenuScript::whenCreated() {
  engine().setTimeScale(1.0);
  showcoinfree = true;
  logoanimation = -300.0f;
  Buttonplay = Buttonrate = Buttonmore = 0.0f;
  btnratestate = btnmorestate = false;
  exitdialogue = false;
}

// A stored 0 counts as never set: both switches start on.
void MenuScript::beforeFirstFrame() {
  auto& prefs = engine().service<engine::Prefs>();
  turnOnWhenZero(prefs, game::keys::kClassicMusic);
  turnOnWhenZero(prefs, game::keys::kFx);
}

void MenuScript::everyFrame() {
  const auto* input = engine().findService<engine::Input>();
  // The key only ever raises the dialog; a second press changes nothing. Without an input service
  // the slide still runs.
  if (input && input->getKeyDown(engine::kBackKey)) exitdialogue = true;
  slideIn(static_cast<float>(engine().time().deltaTime));
}

// The logo and Play move at once; Rate waits for Play to arrive, More for Rate.
void MenuScript::slideIn(float dt) {
  slideTowards(logoanimation, kLogoRest, kLogoSpeed, dt);
  // Arrival is reported again on every later frame, which merely sets the flag again. Play needs
  // 342 / 400 = 0.855 s, and Rate takes its first step in the same call in which Play arrives.
  if (slideTowards(Buttonplay, kPlayWidth, kSlideSpeed, dt)) btnratestate = true;
  if (btnratestate && slideTowards(Buttonrate, kSideWidth, kSlideSpeed, dt)) btnmorestate = true;
  if (btnmorestate) slideTowards(Buttonmore, kSideWidth, kSlideSpeed, dt);
}

// --- Drawing ------------------------------------------------------------------------------

void MenuScript::guiPass() {
  auto& gui = engine().service<engine::Gui>();
  const auto& screen = engine().service<engine::Screen>();
  const engine::Vec2 saved = gui.scale();
  // The axes scale independently: a 1920 x 1080 screen gives 1.875 across and about 1.406 down, so
  // pictures stretch instead of leaving borders.
  gui.setScale(static_cast<float>(screen.width) / referenceWidth,
               static_cast<float>(screen.height) / referenceHeight);
  gui.texture(logoRect(), logo);
  // Handled before the dialog branch, so free coins can still be pressed while the exit dialog
  // replaces the other buttons.
  if (showcoinfree && gui.button(freeCoinsRect(), "", freecoins)) pressFreeCoins();
  if (exitdialogue) {
    drawExitDialog(gui);
  } else {
    drawMenuButtons(gui);
  }
  // The GUI service is shared, so the scale found on entry is put back for whatever draws next.
  gui.setScale(saved.x, saved.y);
}

void MenuScript::drawExitDialog(engine::Gui& gui) {
  gui.texture(exitDialogRect(), exitbg);
  if (gui.button(yesRect(), "", yesstyle)) openPage(gameStorePage);  // the dialog stays open
  if (gui.button(noRect(), "", nostyle)) engine().service<engine::Device>().quit();
}

void MenuScript::drawMenuButtons(engine::Gui& gui) {
  if (gui.button(playRect(), "", playstyle)) pressPlay();
  if (gui.button(rateRect(), "", ratestyle)) pressRate();
  if (gui.button(moreRect(), "", morestyle)) pressMore();
}

// --- Layout -------------------------------------------------------------------------------

engine::Rect MenuScript::logoRect() const {
  return {referenceWidth * 0.5f - 271.0f, logoanimation, 542.0f, 300.0f};
}
engine::Rect MenuScript::freeCoinsRect() const {
  return {0.0f, referenceHeight - 140.0f, 232.0f, 129.0f};
}
engine::Rect MenuScript::exitDialogRect() const {
  return {referenceWidth * 0.5f - 281.0f, referenceHeight * 0.5f - 77.0f, 562.0f, 350.0f};
}
engine::Rect MenuScript::yesRect() const {
  return {referenceWidth * 0.5f - 235.0f, referenceHeight * 0.5f + 150.0f, 230.0f, 70.0f};
}
engine::Rect MenuScript::noRect() const {
  return {referenceWidth * 0.5f + 5.0f, referenceHeight * 0.5f + 150.0f, 230.0f, 70.0f};
}
engine::Rect MenuScript::playRect() const {
  // The offset is subtracted from the right edge: at 0 the button starts at 1024, just off screen,
  // and at 342 it starts at 682 and ends flush with the edge.
  return {referenceWidth - Buttonplay, referenceHeight * 0.5f + 40.0f, kPlayWidth, 119.0f};
}
engine::Rect MenuScript::rateRect() const {
  return {referenceWidth - Buttonrate, referenceHeight * 0.5f + 160.0f, kSideWidth, 102.0f};
}
engine::Rect MenuScript::moreRect() const {
  return {referenceWidth - Buttonmore, referenceHeight * 0.5f + 260.0f, kSideWidth, 102.0f};
}

// --- Presses ------------------------------------------------------------------------------

// The button hides at once, so one press grants once.
void MenuScript::pressFreeCoins() {
  showcoinfree = false;
  // With an amount of 0 the balance is left alone, but the button still hides and its pause still
  // runs.
  if (freeCoinsAmount > 0) {
    engine::Prefs& prefs = engine().service<engine::Prefs>();
    const int balance = prefs.getInt(game::keys::kEarnings);
    // A balance at the top of the int range stays there rather than wrapping negative.
    const int most = std::numeric_limits<int>::max();
    // Comparing by subtraction avoids forming an overflowing sum, and the positive amount keeps
    // the subtraction in range. With an amount of 100, a balance of 2147483600 exceeds 2147483547
    // and becomes 2147483647.
    prefs.setInt(game::keys::kEarnings,
                 balance > most - freeCoinsAmount ? most : balance + freeCoinsAmount);
  }
  startSequence(showfreecoinsbutton());
}

void MenuScript::pressPlay() {
  if (effectsOn()) {
    engine().log().line("audio playstyle");
    // The load is delayed so the click can be heard before the scene changes; with effects off
    // there is nothing to wait for.
    startSequence(waitforlevelsound());
  } else {
    loadMissionList();
  }
}

void MenuScript::pressRate() {
  clickIfEffectsOn();
  openPage(gameStorePage);
}

void MenuScript::pressMore() {
  clickIfEffectsOn();
  openPage(developerStorePage);
}

bool MenuScript::effectsOn() const {
  return engine().service<engine::Prefs>().getInt(game::keys::kFx) == 1;
}

void MenuScript::clickIfEffectsOn() {
  if (effectsOn()) playClick();
}

void MenuScript::playClick() {
  gameObject().requireComponent<engine::AudioSource>().playOneShot(btnaudio, 1.0f);
}

// The device opens http(s) addresses only and refuses anything else with a warning.
void MenuScript::openPage(const std::string& address) {
  engine().service<engine::Device>().openUrl(address);
}

void MenuScript::loadMissionList() {
  engine().service<engine::Device>().setBusyIndicator(true);
  engine().loadScene(kMissionList);
}

engine::Sequence MenuScript::showfreecoinsbutton() {
  co_await engine::waitSeconds(kFreeCoinsPause);
  showcoinfree = true;
}

engine::Sequence MenuScript::waitforlevelsound() {
  // Plays without asking for the setting again, because pressPlay starts this sequence only when
  // effects are on.
  playClick();
  co_await engine::waitSeconds(1.0);
  loadMissionList();
}

// --- MAIN_MENU ----------------------------------------------------------------------------

void MAIN_MENU::PlayGame() { engine().loadScene(engine().activeSceneIndex() + 1); }

void MAIN_MENU::QuitGame() { engine().service<engine::Device>().quit(); }

const engine::OperationTable& MAIN_MENU::operations() const {
  // Built on the first call and shared by all instances afterwards. Scene controls refer to the
  // quoted names, so renaming one breaks its bindings even though the code still compiles.
  static const auto table = engine::Ops<MAIN_MENU>()
                                .add("PlayGame", &MAIN_MENU::PlayGame)
                                .add("QuitGame", &MAIN_MENU::QuitGame)
                                .table();
  return table;
}
