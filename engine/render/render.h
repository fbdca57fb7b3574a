// The render module, headless for now: cameras, lights, reflection probes, materials and the
// sky, the off-screen image pool and the frame's full-screen passes. The OpenGL renderer will
// read these; until then they are exact models the game and tests can inspect.
//
//   engine::provideRenderServices(engine, 1280, 720);   // Screen, RenderSettings, ImagePool,
//   RenderQueue auto& camera = eye.addComponent<engine::Camera>();
//   engine.service<engine::RenderSettings>().ambient.intensity = 0.4f;
#pragma once

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image_pool.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"

namespace engine {

// Provides the render services in one go (each replaces one already provided).
void provideRenderServices(Engine& engine, int screenWidth, int screenHeight);

}  // namespace engine
