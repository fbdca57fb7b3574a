// OutdoorSceneTest: a window on the virtual display with a renderer, a sky, a sun and a camera,
// for pixel measurements of the ground, the plants and the water. Each test lays its own terrain.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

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
#include "tests/temp_file.h"

namespace wildscope::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  engine::Vec3 at(int x, int y) const {  // 0..1, y from the top
    const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return engine::Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // The share of the pixels in rows [y0, y1) that pass `test`.
  float share(int y0, int y1, const std::function<bool(engine::Vec3)>& test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x, ++all) n += test(at(x, y)) ? 1 : 0;
    }
    return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
  }
  engine::Vec3 mean(int x0, int y0, int x1, int y1) const {
    engine::Vec3 sum{0.0f};
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) sum += at(x, y);
    }
    return sum / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
  }
};

class OutdoorSceneTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(true);
    window = engine::Window::open(engine, {.width = 320, .height = 240});
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    engine::provideRenderServices(engine, window->width(), window->height());
    engine.provide(std::make_unique<engine::Device>(engine.log(), true));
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
    for (int z = 0; z < size; ++z) {
      for (int x = 0; x < size; ++x)
        field.heights.push_back(height(x0 + static_cast<float>(x), z0 + static_cast<float>(z)));
    }
    engine::GameObject& ground = engine.createObject("Terrain");
    ground.addComponent<engine::TerrainCollider>(field);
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
    const std::string path = processTempFile("wildscope_outdoor_test.png").string();
    std::string error;
    EXPECT_TRUE(renderer->screenshot(path, &error)) << error;
    window->swap();
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
      picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width * picture.height * 3));
      stbi_image_free(data);
    }
    if (const char* keep = std::getenv("WILDSCOPE_KEEP_TEST_SHOTS")) {
      std::filesystem::copy_file(path, std::string(keep) + "/" + std::to_string(shots++) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(path);
    return picture;
  }

  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::GameObject* eye = nullptr;
  engine::TerrainLook* look = nullptr;
  int shots = 0;
};

}  // namespace wildscope::testing
