/*
 * Builds the render services, all but the screen size at their defaults, and hands ownership of
 * each to the engine; the image pool also gets the engine's log.
 */
#include "engine/render/render.h"

#include "engine/core/engine.h"

namespace engine {

void provideRenderServices(Engine& engine, int screenWidth, int screenHeight) {
  engine.provide(std::make_unique<Screen>(Screen{screenWidth, screenHeight}));
  engine.provide(std::make_unique<RenderSettings>());
  engine.provide(std::make_unique<GraphicsQuality>());
  engine.provide(std::make_unique<DisplayMode>());
  engine.provide(std::make_unique<ImagePool>(engine.log()));
  engine.provide(std::make_unique<RenderQueue>());
}

}  // namespace engine
