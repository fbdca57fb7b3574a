#include "content/ride/ride_parts.h"

#include <memory>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/physics/colliders.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/ads/adds_mobile_control.h"
#include "kits/ads/ad_settings.h"

namespace content::ride {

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

engine::GameObject& tree(engine::GameObject& parent, engine::Vec3 at, float height) {
  engine::ModelPart crown = boxPart({2.2f, 0.6f * height, 2.2f}, {0.18f, 0.42f, 0.2f, 1.0f},
                                    {0.0f, 0.65f * height, 0.0f});
  crown.shape = engine::PartShape::Sphere;
  crown.size = engine::Vec3(0.45f * height);
  return scenery(
      parent, "Tree", at,
      {boxPart({0.35f, 0.5f * height, 0.35f}, kWood, {0.0f, 0.25f * height, 0.0f}), crown});
}

UIManager& addOverlayManagers(engine::Engine& engine) {
  engine::GameObject& object = engine.createObject("UIManager");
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

void addDaylight(engine::Engine& engine) {
  engine::GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>();
  light.colour = {1.0f, 0.96f, 0.88f, 1.0f};
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->setTint({0.55f, 0.68f, 0.85f, 1.0f});
  if (auto* settings = engine.findService<engine::RenderSettings>()) {
    settings->ambient.colour = {0.32f, 0.32f, 0.34f, 1.0f};
    settings->skyMaterial = sky;
  }
}

}  // namespace content::ride
