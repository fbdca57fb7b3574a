// What the classic menu scenes share: a camera tagged "MainCamera" and a light.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/gui.h"

namespace content::classic {

// A camera at `at` looking toward `looksAt`, clearing to `background`; and a sun above.
engine::GameObject& addMenuCamera(engine::Engine& engine, engine::Vec3 at, engine::Vec3 looksAt,
                                  engine::Vec4 background);

// A picture button's style: the picture is the button's face.
inline engine::GuiStyle picture(const char* name) { return {.background = name}; }

}  // namespace content::classic
