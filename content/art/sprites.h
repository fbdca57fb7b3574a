// The UI's sprites: the crosshair, the scope view and its wind arrow ("wind/arrow0".."35", 10
// degrees apart clockwise from straight up), the zoom dial and its handle, the close
// button, the empty frame a model's card shows until its picture is rendered ("ui/card_frame"),
// the padlock ("ui/lock") and the classic level
// pages' backdrop and cards, drawn by name through engine::SpritePainters.
#pragma once

#include "engine/core/engine.h"

namespace content::art {

// Provides the sprite painters service with the game's sprites (replacing any provided before).
void installSprites(engine::Engine& engine);

}  // namespace content::art
