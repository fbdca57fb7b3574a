/*
 * Lends off-screen images and recycles them by exact size and format. A slot goes from Lent to
 * GivenBack to Free, and only beginFrame() makes that last step, so it has to run each frame for
 * reuse to happen.
 */
#include "engine/render/image_pool.h"

#include <algorithm>
#include <string>

namespace engine {

RenderImage* ImagePool::borrow(int width, int height, ImageFormat format) {
  width = std::max(1, width);
  height = std::max(1, height);
  for (Slot& slot : slots_) {
    RenderImage& image = *slot.image;
    if (slot.state == State::Free && image.width() == width && image.height() == height &&
        image.format() == format) {
      slot.state = State::Lent;
      return &image;
    }
  }
  // Slots are never removed, so ids count up from 1 without repeats.
  const int id = static_cast<int>(slots_.size()) + 1;
  // The image lives on the heap, so pointers already lent stay valid when the vector grows.
  slots_.push_back(Slot{std::make_unique<RenderImage>(id, width, height, format), State::Lent});
  return slots_.back().image.get();
}

void ImagePool::giveBack(RenderImage* image) {
  if (!image) return;
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [image](const Slot& s) { return s.image.get() == image; });
  if (slot == slots_.end()) {
    log_.warning("image pool: an image it never lent was given back; ignored");
    return;
  }
  if (slot->state != State::Lent) {
    log_.warning("image pool: image " + std::to_string(image->id()) + " given back twice; ignored");
    return;
  }
  slot->state = State::GivenBack;
}

void ImagePool::beginFrame() {
  for (Slot& slot : slots_) {
    if (slot.state == State::GivenBack) slot.state = State::Free;
  }
}

std::size_t ImagePool::borrowedCount() const {
  return static_cast<std::size_t>(std::count_if(
      slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Lent; }));
}

}  // namespace engine
