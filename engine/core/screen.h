// Screen: the size of the window (or of the headless frame), in pixels. A service: the window
// code keeps it up to date; cameras, UI canvases and the immediate-mode GUI read it.
#pragma once

namespace engine {

struct Screen {
  int width = 1280;
  int height = 720;
  float textScale = 1.0f;  // UI text is drawn at this many times its authored size (a setting)
};

}  // namespace engine
