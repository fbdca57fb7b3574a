// When the mouse may be captured for aiming. The player's aim takes the mouse (hidden cursor,
// relative motion, the left button fires) only while play is on screen with nothing over it;
// a menu overlay (any "Menus/" template: pause, settings, outcome screens, loading) or a
// full-screen ad leaves the pointer free, so the cursor shows and clicks reach the UI.
//
//   if (playing && game::controls::nothingOverPlay(engine())) input.requestPointerCapture();
#pragma once

namespace engine {
class Engine;
}

namespace game::controls {

// No menu overlay and no full-screen ad is on screen.
bool nothingOverPlay(engine::Engine& engine);

}  // namespace game::controls
