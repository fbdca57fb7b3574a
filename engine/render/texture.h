// Textures a material can point at, and the off-screen images cameras render into.
#pragma once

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

}  // namespace engine
