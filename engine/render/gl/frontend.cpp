#include "engine/render/gl/frontend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <exception>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/display_mode.h"
#include "engine/render/texture.h"

// The input backend and the 2D painter are written beside this renderer; CMake compiles them in
// and defines these switches once their files exist.
#if WILDSCOPE_HAS_SDL_INPUT
#include "engine/input/sdl_input.h"
#endif
#if WILDSCOPE_HAS_UI_PAINTER
#include "engine/render/ui_painter/ui_painter.h"
#endif

namespace engine {

struct Frontend::Backends {
#if WILDSCOPE_HAS_SDL_INPUT
  std::unique_ptr<SdlInput> input;
#endif
#if WILDSCOPE_HAS_UI_PAINTER
  std::unique_ptr<UiPainter> painter;
#endif
};

std::unique_ptr<Frontend> Frontend::open(Engine& engine, const WindowOptions& options) {
  std::unique_ptr<Window> window = Window::open(engine, options);
  if (!window) return nullptr;
  try {
    return std::unique_ptr<Frontend>(new Frontend(engine, std::move(window)));
  } catch (const std::exception& error) {  // shaders that do not build on this driver
    engine.log().error(std::string("cannot start the renderer: ") + error.what());
    return nullptr;
  }
}

Frontend::Frontend(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine),
      window_(std::move(window)),
      renderer_(std::make_unique<Renderer>(engine)),
      backends_(std::make_unique<Backends>()) {
#if WILDSCOPE_HAS_UI_PAINTER
  backends_->painter = std::make_unique<UiPainter>(window_->sdlWindow(), window_->glContext());
  backends_->painter->setImageTextures([renderer = renderer_.get()](const RenderImage& image) {
    return renderer->imageTexture(image);
  });
#endif
}

// The backends go before the window they draw into and read from.
Frontend::~Frontend() { backends_.reset(); }

void Frontend::attachBackends() {
#if WILDSCOPE_HAS_SDL_INPUT
  if (backends_->input) return;
  auto* input = engine_.findService<Input>();
  if (!input) return;
  backends_->input = std::make_unique<SdlInput>(*input);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
  backends_->input->setWindowSize(width, height, window_->width(), window_->height());
  // Without pads the game plays on keyboard and mouse as before.
  std::string error;
  if (!backends_->input->openGamepads(&error)) engine_.log().warning("no gamepads: " + error);
#endif
}

// The frame's input starts here, so no loop can forget to reset the last frame's mouse motion
// or to apply the capture the last update asked for.
void Frontend::pumpEvents() {
  attachBackends();
  applyDisplayMode();
#if WILDSCOPE_HAS_SDL_INPUT
  if (backends_->input) backends_->input->beginFrame();
#endif
  window_->pumpEvents([this](const SDL_Event& event) {
#if WILDSCOPE_HAS_SDL_INPUT
    if (backends_->input) backends_->input->handle(event);
#endif
#if WILDSCOPE_HAS_UI_PAINTER
    backends_->painter->processEvent(event);
#endif
    (void)event;
  });
}

// Before the events, so the resize the change causes arrives with this frame's events.
void Frontend::applyDisplayMode() {
  const auto* mode = engine_.findService<DisplayMode>();
  if (!mode || mode->revision() == displayRevision_) return;
  displayRevision_ = mode->revision();
  window_->apply(mode->wanted());
}

// A software renderer's swap waits until every draw queued so far is rasterised, and the next
// frame's drawing would wait for the swap. So a frame is shown only once the next one's world
// is queued, and its raster threads work on that world while the swap waits: one frame in
// flight, as a GPU driver keeps. The frame's 2D layer is laid out with it but drawn on it while
// the next world starts, when the raster threads would otherwise wait for the main thread.
void Frontend::present() {
  Renderer::Hooks hooks;
  hooks.whileWorldDraws = [this] { drawLastLayer(); };
  hooks.beforeBackBuffer = [this] {
    drawLastLayer();
    showLastFrame();
  };
  hooks.lastFrameShadows = true;
  renderer_->render(window_->width(), window_->height(), hooks);
#if WILDSCOPE_HAS_UI_PAINTER
  backends_->painter->record(engine_);
#endif
  glFlush();  // the frame is rasterised while the next one is prepared
  framePending_ = true;
}

void Frontend::drawLastLayer() {
#if WILDSCOPE_HAS_UI_PAINTER
  backends_->painter->submit();
#endif
}

void Frontend::showLastFrame() {
  if (!framePending_) return;
  framePending_ = false;
  window_->swap();
}

bool Frontend::screenshot(const std::string& path, std::string& error) {
  drawLastLayer();
  showLastFrame();
  renderer_->render(window_->width(), window_->height());
#if WILDSCOPE_HAS_UI_PAINTER
  backends_->painter->draw(engine_);
#endif
  const bool written = renderer_->screenshot(path, &error);
  window_->swap();
  return written;
}

}  // namespace engine
