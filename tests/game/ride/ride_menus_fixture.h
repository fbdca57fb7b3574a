// An engine with the services the ride's garage, mode menu and play-scene manager use (in-memory
// store, input, audio, physics and navigation worlds), a legacy and a current overlay manager
// with a button sound, and empty overlay templates that record nothing but their clones.
//
//   RideMenusTest: scene() builds objects at the root; stepFrames(n) runs n frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"

namespace ride::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class RideMenusTest : public ::testing::Test {
 protected:
  RideMenusTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    input = &engine.provide(std::make_unique<engine::Input>());
    mixer = &engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    for (const char* overlay : {"Menus/LevelSelection", "Menus/LevelSelection1", "Menus/MainMenu",
                                "Menus/LevelFailMenu", "Menus/ModeMenu"}) {
      engine.templates().add(overlay, [](engine::GameObject&) {});
    }
  }
  ~RideMenusTest() override { engine::resetClassWideState(); }

  // Both overlay managers, each with its own button sound.
  void addOverlayManagers() {
    legacySound = &addManager<UIManager>("LegacyUI");
    currentSound = &addManager<SniperMode::UIManager>("CurrentUI");
  }
  template <class Manager>
  engine::AudioSource& addManager(const char* name) {
    engine::GameObject& object = engine.createObject(name);
    auto& sound = object.addComponent<engine::AudioSource>();
    sound.setClip(engine::makeTone("click", 880.0f, 0.5));
    object.addComponent<Manager>().buttonsound = sound;
    return sound;
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  int clones(const std::string& name) {
    int count = 0;
    engine.forEachObject([&](engine::GameObject& o) { count += o.name() == name ? 1 : 0; }, true);
    return count;
  }
  bool errorLogged(const char* what) { return engine.log().contains(what, engine::LogKind::Error); }
  bool anyError() {
    for (const auto& line : engine.log().lines()) {
      if (line.kind == engine::LogKind::Error) return true;
    }
    return false;
  }

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Input* input = nullptr;
  engine::AudioMixer* mixer = nullptr;
  engine::AudioSource* legacySound = nullptr;
  engine::AudioSource* currentSound = nullptr;
};

}  // namespace ride::testing
