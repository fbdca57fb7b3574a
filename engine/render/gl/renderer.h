// Renderer: draws the engine's scene with OpenGL 3.3, reading it afresh every frame. It needs a
// current GL context (a Window's) for its whole life.
//
//   engine::Renderer renderer(engine);
//   renderer.render(window.width(), window.height());   // into the back buffer
//   renderer.screenshot("shot.png");                    // before the swap
//
// A frame runs the RenderQueue's one-off camera renders (also of disabled cameras, with the
// replacement shaders render_queue.h lists), then every enabled camera in drawing order (depth,
// then scene order), each into its target image (an off-screen framebuffer tied to the image)
// or onto the screen, each followed by its queued full-screen passes. A camera draws:
// - the clear (the camera's colour, depth only, nothing), then for ClearMode::Sky the sky from
//   RenderSettings' sky material wherever nothing else was drawn;
// - the enabled, non-trigger colliders of active objects on the camera's layers, as lit shapes
//   (terrain from TerrainCollider height fields, the same data physics and navigation use, in
//   patches with less detail far away, coloured in the scene's TerrainLook, with grass and small
//   plants round the camera by the GraphicsQuality), leaving out what lies outside its view; the
//   TerrainLook's snow cover whitens whatever faces up;
// - the enabled WaterSurfaces, after the sky;
// - ProceduralModel models in place of their objects' colliders, posed from the ClipPlayer or
//   StateAnimator on the object or under it;
// - outlines of the objects every enabled OutlineSource on the camera's object lists, visible
//   through whatever stands in front.
// The first active directional Light is the sun, with one shadow map fitted to the first screen
// camera (terrain receives its shadows but casts none). After all cameras, an enabled
// ScopeOverlay blacks out the screen outside its circle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class RenderImage;

struct RenderStats {
  int cameras = 0;                // enabled cameras drawn
  int cameraRenders = 0;          // one-off renders from the queue
  int passes = 0;                 // full-screen passes run
  int shapes = 0;                 // shapes the enabled cameras drew (a terrain counts once)
  int terrainPatches = 0;         // of those terrains
  int outlines = 0;               // outlined objects
  bool lastFrameShadows = false;  // the lit draws read the sun's shadow map of the last frame
};

class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // What a caller of render() does at two points of the frame; either may be empty. Both run
  // with the back buffer bound at the window's size, and leave the GL state as they found it.
  struct Hooks {
    // Once, just before the frame first draws on the back buffer: after the world when the
    // quality draws it scaled in an off-screen target, before the world otherwise. A caller
    // that shows its last frame here lets the rasteriser finish this world meanwhile.
    std::function<void()> beforeBackBuffer;
    // At most once, when the world drawn off-screen has started and the back buffer still
    // holds the last frame: what the caller adds to that frame here is rasterised while the
    // main thread goes on with the world.
    std::function<void()> whileWorldDraws;
    // The lit draws may read the sun's shadow map drawn for the last frame, while this frame's
    // is rasterised beside the world: for a caller that presents every frame. Shadows then
    // lag a frame; after a camera cut or switch the frame draws its own.
    bool lastFrameShadows = false;
  };
  // Draws one frame into the default framebuffer's back buffer.
  void render(int width, int height, const Hooks& hooks);
  void render(int width, int height);  // without hooks
  // Writes the back buffer as it stands (the last render) to a PNG. False, with the reason in
  // `error` when given, if nothing was rendered yet or the file cannot be written.
  bool screenshot(const std::string& path, std::string* error = nullptr) const;
  const RenderStats& stats() const { return stats_; }
  // Off-screen framebuffers held for RenderImages (one per image in use, dropped when unused).
  std::size_t imageTargetCount() const;
  // The GL texture of the image's colour, made when first asked (the UI painter draws it).
  unsigned int imageTexture(const RenderImage& image);
  // The image's colour as last rendered: RGBA8, width * height * 4 bytes, rows bottom up (an
  // image not rendered yet reads transparent black). For checks and tools; it stalls the GPU.
  std::vector<std::uint8_t> readImage(const RenderImage& image);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine
