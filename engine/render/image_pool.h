// ImagePool: the off-screen images of a frame. Borrow an image, render into it, give it back;
// a borrow in a later frame of the same size and format gets it again, so steady frames
// allocate nothing.
//
//   auto& pool = engine.service<engine::ImagePool>();
//   engine::RenderImage* silhouette = pool.borrow(w, h, {16, engine::PixelFormat::Rgba8});
//   ...
//   pool.giveBack(silhouette);
//   silhouette = nullptr;
//
// The renderer draws a frame's queued work after the frame's steps, so an image given back is
// still being read until then: it is lent again only from the next frame on. Two effects that
// borrow and give back in the same frame therefore never share an image.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/module.h"
#include "engine/render/texture.h"

namespace engine {

class ImagePool : public Module {
 public:
  explicit ImagePool(Log& log) : log_(log) {}
  ImagePool(const ImagePool&) = delete;
  ImagePool& operator=(const ImagePool&) = delete;

  // Never null. Sizes below 1 pixel are raised to 1.
  RenderImage* borrow(int width, int height, ImageFormat format = {});
  // Null is ignored. An image that is not out on loan from this pool (given back twice, or
  // someone else's) is refused with a warning: taking it would hand one image to two users.
  void giveBack(RenderImage* image);
  // The images given back last frame can be lent again (the renderer has drawn that frame).
  void beginFrame() override;

  std::size_t allocationCount() const { return slots_.size(); }  // images ever made
  std::size_t borrowedCount() const;                             // out on loan now
  std::size_t freeCount() const { return slots_.size() - borrowedCount(); }

 private:
  enum class State { Lent, GivenBack, Free };  // GivenBack: free from the next frame on
  struct Slot {
    std::unique_ptr<RenderImage> image;
    State state = State::Lent;
  };

  Log& log_;
  std::vector<Slot> slots_;  // a handful: one per size and format in use at once
};

}  // namespace engine
