/*
 * Builds the objects and scene-wide fixtures that the ride's levels and scenes are put together
 * from. The object makers create a child of the given parent, place it, attach what it needs and
 * return it, so the caller can go on to add tags, bodies or behaviours. boxPart supplies the drawn
 * boxes for blocks and zones, and callers use it to assemble scenery. The remaining functions each
 * add one root object to a scene: the overlay managers, the ad manager or the sun.
 */
#include "content/ride/ride_parts.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "content/art/scenery.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/physics/colliders.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/ads/adds_mobile_control.h"
#include "game/mission/level_environment.h"
#include "kits/ads/ad_settings.h"

namespace content::ride {

namespace {
// Used for both the sun's yaw and the heading given to applySky, so the two stay in step.
constexpr float kSunHeading = 30.0f;  // degrees, by day
}  // namespace

engine::ModelPart boxPart(engine::Vec3 size, engine::Vec4 colour, engine::Vec3 at) {
  engine::ModelPart part;
  part.position = at;
  part.size = size;
  part.colour = colour;
  return part;
}

engine::GameObject& block(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                          engine::Vec3 size, engine::Vec4 colour, int layer) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  object.setLayer(layer);
  object.transform().setPosition(at);
  object.addComponent<engine::BoxCollider>(size);
  // The drawn box takes the collider's size, so what is seen matches what is solid.
  object.addComponent<engine::ProceduralModel>().parts = {boxPart(size, colour)};
  return object;
}

engine::GameObject& zone(engine::GameObject& parent, const std::string& name, const char* tag,
                         engine::Vec3 at, engine::Vec3 size, engine::Vec4 colour) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  object.setTag(tag);
  object.transform().setPosition(at);
  object.addComponent<engine::BoxCollider>(size).setTrigger(true);
  const engine::Vec3 slab{size.x, 0.05f, size.z};
  // The object sits at the box's centre, so its foot is half the height below. A zone 3 high
  // centred at y = 1.5 gets its slab centred at 0.03, spanning 0.005 to 0.055, just clear of a
  // road top at y = 0.
  object.addComponent<engine::ProceduralModel>().parts = {
      boxPart(slab, colour, {0.0f, -0.5f * size.y + 0.03f, 0.0f})};
  return object;
}

engine::GameObject& scenery(engine::GameObject& parent, const std::string& name, engine::Vec3 at,
                            std::vector<engine::ModelPart> parts) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  object.transform().setPosition(at);
  object.addComponent<engine::ProceduralModel>().parts = std::move(parts);
  return object;
}

// Pines and broadleaves by where they stand, so a row of trees is not one tree repeated.
engine::GameObject& tree(engine::GameObject& parent, engine::Vec3 at, float height) {
  // The position alone picks model and turn, so a rebuilt level grows the same trees. At x = 366,
  // z = 184 this gives 2562 + 2392 = 4954, and a yaw of 55 degrees. West of the origin it can be
  // negative, hence the abs in the yaw.
  const int i = static_cast<int>(std::lround(at.x * 7.0f + at.z * 13.0f));
  const std::string file = art::treeFile(art::Trees::Forest, i);
  engine::GameObject& object = parent.engine().createObject("Tree", &parent);
  object.transform().setPosition(at);
  // Dividing by the file's own height makes any model stand `height` tall.
  art::showPlaced(object, file,
                  {.yaw = std::fmod(137.5f * static_cast<float>(std::abs(i)), 360.0f),
                   .scale = engine::Vec3(height / art::treeFileHeight(file))});
  return object;
}

UIManager& addOverlayManagers(engine::Engine& engine) {
  engine::GameObject& object = engine.createObject("UIManager");
  // One source on this object serves both managers.
  auto& click = object.addComponent<engine::AudioSource>();
  click.setClip(engine::sharedSoundClip(engine, "button_click"));
  click.ignorePause = true;  // the result and pause overlays click while the clock stands still
  object.addComponent<SniperMode::UIManager>().buttonsound = click;
  auto& manager = object.addComponent<UIManager>();
  manager.buttonsound = click;
  return manager;
}

void addSceneAdManager(engine::Engine& engine) {
  const kit::AdUnitIds& units = engine.service<kit::AdSettings>().adUnits;
  auto& ads = engine.createObject("AdsManager").addComponent<AddsMobileControl>();
  ads.BannerAdUnit = units.banner;
  ads.InterstitialAdUnit = units.interstitial;
  ads.RewardedAdUnit = units.rewarded;
}

void addDaylight(engine::Engine& engine, SkyChoice sky) {
  engine::GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({50.0f, kSunHeading, 0.0f});
  auto& light = sun.addComponent<engine::Light>();
  light.colour = {1.0f, 0.96f, 0.88f, 1.0f};
  auto material = std::make_shared<engine::SkyMaterial>();
  // Without render settings the sun is still built; only ambient light and the sky hook-up are
  // skipped. The same material goes to the settings and to SimpleDayNight.
  if (auto* settings = engine.findService<engine::RenderSettings>()) {
    settings->ambient.colour = {0.32f, 0.32f, 0.34f, 1.0f};
    settings->skyMaterial = material;
  }
  auto& daylight = sun.addComponent<SimpleDayNight>();
  daylight.lightSource = light;
  daylight.skysphereMat = material;
  daylight.reflectionProbe = sun.addComponent<engine::ReflectionProbe>();
  // Both calls take the component with its light, material and probe already assigned, so they
  // stay last.
  lightOutdoors(daylight);
  applySky(engine, daylight, sky, kSunHeading);
}

}  // namespace content::ride
