// The patrol scene the mission and firing benchmarks share: 200 stags (or as many as asked)
// spawned by the usual loader onto 8 looping routes over a flat 200 x 200 m ground baked for
// navigation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/ui/widgets.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"

namespace bench {

using engine::Vec3;

constexpr int kAnimals = 200;
constexpr int kRoutes = 8;
constexpr float kHalfSide = 100.0f;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kStag = "Animals/Stag";

// A stag: agent, patrol walker, clip player, outline highlighter and the animal component.
inline void buildStag(engine::GameObject& root) {
  root.addComponent<engine::NavAgent>().speed = 1.5f;
  root.addComponent<Petrol>().Loop = true;
  auto& clips = root.addComponent<engine::ClipPlayer>();
  clips.addClip("Walk", 1.0, engine::WrapMode::Loop);
  clips.addClip("Run", 0.8, engine::WrapMode::Loop);
  clips.addClip("Idle1", 1.0, engine::WrapMode::Loop);
  clips.addClip("Death", 2.0, engine::WrapMode::Once);
  root.addComponent<kit::OutlineHighlighter>();
  auto& animal = root.addComponent<AnimalController>();
  animal.IsGrounded = true;
  animal.Walk = "Walk";
  animal.Run = "Run";
  animal.Idle1 = "Idle1";
  animal.Death = "Death";
}

// Squares of 30 m around the ground, each point 10 m apart.
inline void buildRoutes(engine::Engine& engine,
                        std::vector<engine::Ref<engine::GameObject>>& routes) {
  for (int r = 0; r < kRoutes; ++r) {
    auto& route = engine.createObject("Route" + std::to_string(r));
    const float cx = -60.0f + 40.0f * static_cast<float>(r % 4);
    const float cz = r < 4 ? -40.0f : 40.0f;
    for (int i = 0; i < 12; ++i) {
      const int side = i / 3;
      const float t = static_cast<float>(i % 3) * 10.0f - 15.0f;
      const Vec3 offset = side == 0   ? Vec3(t, 0, -15)
                          : side == 1 ? Vec3(15, 0, t)
                          : side == 2 ? Vec3(-t, 0, 15)
                                      : Vec3(-15, 0, -t);
      engine.createObject("Point", &route).transform().setPosition(Vec3(cx, 0, cz) + offset);
    }
    routes.emplace_back(&route);
  }
}

// The HUD's texts and typewriter; callers add what else their HUD needs.
inline UiReference& buildHud(engine::Engine& engine) {
  auto& hud = engine.createObject("Hud");
  auto& ui = hud.addComponent<UiReference>();
  auto text = [&](const char* name) {
    return &engine.createObject(name, &hud).addComponent<engine::Text>();
  };
  ui.TotalKilled = text("TotalKilled");
  ui.MissionTitle = text("MissionTitle");
  ui.TimeCounter = text("TimeCounter");
  ui.PlayerHealth = text("PlayerHealth");
  ui.TotalAnimals = text("TotalAnimals");
  ui.TypeWritter = &hud.addComponent<kit::Typewriter>();
  return ui;
}

inline void bakeFlatGround(engine::Engine& engine) {
  engine::HeightField ground;
  ground.columns = ground.rows = 201;
  ground.origin = Vec3(-kHalfSide, 0.0f, -kHalfSide);
  ground.heights.assign(201 * 201, 0.0f);
  engine.service<engine::NavWorld>().bake(ground.toMesh());
}

// The usual loader, spawning every stag at once onto the routes.
inline void addLoader(engine::Engine& engine, const std::shared_ptr<const LevelManager>& catalogue,
                      int animals = kAnimals) {
  auto& loader = engine.createObject("Loader").addComponent<LevelLoader>();
  loader.LevelMng = catalogue;
  loader.Delay = 0;
  loader.WavesController.ActiveAtOnce = animals;
  buildRoutes(engine, loader.WavesController.GroundPaths);
}

// A catalogue of stags only, with the mission's targets set to all of them.
inline std::shared_ptr<LevelManager> stagCatalogue(int animals = kAnimals) {
  auto catalogue = std::make_shared<LevelManager>();
  catalogue->Animalslist = {{Animals::STAG, kStag}};
  SniperMode::Constants::SelectedAnimals->assign(1, AnimalCount{Animals::STAG, animals});
  return catalogue;
}

}  // namespace bench
