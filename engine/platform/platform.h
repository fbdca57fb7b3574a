// The whole platform on one engine: every service the game expects, in the order the frame
// needs them (input latches before the UI routes the pointer).
//
//   engine::Engine engine;
//   engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
#pragma once

#include <memory>

#include "engine/prefs/prefs.h"

namespace engine {

class Engine;

struct PlatformOptions {
  bool headless = true;
  int screenWidth = 1280;
  int screenHeight = 720;
};

// Provides the preference store, device services, input, render services (screen, render
// settings, image pool, render queue), the audio mixer, UI events, the immediate-mode GUI, and
// the physics and navigation worlds.
void providePlatform(Engine& engine, std::unique_ptr<Prefs> prefs, const PlatformOptions& options);

}  // namespace engine
