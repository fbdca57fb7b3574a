// Textures a material can point at: off-screen images cameras render into, and textures whose
// pixels are made on the CPU (patterns, colour ramps).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Texture {
 public:
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Texture(int width, int height) : width_(width), height_(height) {}

 private:
  int width_;
  int height_;
};

enum class PixelFormat { Rgba8, RgbaHalf };

struct ImageFormat {
  int depthBits = 0;  // 0 (no depth buffer), 16 or 24
  PixelFormat pixels = PixelFormat::Rgba8;
  friend bool operator==(const ImageFormat&, const ImageFormat&) = default;
};

// An off-screen image. Made only by the ImagePool, which owns it.
class RenderImage : public Texture {
 public:
  RenderImage(int id, int width, int height, ImageFormat format)
      : Texture(width, height), id_(id), format_(format) {}
  int id() const { return id_; }  // stable, for the renderer to tie its GPU objects to
  ImageFormat format() const { return format_; }

 private:
  int id_;
  ImageFormat format_;
};

enum class TextureWrap { Repeat, Clamp };

// RGBA8 pixels, rows bottom up (as GL reads them), filtered linearly when drawn.
class PixelTexture : public Texture {
 public:
  // `rgba` is cut or zero-padded to width * height * 4 bytes (sizes below 1 are raised to 1).
  PixelTexture(int width, int height, std::vector<std::uint8_t> rgba,
               TextureWrap wrap = TextureWrap::Repeat)
      : Texture(width < 1 ? 1 : width, height < 1 ? 1 : height), wrap_(wrap) {
    setPixels(std::move(rgba));
  }

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  void setPixels(std::vector<std::uint8_t> rgba) {
    rgba.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4u, 0);
    pixels_ = std::move(rgba);
    revision_ = ++lastRevision_;
  }
  TextureWrap wrap() const { return wrap_; }
  // Unique among all pixel textures and changed by every setPixels: the renderer uploads again
  // when it sees a revision it has not uploaded.
  std::uint64_t revision() const { return revision_; }

 private:
  inline static std::uint64_t lastRevision_ = 0;
  std::vector<std::uint8_t> pixels_;
  TextureWrap wrap_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
