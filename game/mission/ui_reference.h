// UiReference: the mission scene's HUD. It holds the HUD elements other components reach through
// UiReference::This, types the mission objective out on the instruction panel, starts the
// mission clock on Play, switches between cross-hair and scope overlay, shows the kill report
// and opens the pause menu.
//
//   UiReference::This->TotalKilled->text = "3";                  // the mission loader
//   UiReference::This->showStats(Animals::LION, 12.25f);         // a dying animal: "24 M", "LION"
//   UiReference::This->ZoomToggleInput(true);                     // the weapon: scope on
//
// The clock's texts (TimeCounter, PlayerHealth, TotalAnimals) come from MissionHudTexts, the base
// the mission controller writes through. In the free modes the kill field counts every kill
// since Play and the quota (TotalAnimals' object, with whatever hangs below it) is hidden. This is
// published before the first frame and cleared when this HUD is destroyed.
#pragma once

#include <string>

#include "engine/anim/state_animator.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_texts.h"
#include "game/state/enums.h"
#include "game/state/scene_names.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"

class UiReference : public MissionHudTexts {
 public:
  // The HUD of the current mission scene (the one that set it last); empty once it is destroyed.
  static inline engine::Ref<UiReference> This;

  engine::Ref<engine::GameObject> ZoomImage;        // scope overlay, shown while the scope is on
  engine::Ref<engine::GameObject> CrossHairImage;   // shown while the scope is off
  engine::Ref<engine::GameObject> InstrucionPanel;  // the objective panel before the start
  engine::Ref<engine::GameObject> CanvasPanel;      // the in-mission HUD panel after Play
  engine::Ref<engine::Text> TotalKilled;            // the kill total, written by the loader
  engine::Ref<engine::Text> MissionTitle;
  engine::Ref<engine::Text> Logs;            // not used
  engine::Ref<engine::Text> Hint;            // not used
  engine::Ref<kit::Typewriter> TypeWritter;  // types the objective out
  // The main camera's outline renderer, taken on Play; empty before.
  engine::Ref<kit::OutlineRenderer> outlinesystemobj;
  // The kill report: each plays "InfoStats". InfoText's object carries the distance text; the
  // first text on InfoJpeg's object or below it is the species text.
  engine::Ref<engine::StateAnimator> InfoJpeg;
  engine::Ref<engine::StateAnimator> InfoText;
  engine::Ref<engine::GameObject> VehiclesControls;  // switched by the vehicle kit, not here
  engine::Ref<engine::Slider> ZoomSlider;            // applied by the player input every frame

  void beforeFirstFrame() override;
  void everyFrame() override;  // the "Pause" button opens "Menus/PauseMenu"
  void whenDestroyed() override;

  // --- Operations ---
  void Play();  // hides the objective, shows the HUD and starts the mission clock
  void ZoomToggleInput(bool inputval);  // scope on: scope overlay and outlines; off: cross-hair
  // Kill report: twice the distance, rounded half to even, then " M"; the species' name.
  // Two arguments, so a direct call only (not bound by name).
  void showStats(Animals type, float dis);
  // A kill in a free mode (an animal or a spawner's creature): the kill field counts every kill
  // since Play, as those modes have no targets. Story kills are the mission loader's tally.
  void countFreeKill();

  const engine::OperationTable& operations() const override;
  static void reset();  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

  static constexpr const char* kPauseButton = "Pause";
  static constexpr const char* kPauseMenu = game::names::overlays::path::kPauseMenu;
  static constexpr const char* kReportState = "InfoStats";

 private:
  bool started_ = false;  // Play was pressed
  int freeKills_ = 0;
};

namespace game::mission {

// The distance text of the kill report: 2 x `distance` rounded half to even, then " M".
std::string killReportDistance(float distance);

}  // namespace game::mission
