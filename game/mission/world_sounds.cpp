/*
 * Works out how the mission's surroundings should sound and plays it: ambience, animal calls,
 * footsteps, shot echoes and bullet impacts. Plain functions choose levels, clips, surfaces and
 * echo positions, and the components feed them scene state and play the result. Ambience sets the
 * volume of its sources every frame, while the others play one-shots when a time, a distance or an
 * event calls for it. Absent clips and sources mean silence, not an error. Step and impact clips
 * are looked up by enum value, so their arrays must follow the enum order.
 */
#include "game/mission/world_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "game/mission/animal_controller.h"
#include "game/props/scene_data.h"
#include "kits/weapons/bullet.h"

namespace game::mission {
namespace {

constexpr float kTau = 6.2831853f;

// A slow swell between 1 - depth and 1, `period` seconds long.
float breathing(double seconds, double period, float depth) {
  // The time is wrapped in double before it becomes a float, so the swell stays smooth in a long
  // run. With depth 0.4 the result starts at 0.8 and moves between 0.6 and 1.
  const auto phase = static_cast<float>(std::fmod(seconds / period, 1.0));
  return 1.0f - depth * 0.5f * (1.0f + std::sin(kTau * phase));
}

void setVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
  if (source) source->setVolume(volume);
}

}  // namespace

// --- Ambience ---------------------------------------------------------------------------------

AmbienceLevels ambienceLevels(double seconds, float windSpeed, bool raining) {
  constexpr float kLife = 0.35f;
  constexpr float kStillAir = 0.05f;  // a breath of air even on a calm day
  constexpr float kGale = 12.0f;      // m/s: the wind layer at its loudest
  AmbienceLevels levels;
  levels.life = kLife * breathing(seconds, 23.0, 0.4f);
  const float strength = std::clamp(windSpeed / kGale, 0.0f, 1.0f);
  // At 6 m/s strength is 0.5, giving 0.225 before the swell and 0.1575 to 0.225 with it. The
  // layers use different periods, so they do not rise and fall together.
  levels.wind = (kStillAir + 0.35f * strength) * breathing(seconds, 9.0, 0.3f);
  levels.rain = raining ? 0.3f * breathing(seconds, 17.0, 0.2f) : 0.0f;
  return levels;
}

void Ambience::everyFrame() {
  const float windSpeed = environment ? glm::length(environment->WindSpeed) : 0.0f;
  // A set rain source is what makes it rain here; without one the rain level is 0 and setVolume()
  // skips it.
  const AmbienceLevels levels = ambienceLevels(engine().time().time, windSpeed, bool(rain));
  setVolume(life, levels.life);
  setVolume(wind, levels.wind);
  setVolume(rain, levels.rain);
}

// --- Animal calls -----------------------------------------------------------------------------

VoiceClips voiceOf(Animals species) {
  switch (species) {
    case Animals::STAG:
      return {"stag_call", "stag_bark"};
    case Animals::LION:
    case Animals::TIGER:
      return {"lion_roar", "lion_roar"};
    case Animals::EAGLE:
      return {"eagle_cry", "eagle_cry"};
    case Animals::DUCK:
      return {"duck_quack", "duck_quack"};
    case Animals::RABBIT:
      return {"", "rabbit_thump"};  // rabbits make no call; they thump when alarmed
  }
  return {};
}

// Seeded from the run's seed, where the animal stands and when: repeatable in a seeded run, and
// each animal on its own gaps, so a herd never calls in chorus.
void AnimalVoice::beforeFirstFrame() {
  const engine::Vec3 at = transform().position();
  const std::size_t place = std::hash<float>{}(at.x) ^ (std::hash<float>{}(at.z) << 1);
  draws_.seed(static_cast<std::uint_fast32_t>(
      engine().random().seed() ^ place ^ static_cast<std::uint64_t>(engine().time().frameCount)));
  scheduleCall();
}

void AnimalVoice::scheduleCall() {
  // The distribution needs its lower bound to be no higher than its upper; a longestGap below
  // shortestGap falls back to shortestGap.
  std::uniform_real_distribution<float> gaps(shortestGap, std::max(shortestGap, longestGap));
  const float gap = gaps(draws_);
  nextCallAt_ = engine().time().time + static_cast<double>(gap);
}

bool AnimalVoice::dead() const {
  const auto* animal = gameObject().getComponent<AnimalController>();
  return animal && animal->IsDead;
}

void AnimalVoice::everyFrame() {
  if (engine().time().time < nextCallAt_) return;
  // Scheduled before the checks, so a dead or clipless animal waits out a new gap instead of being
  // tested again every frame.
  scheduleCall();
  if (!call || !source || dead()) return;
  source->playOneShot(call, callVolume);
}

void AnimalVoice::raiseAlarm() {
  if (!alarm || !source || dead()) return;
  source->playOneShot(alarm, 1.0f);
  scheduleCall();  // no idle call straight over the alarm
}

// --- Footsteps --------------------------------------------------------------------------------

