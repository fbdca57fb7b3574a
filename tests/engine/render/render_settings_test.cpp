/*
 * Loads a scene that changes the ambient light, sky and weather, then one that sets nothing, so
 * whatever the second load shows must be the defaults.
 */
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::testing {
namespace {

TEST_F(RenderTest, SceneLightingGoesBackToDefaultsWhenTheSceneUnloads) {
  // This reference is used across both loads, so the settings are reset inside the same service
  // object.
  auto& settings = engine.service<RenderSettings>();
  engine.setBuild("test", {{"Night",
                            [](Engine& e) {
                              auto& s = e.service<RenderSettings>();
                              s.ambient.colour = Vec4{0.074f, 0.073f, 0.073f, 1.0f};
                              s.skyMaterial = std::make_shared<SkyMaterial>();
                              s.skyMaterial->setFloat("_Exposure", 0.25f);
                              s.weather = Weather::Snow;
                            }},
                           {"Day", [](Engine&) {}}});
  engine.loadSceneNow(0);
  EXPECT_FLOAT_EQ(settings.ambient.colour.r, 0.074f);
  EXPECT_FLOAT_EQ(settings.skyMaterial->getFloat("_Exposure"), 0.25f);
  EXPECT_EQ(settings.weather, Weather::Snow);

  engine.loadSceneNow(1);
  // Compared with a fresh AmbientLight, so the test follows the default if that value changes.
  EXPECT_FLOAT_EQ(settings.ambient.colour.r, AmbientLight{}.colour.r);
  EXPECT_EQ(settings.skyMaterial, nullptr);
  EXPECT_EQ(settings.weather, Weather::Clear);  // no snow carried into the next scene
}

}  // namespace
}  // namespace engine::testing
