/*
 * Fills a scene with a canvas and the caller's title as one centred text, and adds no button
 * leading elsewhere.
 */
#include "content/hunt/stand_in_scenes.h"

#include <string>

#include "content/templates/ui_kit.h"

namespace content::hunt {

void buildStandIn(engine::Engine& engine, std::string_view title) {
  engine::GameObject& canvas = ui::canvas(engine.createObject("Canvas"), 0);
  ui::text(canvas, "Title", std::string(title), {460, 440, 1000, 200}, 96,
           engine::TextAlign::Centre);
}

}  // namespace content::hunt
