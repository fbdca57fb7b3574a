/*
 * Runs the mission HUD from the instruction panel to the kill reports. beforeFirstFrame()
 * publishes the HUD and fits it to the game mode; Play() then swaps the panels, starts the clock
 * and takes the outline renderer, which ZoomToggleInput() switches from then on. started_ and
 * freeKills_ carry the free-mode count, which begins only once Play() has got past the clock.
 */
#include "game/mission/ui_reference.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/classic/mission_clock.h"
#include "game/state/constants.h"
#include "game/state/kill_distance.h"

namespace game::mission {

std::string killReportDistance(float distance) {
  return game::killReportText(game::killReportMetres(distance));
}

}  // namespace game::mission

namespace {

constexpr const char* kObjectivesTitle = " Objectives";

bool isFreeMode(SniperMode::GamePlayMode mode) { return mode != SniperMode::GamePlayMode::Story; }

bool modeHidesCrossHair(SniperMode::GamePlayMode mode) {
  return mode == SniperMode::GamePlayMode::ContractKilling ||
         mode == SniperMode::GamePlayMode::Zombie;
}

// Inactive ones too: a kill can land while the HUD panel is hidden (a shot before Play), and
// a failed lookup here would abort the animal's death and leave it unkillable.
engine::Text& requireTextInChildren(const engine::GameObject& object) {
  engine::Text* text = object.getComponentInChildren<engine::Text>(true);
  if (!text) engine::missing("component", "Text in " + object.name());
  return *text;
}

}  // namespace

void UiReference::beforeFirstFrame() {
  MissionHudTexts::beforeFirstFrame();
  This = this;
  // A mission starts at normal speed whatever time scale was in force before.
  engine().setTimeScale(1.0);
  if (modeHidesCrossHair(SniperMode::Constants::CurrentSelectedMode)) {
    CrossHairImage->setActive(false);
  }
  TotalKilled->text = "0";
  // No targets in a free mode: a quota there would only repeat the last story mission's.
  if (isFreeMode(SniperMode::Constants::CurrentSelectedMode)) {
    TotalAnimals->gameObject().setActive(false);
  }
  TypeWritter->setText(GUI_Controller::hint);
  TypeWritter->startTyping();
  MissionTitle->text = kObjectivesTitle;
}

void UiReference::everyFrame() {
  if (engine().service<engine::Input>().getButtonDown(kPauseButton)) {
    engine().instantiate(kPauseMenu);
  }
}

void UiReference::whenDestroyed() {
  MissionHudTexts::whenDestroyed();
  // Another HUD may have published itself since; clearing only an own entry leaves that one
  // reachable.
  if (This == this) This.reset();
}

void UiReference::Play() {
  InstrucionPanel->setActive(false);
  CanvasPanel->setActive(true);
  auto* controller = engine().findObjectOfType<GUI_Controller>();
  if (!controller) engine::missing("component", "GUI_Controller");
  controller->overmethod();
  // Set after the clock call, so a missing GUI_Controller leaves free kills uncounted; a missing
  // camera is reported later, with the count already open.
  started_ = true;
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) engine::missing("object", "main camera");
  outlinesystemobj = &camera->gameObject().requireComponent<kit::OutlineRenderer>();
}

void UiReference::ZoomToggleInput(bool inputval) {
  ZoomImage->setActive(inputval);
  CrossHairImage->setActive(!inputval);
  // Outlines are seen only through the scope; before Play there is no renderer to switch.
  if (outlinesystemobj) outlinesystemobj->setEnabled(inputval);
}

void UiReference::showStats(Animals type, float dis) {
  InfoText->gameObject().requireComponent<engine::Text>().text =
      game::mission::killReportDistance(dis);
  requireTextInChildren(InfoJpeg->gameObject()).text = toString(type);
  // Both texts are written before either animator plays, so a missing text component stops the
  // call before any part of the report is animated.
  InfoJpeg->play(kReportState);
  InfoText->play(kReportState);
}

void UiReference::countFreeKill() {
  // Story kills return here too, so the total the loader wrote stays untouched. A kill before Play
  // is dropped, not saved up: after two early kills the first one after Play shows 1.
  if (!started_ || !isFreeMode(SniperMode::Constants::CurrentSelectedMode)) return;
  ++freeKills_;
  TotalKilled->text = std::to_string(freeKills_);
}

const engine::OperationTable& UiReference::operations() const {
  static const auto table = engine::Ops<UiReference>()
                                .add("Play", &UiReference::Play)
                                .add("ZoomToggleInput", &UiReference::ZoomToggleInput)
                                .table();
  return table;
}

void UiReference::reset() {
  This.reset();
  MissionHudTexts::reset();
}
