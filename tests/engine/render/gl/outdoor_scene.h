// OutdoorSceneTest: a window on the virtual display with a renderer, a sky, a sun and a camera,
// for pixel measurements of the ground, the plants and the water. Each test lays its own terrain.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render.h"
#include "engine/render/render_settings.h"
#include "engine/render/terrain_look.h"
#include "tests/engine/render/gl/display_test.h"
#include "tests/engine/render/gl/picture.h"

namespace wildscope::testing {

// Builds a small lit scene and turns it into pictures whose pixels a test can measure. SetUp opens
// the window, then makes the renderer, sun and camera; a test calls terrain() for its ground, aims
// with lookFrom() and calls frame() for each picture. Settings changed through `look` or the
// engine between two frames show up as differences between their pictures.
class OutdoorSceneTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip in the base SetUp returns only from that call, so without this check the window would
    // still be opened.
    if (IsSkipped()) return;
    engine.log().setEcho(true);
    window = openRenderWindow(engine, 320, 240);
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    renderer = std::make_unique<engine::Renderer>(engine);
    engine.service<engine::RenderSettings>().skyMaterial = std::make_shared<engine::SkyMaterial>();
    engine.service<engine::RenderSettings>().ambient.colour = {0.35f, 0.37f, 0.4f, 1.0f};
    engine::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({55.0f, 30.0f, 0.0f});
    sun.addComponent<engine::Light>();
    eye = &engine.createObject("Eye");
    eye->addComponent<engine::Camera>();
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  // A terrain of `size` samples a side, 1 m apart, from (x0, z0), heights from `height`.
  engine::GameObject& terrain(int size, float x0, float z0,
                              const std::function<float(float, float)>& height) {
    engine::HeightField field{size, size, 1.0f, engine::Vec3(x0, 0.0f, z0), {}};
    // Rows run along z with x fastest: 301 samples from -150 reach +150.
    for (int z = 0; z < size; ++z) {
      for (int x = 0; x < size; ++x)
        field.heights.push_back(height(x0 + static_cast<float>(x), z0 + static_cast<float>(z)));
    }
    engine::GameObject& ground = engine.createObject("Terrain");
    ground.addComponent<engine::TerrainCollider>(field);
    // Null until the first terrain() call; a later call points it at the newer ground.
    look = &ground.addComponent<engine::TerrainLook>();
    return ground;
  }

  void lookFrom(engine::Vec3 from, engine::Vec3 at) {
    eye->transform().setPosition(from);
    eye->transform().lookAt(at);
  }

  Picture frame() {
    engine.step(1.0 / 60.0);
    renderer->render(window->width(), window->height());
    std::string keepAs;
    // The variable names an existing folder, as the copy throws without one. Numbering restarts at
    // 0.png with each test's new fixture, overwriting earlier shots.
    if (const char* keep = std::getenv("WILDSCOPE_KEEP_TEST_SHOTS"))
      keepAs = std::string(keep) + "/" + std::to_string(shots++) + ".png";
    // Read before the swap, which leaves the back buffer's content undefined.
    Picture picture = screenshotPicture(*renderer, "wildscope_outdoor_test.png", keepAs);
    window->swap();
    return picture;
  }

  // Declared first, so destroyed after the window and renderer built on it.
  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::GameObject* eye = nullptr;
  engine::TerrainLook* look = nullptr;
  int shots = 0;
};

}  // namespace wildscope::testing
