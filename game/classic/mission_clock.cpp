#include "game/classic/mission_clock.h"

#include <charconv>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/classic/fire_counter.h"
#include "game/classic/mission_tallies.h"
#include "game/classic/mission_texts.h"
#include "game/state/saved_keys.h"

namespace {

// Summing frame durations drifts a hair below whole seconds (60 x 1/60 = 0.99999...); without
// this slack a whole second would land one frame late.
constexpr double kWholeSecondSlack = 1e-6;

constexpr int kSecondsTicked = 4;  // the ticking object sounds while 4..0 seconds are left
constexpr int kFailureBase = 100;
constexpr int kCompletionBase = 50;
constexpr int kPerSecondLeft = 10;
constexpr int kPerHeadShot = 50;
constexpr int kPerBodyShot = 25;

engine::Prefs& prefs() { return engine::Engine::current().service<engine::Prefs>(); }

// Shortest decimal form: 100 -> "100", 99.5 -> "99.5".
std::string shortestDecimal(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view toString(MissionClockState state) {
  switch (state) {
    case MissionClockState::Waiting:
      return "Waiting";
    case MissionClockState::Running:
      return "Running";
    case MissionClockState::Paused:
      return "Paused";
    case MissionClockState::Over:
      return "Over";
  }
  return "?";
}

void GUI_Controller::whenCreated() {
  This = this;
  start = true;
  gameover = true;
  pause = false;
  resume = true;
  adstatus = true;
  missionOver = false;
  earningsPaid_ = false;
  headbonus = otherbonus = bonus = total = 0;
  earn = 0;
  engine().setTimeScale(1.0);
}

void GUI_Controller::whenDestroyed() {
  if (This == this) This.reset();
}

void GUI_Controller::everyFrame() {
  if (start) {
    a = wholeSecondsNow();
    return;
  }
  if (!gameover) timeCount = time_Limit - (wholeSecondsNow() - a);
  if (!gameover && (timeCount <= 0 || PlayerHealth::playerhealth <= 0.0f)) MissionFailed();
  switchTicking();
  writeHudTexts();
}

void GUI_Controller::overmethod() {
  start = false;
  gameover = false;
}

void GUI_Controller::MissionFailed() {
  gameover = true;
  missionOver = true;
  // A cleared mission stays cleared: a late predator attack or the clock running on must not lay
  // a fail screen over the clear screen.
  if (!adstatus) return;
  MissionResultTexts& overlay = game::classic::showResultOverlay(game::classic::kLevelFailMenu);
  bonus = timeCount * kPerSecondLeft;
  total = bonus + kFailureBase;
  earn = Coins::earning + total;
  earnings(earn);
  writeResultTexts(overlay);
  if (effectsOn()) playOnce(failedsound);
}

void GUI_Controller::MissionComplete() {
  gameover = true;
  missionOver = true;
  if (!adstatus) return;  // a second completion in the same scene does nothing more
  if (effectsOn()) playOnce(completesound);
  MissionResultTexts& overlay = game::classic::showResultOverlay(game::classic::kLevelClearMenu);
  headbonus = DragonCounter::headshoots * kPerHeadShot;
  otherbonus = DragonCounter::bodyshoots * kPerBodyShot + kCompletionBase;
  bonus = timeCount * kPerSecondLeft;
  total = headbonus + otherbonus + bonus;
  earn = Coins::earning + total;
  writeResultTexts(overlay);
  earnings(earn);
  adstatus = false;
  setEnabled(false);
  // With the per-frame step stopped the ticking must be silenced here, or it would tick on over
  // the clear screen.
  switchTicking();
}

void GUI_Controller::earnings(int money) {
  if (Coins::earning >= money) return;
  prefs().setInt(game::keys::kClassicScore, money);
  // A mission pays once: a further fail screen (a second predator's attack) shows its reward
  // again but must not pay it again.
  if (!paysEarnings || earningsPaid_) return;
  earningsPaid_ = true;
  prefs().setInt(game::keys::kEarnings, money);
  Coins::earning = money;  // what the shop and the next result see, without waiting a frame
}

void GUI_Controller::CheckLevel() {
  if (savedlevel < level) prefs().setInt(game::keys::kLastLevel, level);
}

void GUI_Controller::waittoshow() { FireCounter::firecount = 0; }

void GUI_Controller::pauseClock() {
  pause = true;
  resume = false;
  gameover = true;
}

void GUI_Controller::resumeClock() {
  pause = false;
  resume = true;
  gameover = missionOver;
}

MissionClockState GUI_Controller::state() const {
  if (start) return MissionClockState::Waiting;
  if (!gameover) return MissionClockState::Running;
  return pause ? MissionClockState::Paused : MissionClockState::Over;
}

int GUI_Controller::wholeSecondsNow() const {
  return static_cast<int>(std::floor(engine().time().time + kWholeSecondSlack));
}

bool GUI_Controller::effectsOn() const { return prefs().getInt(game::keys::kFx) == 1; }

void GUI_Controller::switchTicking() {
  if (!effectsOn()) return;
  const bool lastSeconds = timeCount >= 0 && timeCount <= kSecondsTicked;
  timeraudio->setActive(!pause && !gameover && lastSeconds);
}

void GUI_Controller::writeHudTexts() const {
  MissionHudTexts& hud = *MissionHudTexts::This;
  hud.TimeCounter->text = std::to_string(timeCount);
  hud.PlayerHealth->text = shortestDecimal(PlayerHealth::playerhealth) + " / 100";
  hud.TotalAnimals->text = std::to_string(DragonCounter::totalanimals);
}

void GUI_Controller::writeResultTexts(MissionResultTexts& overlay) const {
  overlay.Time->text = std::to_string(timeCount);
  game::classic::writeResult(overlay, std::to_string(total));
}

void GUI_Controller::playOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
  gameObject().requireComponent<engine::AudioSource>().playOneShot(clip);
}

const engine::OperationTable& GUI_Controller::operations() const {
  static const auto table = engine::Ops<GUI_Controller>()
                                .add("overmethod", &GUI_Controller::overmethod)
                                .add("MissionFailed", &GUI_Controller::MissionFailed)
                                .add("MissionComplete", &GUI_Controller::MissionComplete)
                                .add("earnings", &GUI_Controller::earnings)
                                .add("CheckLevel", &GUI_Controller::CheckLevel)
                                .add("waittoshow", &GUI_Controller::waittoshow)
                                .table();
  return table;
}

void GUI_Controller::reset() {
  This.reset();
  hint = "Testing ";
  SceneToLoad = "Testing ";
  time_Limit = 120;
  gameover = true;
  pause = false;
  resume = false;
  adstatus = false;
  missionOver = false;
}
