// Small components that tie the classic scenes to the mission clock and the sniper kit:
//
//   StatusHits     on a creature with a Status: every bullet the sniper kit lands reaches
//                  Status::ApplyDamage (the kit's receiver is kept one hit from death, so it
//                  reports each hit); the kill shot counts as a head or a body shot
//   LevelQuota     on a classic gameplay scene: hands the level's clock, objective and quota to
//                  the mission controller when created; once GUI_Score::score reaches the quota
//                  while the mission runs, completes the mission and raises "LastLevel"
//   ClassicResult  the outcome overlays' buttons: Continue (the level pages, or the animal
//                  choice after a per-animal level), Restart, Menu
//   ClassicPause   "Menus/PauseMenu": stops the clock and time; Resume, Restart, Menu,
//                  OpenSettings (the shared settings overlay over it)
//   SceneLink      Load(name): a plain control that opens another scene
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "game/classic/mission_texts.h"
#include "kits/weapons/damage.h"

namespace content::classic {

class StatusHits : public engine::Behaviour, public kit::DamageListener {
 public:
  // The receiver's hit points: any hit takes it to 0, which is how the kit reports it.
  static constexpr float kOneHitFromDeath = 1e-3f;

  void onDeath(kit::DamageReceiver& receiver, const kit::Hit& hit) override;
};

class LevelQuota : public engine::Behaviour {
 public:
  int quota = 1;      // deaths that clear the level
  int seconds = 180;  // the mission clock
  std::string hint;   // the objective
  int unlocks = 0;    // the level a clear opens (GUI_Controller::level); 0: none

  void whenCreated() override;
  void everyFrame() override;

  bool cleared() const { return cleared_; }

 private:
  bool cleared_ = false;
};

class ClassicResult : public MissionResultTexts {
 public:
  void Continue();
  void Restart();
  void Menu();

  const engine::OperationTable& operations() const override;

 private:
  void leaveFor(const std::string& scene);
};

class ClassicPause : public engine::Behaviour {
 public:
  void whenCreated() override;
  void Resume();
  void Restart();
  void Menu();
  void OpenSettings();

  const engine::OperationTable& operations() const override;

 private:
  void leaveFor(const std::string& scene);
  bool wasOver_ =
      true;  // the clock's gameover before the pause: a mission not yet started stays so
};

class SceneLink : public engine::Behaviour {
 public:
  void Load(const std::string& scene);

  const engine::OperationTable& operations() const override;
};

}  // namespace content::classic
