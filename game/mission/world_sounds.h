// What a hunting site sounds like around the player, besides the game's own UI sounds:
//
//   Ambience      quiet 2D loops under everything: the life of the hour (birds by day, crickets
//                 at night), the wind at the scene's strength, the rain in rain; each breathes
//                 slowly so the loops never sit still
//   AnimalVoice   an animal's call now and then, and its alarm when a shot alarms it (the lion's
//                 roar as it charges), from a spatial source on the animal
//   Footsteps     a step each stride the player walks, in the sound of the ground underfoot
//   ShotEcho      one or two quieter echoes of the rifle's shot, thrown back from far terrain
//                 after the sound's round trip, spatial at where they come from
//   ImpactSounds  the bullet's strike, spatial at the hit point: flesh, ground, wood or rock
//
// The content builds the objects and hands over the clips; these behaviours only choose what to
// play and when. Everything plays through AudioSources, so the master volume (the settings'
// sound switch) and the pause apply as to every other sound.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/terrain_look.h"
#include "game/state/enums.h"

class AS_Environment;

namespace engine {
class AudioSource;
}
namespace kit {
struct BulletImpact;
}

namespace game::mission {

// --- Ambience ---------------------------------------------------------------------------------

struct AmbienceLevels {
  float life = 0.0f;  // birds or crickets
  float wind = 0.0f;
  float rain = 0.0f;
};

// The layers' volumes at game time `seconds` in a wind of `windSpeed` m/s: the life of the hour
// swells and fades over tens of seconds, the wind rises with its strength (a breath even in
// still air), the rain only in rain.
AmbienceLevels ambienceLevels(double seconds, float windSpeed, bool raining);

class Ambience : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> life;    // looping: birds or crickets
  engine::Ref<engine::AudioSource> wind;    // looping
  engine::Ref<engine::AudioSource> rain;    // looping; absent when it does not rain
  engine::Ref<AS_Environment> environment;  // the scene's wind; still air without one

  void everyFrame() override;
};

// --- Animal calls -----------------------------------------------------------------------------

struct VoiceClips {
  std::string_view call;   // now and then; empty: the animal keeps quiet
  std::string_view alarm;  // when a shot alarms it
};
VoiceClips voiceOf(Animals species);

class AnimalVoice : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::AudioClip> call;   // optional
  std::shared_ptr<const engine::AudioClip> alarm;  // optional
  engine::Ref<engine::AudioSource> source;         // spatial, on the animal
  float shortestGap = 10.0f;                       // seconds between calls
  float longestGap = 30.0f;
  float callVolume = 0.7f;

  void beforeFirstFrame() override;
  void everyFrame() override;
  void raiseAlarm();  // the alarm call at once, unless the animal is dead
  double nextCallAt() const { return nextCallAt_; }

 private:
  bool dead() const;
  void scheduleCall();
  double nextCallAt_ = 0.0;
  std::minstd_rand draws_;  // its own, so calls never shift the game's random sequence
};

// --- Footsteps --------------------------------------------------------------------------------

enum class Ground { Grass, Dirt, Snow, Sand, Water };
inline constexpr std::size_t kGroundKinds = 5;

// The ground at `height` (world y) of a scene with `palette`, `inWater` when a pond covers it:
// water first, then snow (a snow-covered scene or above the snow line), sand (below the sand
// line, the shores), dirt and rock on dry sites, grass elsewhere.
Ground groundUnderfoot(const engine::GroundPalette& palette, float height, bool inWater);
std::string_view footstepSound(Ground ground);  // the sound's name

class Footsteps : public engine::Behaviour {
 public:
  std::function<Ground(engine::Vec3)> groundAt;  // grass everywhere when unset
  std::array<std::shared_ptr<const engine::AudioClip>, kGroundKinds> clips;  // by Ground
  engine::Ref<engine::AudioSource> source;
  float stride = 0.8f;  // metres walked between two steps
  float volume = 0.35f;

  void beforeFirstFrame() override;
  void everyFrame() override;
  int steps() const { return steps_; }

 private:
  engine::Vec3 last_{0.0f};
  float walked_ = 0.0f;
  int steps_ = 0;
};

// --- The shot's echo --------------------------------------------------------------------------

inline constexpr float kSpeedOfSound = 343.0f;  // metres per second

struct Echo {
  engine::Vec3 from{0.0f};  // where the echo is heard from
  double delay = 0.0;       // seconds after the shot
  float volume = 0.0f;
};

// The echoes of a shot fired at `muzzle` looking `forward`: terrain `ahead` metres in front and
// `aside` metres to the left, each delayed by the sound's way there and back.
std::vector<Echo> shotEchoes(engine::Vec3 muzzle, engine::Vec3 forward, float ahead, float aside);

class ShotEcho : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::AudioClip> echo;
  std::vector<engine::Ref<engine::AudioSource>> emitters;  // spatial, one per echo, own objects
  float ahead = 170.0f;
  float aside = 120.0f;

  void shotFired(engine::Vec3 muzzle, engine::Vec3 forward);
  void everyFrame() override;
  std::size_t pending() const { return pending_.size(); }

 private:
  struct Pending {
    Echo echo;
    double at = 0.0;
    std::size_t emitter = 0;
  };
  std::vector<Pending> pending_;
};

// --- Bullet impacts ---------------------------------------------------------------------------

enum class Impact { Flesh, Ground, Wood, Rock };
inline constexpr std::size_t kImpactKinds = 4;

// What a bullet struck: something taking damage (an animal's zone), the terrain, or an obstacle
// known by its object's name ("Tree", "Reed", "Rock", ...).
struct Struck {
  bool takesDamage = false;
  bool terrain = false;
  std::string_view name;
};
Impact impactOn(const Struck& struck);
Impact impactOf(const kit::BulletImpact& impact);  // from the bullet's news
std::string_view impactSound(Impact impact);       // the sound's name

class ImpactSounds : public engine::Behaviour {
 public:
  std::array<std::shared_ptr<const engine::AudioClip>, kImpactKinds> clips;  // by Impact
  std::vector<engine::Ref<engine::AudioSource>> emitters;  // spatial, own objects, used in turn

  void play(Impact impact, engine::Vec3 point);

 private:
  std::size_t next_ = 0;
};

}  // namespace game::mission
