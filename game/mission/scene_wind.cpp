#include "game/mission/scene_wind.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/state/constants.h"

namespace game::mission {

engine::Vec3 windVector(const MissionWind& wind) {
  const float radians = glm::radians(wind.direction);
  return wind.speed * engine::Vec3(std::sin(radians), 0.0f, std::cos(radians));
}

float bearingOf(engine::Vec3 v) {
  if (v.x == 0.0f && v.z == 0.0f) return 0.0f;
  const float degrees = glm::degrees(std::atan2(v.x, v.z));
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace game::mission

void SceneWind::beforeFirstFrame() {
  if (!environment) environment = &gameObject().requireComponent<AS_Environment>();
  const bool story = SniperMode::Constants::CurrentSelectedMode == SniperMode::GamePlayMode::Story;
  wind_ = story ? game::HandedOver::wind : MissionWind{};
  from_ = to_ = 1.0f;
  gustStartedAt_ = engine().time().time;
  environment->WindSpeed = steadyWind();
}

engine::Vec3 SceneWind::steadyWind() const { return game::mission::windVector(wind_); }

// A strength between 1 - gust and 1 + gust times the steady speed.
float SceneWind::drawGust() { return 1.0f + engine().random().range(-wind_.gust, wind_.gust); }

// Eases linearly from one drawn strength to the next; no draw at all in still or steady air,
// so a calm mission leaves the random source to everything else.
void SceneWind::everyFrame() {
  if (!environment) return;
  if (!Gusts || wind_.gust <= 0.0f || wind_.speed <= 0.0f) {
    environment->WindSpeed = steadyWind();
    return;
  }
  const double now = engine().time().time;
  while (now - gustStartedAt_ >= kGustSeconds) {
    from_ = to_;
    to_ = drawGust();
    gustStartedAt_ += kGustSeconds;
  }
  const auto share = static_cast<float>((now - gustStartedAt_) / kGustSeconds);
  environment->WindSpeed = steadyWind() * (from_ + (to_ - from_) * share);
}

void SceneWind::reset() { Gusts = true; }
