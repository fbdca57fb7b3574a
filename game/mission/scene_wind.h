// SceneWind: the wind a mission is played in. Before the first frame it writes the mission's
// wind into the scene's AS_Environment (WindSpeed: world space, metres per second), where the
// bullets read it on every step and the scope's read-outs show it; then, every frame, gusts vary
// it a little about that steady wind.
//
//   game::HandedOver::wind = mission.Wind;  // the mission hand-over (mission_handover.h)
//   object.addComponent<AS_Environment>();
//   object.addComponent<SceneWind>();  // the environment on its own object unless one is set
//
// Only a story mission has a wind of its own: the free modes play in still air, whatever the
// last story mission left handed over. Gusts draw from the engine's random source, so a run with
// a seed blows the same every time; SceneWind::Gusts = false holds the steady wind.
#pragma once

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/menus/mission_handover.h"
#include "game/props/scene_data.h"
#include "game/state/records.h"

class SceneWind : public engine::Behaviour {
 public:
  // The switch for gusts; tests that measure drift turn them off.
  static inline bool Gusts = true;

  engine::Ref<AS_Environment> environment;  // the one on this object when unset

  // Seconds over which the wind eases from one gust strength to the next.
  static constexpr double kGustSeconds = 1.5;

  void beforeFirstFrame() override;
  void everyFrame() override;

  const MissionWind& wind() const { return wind_; }
  engine::Vec3 steadyWind() const;  // the wind without its gusts

  static void reset();  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  float drawGust();

  MissionWind wind_;
  float from_ = 1.0f;  // gust strengths, as multiples of the steady speed
  float to_ = 1.0f;
  double gustStartedAt_ = 0.0;
};

namespace game::mission {

// The wind's vector: `speed` towards `direction` degrees, clockwise from +Z seen from above
// (0 blows along +Z, 90 along +X).
engine::Vec3 windVector(const MissionWind& wind);
// The way a horizontal vector points, as such a bearing in 0..360; 0 for a vertical or zero one.
float bearingOf(engine::Vec3 v);

}  // namespace game::mission
