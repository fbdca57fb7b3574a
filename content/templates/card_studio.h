// CardStudio: pictures of models for UI cards, rendered from the model files rather than drawn
// by hand. A small set far from the scene's things: each subject is shown alone for one frame
// while the studio's camera renders it into its own image, which the cards' Images then show.
// Each picture is rendered once; the images go back to the pool with the studio.
//
//   auto& studio = addCardStudio(canvas);
//   studio.add("rifle_hunter", {.yaw = 90}, {cardImage}, {.aspect = 2.2f, .backdrop = kGrey});
#pragma once

#include <string>
#include <vector>

#include "content/art/scenery.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"

namespace content {

// How a picture is framed: a view `reach` metres across round the studio's centre, the
// picture's width over its height (the showing Images' own, so nothing is stretched), and what
// shows round the subject (transparent: the card under the picture).
struct CardFraming {
  float reach = 1.4f;
  float aspect = 2.0f;
  engine::Vec4 backdrop{0.0f};
};

class CardStudio : public engine::Behaviour {
 public:
  static constexpr int kLayer = 30;  // only the studio's camera draws it
  static constexpr int kPictureHeight = 256;

  // A subject: the file, placed round the studio's centre, and the Images that show its picture.
  void add(const std::string& file, const art::Placement& placement,
           std::vector<engine::Ref<engine::Image>> shownOn, const CardFraming& framing = {});

  void everyFrame() override;
  void whenDestroyed() override;

  std::size_t rendered() const { return next_; }
  const engine::RenderImage* picture(std::size_t i) const {
    return i < subjects_.size() ? subjects_[i].image : nullptr;
  }

 private:
  struct Subject {
    engine::Ref<engine::GameObject> object;
    std::vector<engine::Ref<engine::Image>> shownOn;
    CardFraming framing;
    engine::RenderImage* image = nullptr;
  };
  std::vector<Subject> subjects_;
  std::size_t next_ = 0;
};

// The studio on its own child of `parent`, placed far below the scene's things.
CardStudio& addCardStudio(engine::GameObject& parent);

}  // namespace content
