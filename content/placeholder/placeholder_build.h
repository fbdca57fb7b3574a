// Stand-in scenes that let every build start and be driven until its own scenes exist:
// "Splash" (index 0) goes on to "MainMenu" (index 1), whose Quit button ends the run.
#pragma once

#include "engine/core/engine.h"

namespace content::placeholder {

engine::SceneTable scenes();
void addTemplates(engine::Templates& templates);

}  // namespace content::placeholder
