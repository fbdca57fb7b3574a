/*
 * Creates the audio sources of a hunting scene and connects them to what sets them off: the weapon
 * handler's shot and impact callbacks, the footsteps' ground lookup and the animals' voices. Clips
 * are fetched through clipIfAny, so a sound the bank lacks becomes a null clip while its source
 * and wiring are still made. The callbacks given to the gun hold Refs and test them before use,
 * since the emitters are separate objects from the gun.
 */
#include "content/templates/world_sounds.h"

#include <string>
#include <utility>

#include "content/hunt/mission_site.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/render/camera.h"
#include "game/mission/world_sounds.h"
#include "game/props/scene_data.h"
#include "kits/weapons/bullet.h"
#include "kits/weapons/weapon_handler.h"

namespace content {
namespace {

using game::mission::Ground;
using game::mission::Impact;

constexpr std::size_t kImpactEmitters = 4;  // strikes close together each keep their sound

// A null clip still yields a source, so the caller has one to refer to either way.
engine::AudioSource& loopOn(engine::GameObject& parent, const char* name,
                            std::shared_ptr<const engine::AudioClip> clip) {
  auto& source = parent.engine().createObject(name, &parent).addComponent<engine::AudioSource>();
  source.setClip(std::move(clip));
  source.setLoop(true);
  source.playOnAwake = true;
  return source;
}

// Sets no clip: ShotEcho and ImpactSounds keep their clips apart from the emitters, so one emitter
// is not tied to one sound.
engine::AudioSource& spatialOn(engine::GameObject& parent, const std::string& name,
                               float minDistance, float maxDistance) {
  auto& source = parent.engine().createObject(name, &parent).addComponent<engine::AudioSource>();
  source.spatial = true;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  return source;
}

// The rifle's report in the player's own ears, centred.
void addShot(engine::GameObject& player, kit::WeaponHandler& gun) {
  auto& shot = player.engine().createObject("Shot", &player).addComponent<engine::AudioSource>();
  shot.setClip(clipIfAny(player.engine(), "shot"));
  gun.shotSound = shot;
}

// Echo emitters stand in the world, not on the player, so they stay where the terrain threw the
// sound back. Far enough to be heard at full echo volume; the clip itself is already dull.
void addEcho(engine::Engine& engine, kit::WeaponHandler& gun) {
  engine::GameObject& holder = engine.createObject("ShotEcho");
  auto& echo = holder.addComponent<game::mission::ShotEcho>();
  echo.echo = clipIfAny(engine, "shot_echo");
  for (int i = 1; i <= 2; ++i)
    echo.emitters.emplace_back(spatialOn(holder, "Echo" + std::to_string(i), 250.0f, 2000.0f));
  // Appended, so other listeners to the shot stay. A gun without a weaponCamera gives no echo,
  // because the echo is worked out from the camera's position and the aim.
  gun.onShotFired.push_back(
      [ref = engine::Ref<game::mission::ShotEcho>(echo)](kit::WeaponHandler& fired) {
        if (ref && fired.weaponCamera)
          ref->shotFired(fired.weaponCamera->transform().position(), fired.aimDirection());
      });
}

void addImpacts(engine::Engine& engine, kit::WeaponHandler& gun) {
  engine::GameObject& holder = engine.createObject("Impacts");
  auto& impacts = holder.addComponent<game::mission::ImpactSounds>();
  // The clip's index is the Impact value itself, so the enumerators must run from 0 without gaps
  // up to kImpactKinds - 1.
  for (std::size_t i = 0; i < game::mission::kImpactKinds; ++i)
    impacts.clips[i] = clipIfAny(engine, game::mission::impactSound(static_cast<Impact>(i)));
  for (std::size_t i = 1; i <= kImpactEmitters; ++i)
    impacts.emitters.emplace_back(spatialOn(holder, "Impact" + std::to_string(i), 4.0f, 400.0f));
  // Assigned, not appended as for the shot: a handler set earlier is replaced, and setting another
  // one later would cut off the impact sounds.
  gun.onBulletImpact =
      [ref = engine::Ref<game::mission::ImpactSounds>(impacts)](const kit::BulletImpact& impact) {
        if (ref) ref->play(game::mission::impactOf(impact), impact.ray.point);
      };
}

// The site's ground under the player: its ponds, its palette, and snow when it snows.
void addFootsteps(engine::GameObject& player, const hunt::MissionSite& site) {
  auto& steps = player.addComponent<game::mission::Footsteps>();
  // Indexed by the Ground value, under the same rule as the impact clips.
  for (std::size_t i = 0; i < game::mission::kGroundKinds; ++i)
    steps.clips[i] =
        clipIfAny(player.engine(), game::mission::footstepSound(static_cast<Ground>(i)));
  steps.source = player.engine().createObject("Feet", &player).addComponent<engine::AudioSource>();
  // The lookup is called long after this function returns, so it keeps its own copy of the site
  // instead of the caller's reference. Sharing that copy by pointer spares copying the whole site
  // whenever the callback is copied.
  auto described = std::make_shared<const hunt::MissionSite>(site);
  steps.groundAt = [described](engine::Vec3 at) {
    // A copy for this one lookup, since falling snow overrides the cover and the shared site is
    // const. The height comes from the site at x and z; the y of `at` is not used.
    engine::GroundPalette palette = described->look.ground;
    if (described->sky.weather == engine::Weather::Snow) palette.snowCover = 1.0f;
    const engine::Vec2 flat(at.x, at.z);
    return game::mission::groundUnderfoot(palette, described->height(at.x, at.z),
                                          hunt::underWater(*described, flat));
  };
}

}  // namespace

std::shared_ptr<const engine::AudioClip> clipIfAny(const engine::Engine& engine,
                                                   std::string_view name) {
  const auto* bank = engine.findService<engine::SoundBank>();
  // The order matters: the bank is tested before it is asked, and get is reached only for a name
  // the bank has.
  if (!bank || name.empty() || !bank->has(name)) return nullptr;
  return bank->get(name);
}

void addAmbience(engine::Engine& engine, SkyChoice sky) {
  engine::GameObject& holder = engine.createObject("Ambience");
  auto& ambience = holder.addComponent<game::mission::Ambience>();
  const bool night = sky.time == TimeOfDay::Night;
  ambience.life =
      loopOn(holder, "Life", clipIfAny(engine, night ? "ambience_crickets" : "ambience_birds"));
  ambience.wind = loopOn(holder, "Wind", clipIfAny(engine, "ambience_wind"));
  // In other weather no rain source is made and ambience.rain stays as it was constructed.
  if (sky.weather == engine::Weather::Rain)
    ambience.rain = loopOn(holder, "Rain", clipIfAny(engine, "ambience_rain"));
  // Looked up once, so the environment must already be in the scene when this runs. The call to
  // everyFrame has to stay last, after the sources and the environment are set.
  if (auto* environment = engine.findObjectOfType<AS_Environment>())
    ambience.environment = *environment;
  ambience.everyFrame();  // the first frame already at its levels
}

void addPlayerSounds(engine::GameObject& player, const hunt::MissionSite& site) {
  // The weapon handler must be on the player before this call; a player without one is an error,
  // not a silent player.
  auto& gun = player.requireComponent<kit::WeaponHandler>();
  addShot(player, gun);
  addEcho(player.engine(), gun);
  addImpacts(player.engine(), gun);
  addFootsteps(player, site);
}

namespace {

// Shared by animals and creatures. It adds both the voice and its source, so calling it twice on
// one root would give that root two of each.
game::mission::AnimalVoice& addVoice(engine::GameObject& root,
                                     const game::mission::VoiceClips& names) {
  auto& voice = root.addComponent<game::mission::AnimalVoice>();
  voice.call = clipIfAny(root.engine(), names.call);
  voice.alarm = clipIfAny(root.engine(), names.alarm);
  // On the animal's own root: the call comes from where it stands.
  auto& source = root.addComponent<engine::AudioSource>();
  source.spatial = true;
  source.minDistance = 6.0f;
  source.maxDistance = 350.0f;
  voice.source = source;
  return voice;
}

}  // namespace

void addAnimalVoice(engine::GameObject& root, Animals species) {
  addVoice(root, game::mission::voiceOf(species));
}

// A call that is named but not in the bank still adds the voice and its source, only with a null
// clip.
void addCreatureVoice(engine::GameObject& root, std::string_view call) {
  if (!call.empty()) addVoice(root, {call, ""});
}

}  // namespace content
