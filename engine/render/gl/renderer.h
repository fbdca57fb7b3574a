// Renderer: draws the engine's scene with OpenGL 3.3, reading it afresh every frame. It needs a
// current GL context (a Window's) for its whole life.
//
//   engine::Renderer renderer(engine);
//   renderer.render(window.width(), window.height());   // into the back buffer
//   renderer.screenshot("shot.png");                    // before the swap
//
// What it draws, per enabled screen camera in drawing order (depth, then scene order):
// - the clear (sky from RenderSettings' sky material, the camera's colour, depth only, nothing);
// - the enabled, non-trigger colliders of active objects on the camera's layers, as lit shapes
//   (terrain from TerrainCollider height fields, the same data physics and navigation use);
// - ProceduralModel models in place of their objects' colliders, posed from the ClipPlayer or
//   StateAnimator on the object or under it;
// - outlines of the objects an enabled kit::OutlineRenderer on the camera lists, visible
//   through whatever stands in front.
// The first active directional Light is the sun, with one shadow map. After all cameras, an
// enabled ScopeOverlay blacks out the screen outside its circle. Cameras with a target image
// are not drawn.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;

struct RenderStats {
  int cameras = 0;
  int shapes = 0;    // shapes drawn in the colour passes
  int outlines = 0;  // outlined objects
};

class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the default framebuffer's back buffer.
  void render(int width, int height);
  // Writes the back buffer as it stands (the last render) to a PNG. False, with the reason in
  // `error` when given, if nothing was rendered yet or the file cannot be written.
  bool screenshot(const std::string& path, std::string* error = nullptr) const;
  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine
