/*
 * Holds the rules of a classic level and the actions of its overlays. StatusHits turns hits into
 * Status damage and counts the kills, while LevelQuota sets up the mission's shared values and
 * ends it once the score reaches the quota. ClassicPause and ClassicResult act on the same static
 * GUI_Controller flags and the engine's time scale, or leave for another scene. Those statics
 * belong to no single object, so each writer affects the others.
 */
#include "content/classic/level_rules.h"

#include <algorithm>
#include <cmath>

#include "content/classic/classic_scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/menus/ui_manager.h"
#include "game/mission/hit_reactions.h"
#include "game/mission/ui_reference.h"
#include "game/state/saved_keys.h"

namespace content::classic {

void StatusHits::onDeath(kit::DamageReceiver& receiver, const kit::Hit& hit) {
  receiver.hitPoints = kOneHitFromDeath;  // ready for the next hit
  Status& status = gameObject().requireComponent<Status>();
  const int damage = static_cast<int>(std::lround(hit.damage));
  // Works out beforehand whether this hit kills, because after ApplyDamage the object may be gone.
  // Damage of 29.6 rounds to 30, so with 30 hp left it counts as a kill. Only the zone of the
  // killing hit decides which tally grows.
  if (status.hp - damage <= 0 && !status.deadbody.empty()) {
    (hit.zone == kit::HitZone::Kind::Head ? DragonCounter::headshoots
                                          : DragonCounter::bodyshoots) += 1;
  }
  status.ApplyDamage(damage, hit.direction);  // a death removes this object at once
}

void LevelQuota::whenCreated() {
  // These are static fields shared with the clock and the tallies, so each level has to write its
  // own values.
  GUI_Controller::time_Limit = seconds;
  GUI_Controller::hint = hint;
  DragonCounter::totalanimals = quota;
}

void LevelQuota::everyFrame() {
  // Runs before the early return, so the kill count on the HUD stays current after the level is
  // cleared.
  if (UiReference* hud = UiReference::This.get())
    hud->TotalKilled->text = std::to_string(GUI_Score::score);
  if (cleared_ || GUI_Score::score < quota) return;
  GUI_Controller* controller = GUI_Controller::This.get();
  // ClassicPause sets gameover too, so a quota met while paused is not lost: cleared_ is still
  // false and the check runs again after Resume.
  if (!controller || GUI_Controller::gameover) return;  // only a running mission is cleared
  cleared_ = true;
  // level and savedlevel are filled in before MissionComplete and CheckLevel run.
  controller->level = unlocks;
  // Replaying an early level must not lower the progress already saved.
  controller->savedlevel =
      std::max(1, engine().service<engine::Prefs>().getInt(game::keys::kLastLevel));
  controller->MissionComplete();
  controller->CheckLevel();
}

void ClassicResult::Continue() {
  const int index = engine().activeSceneIndex();
  // Build indices 1 to kLevelCount are the numbered levels: index 3 returns to the level pages,
  // index 13 to the animal choice.
  leaveFor(index >= 1 && index <= kLevelCount ? kLevelPagesScene : kAnimalChoiceScene);
}

void ClassicResult::Restart() { leaveFor(engine().activeSceneName()); }

void ClassicResult::Menu() { leaveFor(kMenuScene); }

void ClassicResult::leaveFor(const std::string& scene) {
  // The time scale belongs to the engine, so a frozen one would carry over into the next scene.
  // Destroying the overlay comes last, as this method runs on it.
  engine().setTimeScale(1.0);
  engine().loadScene(scene);
  engine().destroy(gameObject());
}

const engine::OperationTable& ClassicResult::operations() const {
  // Built on the first call and shared by all instances; the strings are the names the operations
  // are called by.
  static const auto table = engine::Ops<ClassicResult>()
                                .add("Continue", &ClassicResult::Continue)
                                .add("Restart", &ClassicResult::Restart)
                                .add("Menu", &ClassicResult::Menu)
                                .table();
  return table;
}

void ClassicPause::whenCreated() {
  // The check comes before any flag is touched. Otherwise a second overlay would record the first
  // one's gameover as the state to return to.
  for (ClassicPause* other : engine().findObjectsOfType<ClassicPause>()) {
    if (other != this) {  // a second press of Pause while paused opens nothing more
      engine().destroy(gameObject());
      return;
    }
  }
  // Remembered so that Resume doesn't bring a mission back to life that had already ended.
  wasOver_ = GUI_Controller::gameover;
  GUI_Controller::pause = true;
  GUI_Controller::resume = false;
  GUI_Controller::gameover = true;
  engine().setTimeScale(0.0);
}

void ClassicPause::Resume() {
  GUI_Controller::pause = false;
  GUI_Controller::resume = true;
  GUI_Controller::gameover = wasOver_;
  engine().setTimeScale(1.0);
  engine().destroy(gameObject());
}

void ClassicPause::Restart() { leaveFor(engine().activeSceneName()); }

void ClassicPause::Menu() { leaveFor(kMenuScene); }

// The pause menu stays open and time stays stopped while the settings are shown.
void ClassicPause::OpenSettings() { ::UIManager::InstantitatePrefab("Settings"); }

void ClassicPause::leaveFor(const std::string& scene) {
  engine().setTimeScale(1.0);
  engine().loadScene(scene);
  engine().destroy(gameObject());
}

const engine::OperationTable& ClassicPause::operations() const {
  static const auto table = engine::Ops<ClassicPause>()
                                .add("Resume", &ClassicPause::Resume)
                                .add("Restart", &ClassicPause::Restart)
                                .add("Menu", &ClassicPause::Menu)
                                .add("OpenSettings", &ClassicPause::OpenSettings)
                                .table();
  return table;
}

// The scene's name is an argument, so one component can serve links to different scenes.
void SceneLink::Load(const std::string& scene) { engine().loadScene(scene); }

const engine::OperationTable& SceneLink::operations() const {
  static const auto table = engine::Ops<SceneLink>().add("Load", &SceneLink::Load).table();
  return table;
}

}  // namespace content::classic
