// The render module: cameras, lights, reflection probes, materials and the sky, the off-screen
// image pool, the frame's one-off camera renders and full-screen passes, and the outline sources
// cameras carry. Headless runs keep all of it as models the game and tests inspect; a windowed
// run's OpenGL renderer (engine/render/gl) draws from the same objects after each frame's steps.
//
//   // Screen, RenderSettings, GraphicsQuality, DisplayMode, ImagePool and RenderQueue:
//   engine::provideRenderServices(engine, 1280, 720);
//   auto& camera = eye.addComponent<engine::Camera>();
//   engine.service<engine::RenderSettings>().ambient.intensity = 0.4f;
#pragma once

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/display_mode.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/image_pool.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/outline_source.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine {

class Engine;

// Provides the render services in one go (each replaces one already provided): Screen,
// RenderSettings, GraphicsQuality, DisplayMode, ImagePool and RenderQueue.
void provideRenderServices(Engine& engine, int screenWidth, int screenHeight);

}  // namespace engine