Ground groundUnderfoot(const engine::GroundPalette& palette, float height, bool inWater) {
  constexpr float kSnowy = 0.5f;
  constexpr float kDry = 0.5f;
  // Order decides where conditions overlap: water wins over all, and snow cover of 0.5 or more
  // hides sand even below the sand line.
  if (inWater) return Ground::Water;
  if (palette.snowCover >= kSnowy || height > palette.snowLine) return Ground::Snow;
  if (height < palette.sandLine) return Ground::Sand;
  if (palette.dryness >= kDry) return Ground::Dirt;
  return Ground::Grass;
}

std::string_view footstepSound(Ground ground) {
  switch (ground) {
    case Ground::Grass:
      return "step_grass";
    case Ground::Dirt:
      return "step_dirt";
    case Ground::Snow:
      return "step_snow";
    case Ground::Sand:
      return "step_sand";
    case Ground::Water:
      return "step_water";
  }
  return "step_grass";
}

void Footsteps::beforeFirstFrame() { last_ = transform().position(); }

// Paced by the ground covered, so a faster walk steps faster. A jump of more than a few strides
// in one frame is a move of the player (a respawn), not a walk.
void Footsteps::everyFrame() {
  const engine::Vec3 now = transform().position();
  const float moved = glm::length(engine::Vec2(now.x - last_.x, now.z - last_.z));
  // Updated before the jump test, so a respawn is ignored once and walking is measured from the
  // new place in the next frame.
  last_ = now;
  if (moved > 4.0f * stride) return;
  walked_ += moved;
  if (walked_ < stride) return;
  // Keeps the remainder for the next step: with a stride of 2, 5 metres walked leaves 1. One sound
  // plays even when several strides fit into the frame.
  walked_ = std::fmod(walked_, stride);
  const Ground ground = groundAt ? groundAt(now) : Ground::Grass;
  const auto& clip = clips[static_cast<std::size_t>(ground)];
  if (source && clip) source->playOneShot(clip, volume);
  ++steps_;
}

// --- The shot's echo --------------------------------------------------------------------------

std::vector<Echo> shotEchoes(engine::Vec3 muzzle, engine::Vec3 forward, float ahead, float aside) {
  engine::Vec3 level(forward.x, 0.0f, forward.z);
  // A shot straight up or down has no level direction, and normalizing a zero vector would give no
  // usable numbers.
  level = glm::length(level) > 1e-4f ? glm::normalize(level) : engine::kForward;
  const engine::Vec3 left(-level.z, 0.0f, level.x);  // y up: a quarter turn to the left
  const auto roundTrip = [](float metres) { return 2.0 * metres / kSpeedOfSound; };
  return {{muzzle + level * ahead, roundTrip(ahead), 0.45f},
          {muzzle + left * aside, roundTrip(aside), 0.3f}};
}

void ShotEcho::shotFired(engine::Vec3 muzzle, engine::Vec3 forward) {
  if (!echo || emitters.empty()) return;
  const double now = engine().time().time;
  std::size_t i = 0;
  for (const Echo& e : shotEchoes(muzzle, forward, ahead, aside)) {
    // The emitter is kept as an index, so emitters must not shrink while echoes are pending. With
    // a single emitter both echoes use it.
    pending_.push_back({e, now + e.delay, i++ % emitters.size()});
  }
}

void ShotEcho::everyFrame() {
  const double now = engine().time().time;
  std::erase_if(pending_, [&](const Pending& p) {
    if (now < p.at) return false;
    const engine::Ref<engine::AudioSource>& emitter = emitters[p.emitter];
    if (emitter) {
      emitter->transform().setPosition(p.echo.from);
      emitter->playOneShot(echo, p.echo.volume);
    }
    return true;
  });
}

// --- Bullet impacts ---------------------------------------------------------------------------

Impact impactOn(const Struck& struck) {
  // Tested first, so anything that takes damage sounds like flesh whatever its name.
  if (struck.takesDamage) return Impact::Flesh;
  if (struck.terrain) return Impact::Ground;
  if (struck.name == "Tree" || struck.name == "Reed") return Impact::Wood;
  if (struck.name == "Rock") return Impact::Rock;
  return Impact::Ground;  // anything else gives like earth
}

Impact impactOf(const kit::BulletImpact& impact) {
  const engine::GameObject* object = impact.ray.object.get();
  if (!object) return Impact::Ground;
  return impactOn({.takesDamage = bool(impact.receiver),
                   .terrain = object->getComponent<engine::TerrainCollider>() != nullptr,
                   .name = object->name()});
}

std::string_view impactSound(Impact impact) {
  switch (impact) {
    case Impact::Flesh:
      return "impact_flesh";
    case Impact::Ground:
      return "impact_ground";
    case Impact::Wood:
      return "impact_wood";
    case Impact::Rock:
      return "impact_rock";
  }
  return "impact_ground";
}

void ImpactSounds::play(Impact impact, engine::Vec3 point) {
  if (emitters.empty()) return;
  const auto& clip = clips[static_cast<std::size_t>(impact)];
  const engine::Ref<engine::AudioSource>& emitter = emitters[next_];
  // Advances even when nothing can be played, so an unset emitter does not hold up the rotation:
  // with three emitters, the fourth impact returns to the first.
  next_ = (next_ + 1) % emitters.size();
  if (!clip || !emitter) return;
  emitter->transform().setPosition(point);
  emitter->playOneShot(clip, 1.0f);
}

}  // namespace game::mission
