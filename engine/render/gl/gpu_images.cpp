/*
 * Keeps GL textures and framebuffers in step with the engine's images, creating them when first
 * asked for. A lookup finds the entry by image id or texture address, rebuilds it if it no longer
 * matches its source, and stamps it with the current frame number. Ending the frame advances that
 * number and frees entries whose stamp is too old. The lookups change the texture binding of the
 * active unit, so callers choose the unit first.
 */
#include "engine/render/gl/gpu_images.h"

namespace engine::gl {
namespace {

constexpr std::int64_t kKeepFrames = 300;  // about five seconds at 60 fps

// A single texel gives the same colour at every coordinate. The filter must be set because GL's
// default minifying filter expects mipmaps, which this texture lacks.
GLuint solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const std::uint8_t pixel[4] = {r, g, b, a};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

// Acts on whatever texture is bound to the active unit, so bind the intended one first.
void setSampling(GLint filter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Leaves the new framebuffer bound and the clear colour at transparent black; target() puts the
// framebuffer binding back.
ImageTarget makeTarget(const RenderImage& image) {
  ImageTarget t;
  t.width = image.width();
  t.height = image.height();
  t.format = image.format();
  const bool half = t.format.pixels == PixelFormat::RgbaHalf;
  glGenTextures(1, &t.colour);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, t.width, t.height, 0, GL_RGBA,
               half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  setSampling(GL_NEAREST, GL_CLAMP_TO_EDGE);
  // 16-bit depth as asked (half the memory to clear and store); otherwise 24 bits with stencil.
  t.stencil = t.format.depthBits != 16;
  glGenRenderbuffers(1, &t.depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
  // Any depth request other than 16, 0 included, takes the 24-bit format with stencil. The
  // attachment point and the clear mask below must follow the same choice.
  glRenderbufferStorage(GL_RENDERBUFFER, t.stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                        t.width, t.height);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                            t.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, t.depthStencil);
  // Fresh storage has undefined contents, so an image sampled before anything is drawn into it
  // would otherwise show garbage.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (t.stencil ? GL_STENCIL_BUFFER_BIT : 0));
  return t;
}

}  // namespace

GpuImages::GpuImages(Log& log)
    : log_(log), black_(solidTexture(0, 0, 0, 0)), white_(solidTexture(255, 255, 255, 255)) {}

GpuImages::~GpuImages() {
  for (auto& [id, kept] : targets_) release(kept.target);
  for (auto& [texture, uploaded] : uploads_) glDeleteTextures(1, &uploaded.texture);
  const GLuint own[] = {black_, white_, copy_};
  // The copy texture is still 0 if copyOf() was never called; GL ignores 0 when deleting.
  glDeleteTextures(3, own);
}

void GpuImages::release(ImageTarget& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.depthStencil);
  glDeleteTextures(1, &target.colour);
  // Zeroes the names, so that a framebuffer of 0 again means "not made" to target().
  target = {};
}

const ImageTarget& GpuImages::target(const RenderImage& image) {
  // A first request inserts an empty entry, whose framebuffer of 0 triggers the build below. The
  // returned reference survives later insertions, but not the entry's removal in endFrame().
  Kept& kept = targets_[image.id()];
  ImageTarget& t = kept.target;
  if (t.framebuffer == 0 || t.width != image.width() || t.height != image.height() ||
      !(t.format == image.format())) {
    if (t.framebuffer != 0) release(t);
    // texture() can land here while a pass is already drawing into another framebuffer. Without
    // saving and restoring the binding, the rest of that pass would go into the new image.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    t = makeTarget(image);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  }
  kept.lastUsed = frame_;
  return t;
}

GLuint GpuImages::texture(const Texture* texture, Fallback fallback) {
  const GLuint none = fallback == Fallback::White ? white_ : black_;
  if (!texture) return none;
  // Sampling an image counts as using it, and creates its target if nothing has drawn into it yet,
  // in which case it reads as transparent black.
  if (const auto* image = dynamic_cast<const RenderImage*>(texture)) return target(*image).colour;
  if (const auto* pixels = dynamic_cast<const PixelTexture*>(texture)) return upload(*pixels);
  if (!warnedUnknownKind_) {
    warnedUnknownKind_ = true;
    log_.warning(
        "renderer: a material texture is neither an image nor a pixel texture; drawn as none");
  }
  return none;
}

GLuint GpuImages::upload(const PixelTexture& source) {
  Uploaded& u = uploads_[&source];
  if (u.texture == 0) glGenTextures(1, &u.texture);
  glBindTexture(GL_TEXTURE_2D, u.texture);
  // Storage is specified anew for each revision, so a changed size or wrap mode takes effect along
  // with the pixels.
  if (u.revision != source.revision()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width(), source.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, source.pixels().data());
    setSampling(GL_LINEAR, source.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    u.revision = source.revision();
  }
  u.lastUsed = frame_;
  return u.texture;
}

GLuint GpuImages::copyOf(GLuint framebuffer, int x, int y, int rectWidth, int rectHeight, int width,
                         int height) {
  if (copy_ == 0) glGenTextures(1, &copy_);
  glBindTexture(GL_TEXTURE_2D, copy_);
  // Storage is reallocated only when the size changes; otherwise texels outside the copied
  // rectangle keep what earlier calls left there.
  if (copyWidth_ != width || copyHeight_ != height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setSampling(GL_NEAREST, GL_CLAMP_TO_EDGE);
    copyWidth_ = width;
    copyHeight_ = height;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Source and destination offsets are equal: a 100 x 50 rectangle at (20, 10) lands at texel (20,
  // 10), so a pass can sample at the position it draws to. The read framebuffer stays bound to the
  // source afterwards.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, rectWidth, rectHeight);
  return copy_;
}

void GpuImages::endFrame() {
  ++frame_;
  for (auto it = targets_.begin(); it != targets_.end();) {
    // Something last used in frame 10 survives while the counter is at most 310 and goes when it
    // reaches 311, since 311 - 10 = 301 exceeds 300.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      release(it->second.target);
      // Erasing invalidates the iterator, so the loop continues from the one returned and steps
      // forward only when nothing was erased.
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  // Uploads are kept by address; a new texture at an old address has a new revision, so it is
  // uploaded afresh rather than mistaken for the old one.
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    // Only the stored entry is read, never the pointer used as its key, because that texture may
    // already have been destroyed.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
