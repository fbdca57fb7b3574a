// GpuImages: the GPU side of the engine's textures, for the renderer's own use. Each RenderImage
// gets a framebuffer with a colour texture and a depth-stencil buffer, tied to the image's id and
// remade when its size or format no longer fit; each PixelTexture is uploaded once per revision.
// What goes unused for a few seconds of frames is dropped. Include only from .cpp files.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct ImageTarget {
  GLuint framebuffer = 0;
  GLuint colour = 0;        // texture, sampled nearest (images hold data as well as pictures)
  GLuint depthStencil = 0;  // renderbuffer; always there, so cameras depth-test
  bool stencil = false;     // with a stencil (outlines need one): all but 16-bit-depth images
  int width = 0;
  int height = 0;
  ImageFormat format;
};

enum class Fallback { Black, White };  // what a sampler reads when it has no texture

class GpuImages {
 public:
  explicit GpuImages(Log& log);
  ~GpuImages();
  GpuImages(const GpuImages&) = delete;
  GpuImages& operator=(const GpuImages&) = delete;

  // Made on first use, cleared to transparent black.
  const ImageTarget& target(const RenderImage& image);
  // The GL texture to sample for `texture`: an image's colour, an uploaded pixel texture, or the
  // fallback for none (a texture kind the renderer cannot draw is warned about once).
  GLuint texture(const Texture* texture, Fallback fallback);
  // A width x height texture holding a copy of a rectangle of a framebuffer's colour (0: the
  // screen's back buffer) at the same place, for a pass that reads what it draws into. One copy
  // at a time: the next call overwrites it.
  GLuint copyOf(GLuint framebuffer, int x, int y, int rectWidth, int rectHeight, int width,
                int height);
  // Ends the renderer's frame: drops what has gone unused for a while.
  void endFrame();

  std::size_t targetCount() const { return targets_.size(); }

 private:
  struct Uploaded {
    GLuint texture = 0;
    std::uint64_t revision = 0;
    std::int64_t lastUsed = 0;
  };
  struct Kept {
    ImageTarget target;
    std::int64_t lastUsed = 0;
  };

  GLuint upload(const PixelTexture& texture);
  static void release(ImageTarget& target);

  Log& log_;
  std::unordered_map<int, Kept> targets_;  // by RenderImage id
  std::unordered_map<const PixelTexture*, Uploaded> uploads_;
  GLuint black_ = 0;
  GLuint white_ = 0;
  GLuint copy_ = 0;
  int copyWidth_ = 0;
  int copyHeight_ = 0;
  std::int64_t frame_ = 0;
  bool warnedUnknownKind_ = false;
};

}  // namespace engine::gl
