// The per-animal levels the animal choice starts, each marked by its level flag reading 1:
//
//   "Game"   LevelController: the wolf and boar night levels ("Wolflevel3", ..., "Boarlevel7")
//            each have a content object of their own (off until LevelController turns its level
//            on, at night, with the night-vision hint); every other flagged level gets a day
//            hunt of its animal
//   "Snow"   Level_Controller_Snow: "Staglevel1", "Staglevel6", "Wolflevel5", "Wolflevel7", each
//            with its content object and the camera point the player is moved to
//
// Both stand on the classic site; LevelQuota hands over the flagged level's clock, objective and
// quota (a per-animal level opens no classic level).
#include <algorithm>
#include <optional>
#include <string>

#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/classic_site.h"
#include "content/classic/level_rules.h"
#include "content/classic/menu_backdrop.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/classic/level_briefings.h"
#include "game/mission/level_environment.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/bullet_camera.h"

namespace content::classic {
namespace {

struct FlaggedLevel {
  std::string key;
  Creature animal = Creature::Stag;
  int level = 1;
};

// The first flag reading 1; stag level 1 when the scene is opened without one.
FlaggedLevel flaggedLevel(const engine::Engine& engine) {
  const auto& prefs = engine.service<engine::Prefs>();
  for (Creature animal : kCreatures) {
    for (int level = 1; level <= game::keys::kLevelFlagLevels; ++level) {
      const std::string key =
          game::keys::levelFlagKey(static_cast<game::keys::LevelFlagAnimal>(animal), level);
      if (prefs.getInt(key) == 1) return {key, animal, level};
    }
  }
  return {game::keys::levelFlagKey(game::keys::LevelFlagAnimal::Stag, 1), Creature::Stag, 1};
}

std::string pluralOf(Creature animal) {
  switch (animal) {
    case Creature::Stag:
      return "stags";
    case Creature::Rabbit:
      return "rabbits";
    case Creature::Wolf:
      return "wolves";
    case Creature::Boar:
      return "boars";
    case Creature::Eagle:
      return "eagles";
    case Creature::Duck:
      return "ducks";
  }
  return "animals";
}

int populationOf(int level) { return 3 + level / 2; }

// A group of `animal`s under the site's creatures, named for its level; off when `on` is false.
engine::GameObject& levelContent(const SiteObjects& site, const std::string& key, Creature animal,
                                 int level, engine::Vec2 centre, bool on) {
  engine::GameObject& group = site.creatures->engine().createObject(key, site.creatures);
  placeCreatures(group, site.ground, animal, populationOf(level), centre, 35.0f, level + 11);
  group.setActive(on);
  return group;
}

void addQuota(engine::Engine& engine, const FlaggedLevel& flagged) {
  auto& quota = engine.createObject("LevelQuota").addComponent<LevelQuota>();
  quota.quota = std::min(2 + (flagged.level - 1) / 3, populationOf(flagged.level));
  quota.seconds = 150 + 10 * flagged.level;
  quota.hint = "Hunt " + std::to_string(quota.quota) + " " + pluralOf(flagged.animal) + ", level " +
               std::to_string(flagged.level);
}

std::shared_ptr<engine::SkyMaterial> nightSky() {
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->setTint({0.05f, 0.07f, 0.14f, 1.0f});
  sky->setExposure(0.15f);
  return sky;
}

// The effects start off; the briefing's toggle switches both.
engine::Behaviour& nightVisionOn(engine::GameObject& camera) {
  auto& effect = camera.addComponent<NightVisionEffect>();
  effect.setEnabled(false);
  return effect;
}

bool isNightLevel(const std::string& key) {
  for (const auto* series : {&LevelController::kWolfSeries, &LevelController::kBoarSeries}) {
    for (const LevelController::NightLevel& level : *series) {
      if (level.key == key) return true;
    }
  }
  return false;
}

}  // namespace

void buildAnimalGame(engine::Engine& engine, const ClassicData& data) {
  const FlaggedLevel flagged = flaggedLevel(engine);
  ClassicSite site;
  // The wolf and boar levels are hunted at night; LevelController then also swaps the sky and
  // puts the main light out.
  if (isNightLevel(flagged.key)) site.sky.time = TimeOfDay::Night;
  site.scatterPhase = 0.9f;
  const SiteObjects parts = buildClassicSite(engine, site, data.rifles);
  if (isNightLevel(flagged.key)) {
    // The night's ambient colour (LevelController's) already is its darkness: the day-night
    // dimming at night would darken it again, to a black no goggles can see through.
    parts.daylight->ambientIntensityCurve = KeyframeCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
  }

  auto& night = engine.createObject("LevelSetup").addComponent<LevelController>();
  night.skyboxnight = nightSky();
  night.mainlight = parts.mainLight;
  night.rocks = parts.rocks;
  for (const auto* series : {&LevelController::kWolfSeries, &LevelController::kBoarSeries}) {
    const Creature animal =
        series == &LevelController::kWolfSeries ? Creature::Wolf : Creature::Boar;
    for (const LevelController::NightLevel& level : *series) {
      const int number = level.key.back() - '0';
      night.*level.content =
          levelContent(parts, std::string(level.key), animal, number, {0.0f, 20.0f}, false);
    }
  }
  if (!isNightLevel(flagged.key)) {
    levelContent(parts, flagged.key, flagged.animal, flagged.level, {0.0f, 20.0f}, true);
  }
  night.nightvision = nightVisionOn(engine.require("Player/MainCamera"));
  night.nightvision1 = nightVisionOn(engine.findObjectOfType<kit::BulletCamera>()->gameObject());
  night.nightstyle = picture("classic/nightvision");
  // The hint's rectangle runs under the toggle's lower half: its text keeps to the free bottom.
  night.textstyle = {
      .fontSize = 17, .colour = {0.5f, 1.0f, 0.5f, 1.0f}, .alignment = engine::TextAlign::Bottom};
  night.gameObject().addComponent<NightCaptions>().controller = night;
  addQuota(engine, flagged);
}

void buildSnowGame(engine::Engine& engine, const ClassicData& data) {
  const FlaggedLevel flagged = flaggedLevel(engine);
  ClassicSite site;
  site.snow = true;
  site.sky.weather = engine::Weather::Snow;
  site.scatterPhase = 0.42f;
  site.trees = 90;
  const SiteObjects parts = buildClassicSite(engine, site, data.rifles);

  auto& snow = engine.createObject("LevelSetup").addComponent<Level_Controller_Snow>();
  snow.playerTransform = parts.player;
  snow.stagcampoint =
      cameraPoint(engine, "StagCamPoint", parts.ground, {-50.0f, -50.0f}, {-20.0f, 10.0f});
  snow.WolfCamPoint =
      cameraPoint(engine, "WolfCamPoint", parts.ground, {50.0f, -50.0f}, {20.0f, 10.0f});
  snow.LevelStag1 = levelContent(parts, "LevelStag1", Creature::Stag, 1, {-20.0f, 10.0f}, false);
  snow.LevelStag6 = levelContent(parts, "LevelStag6", Creature::Stag, 6, {-20.0f, 10.0f}, false);
  snow.LevelWolf5 = levelContent(parts, "LevelWolf5", Creature::Wolf, 5, {20.0f, 10.0f}, false);
  snow.LevelWolf7 = levelContent(parts, "LevelWolf7", Creature::Wolf, 7, {20.0f, 10.0f}, false);
  addQuota(engine, flagged);
}

}  // namespace content::classic
