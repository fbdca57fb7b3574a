// The body of the menu overlay manager, shared by both UIManager twins (see ui_manager.h).
// Every failure is an engine::EngineError that names what was missing and ends the caller.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/state/scene_names.h"

namespace game::overlays {

inline constexpr std::string_view kFolder = game::names::overlays::kFolder;

// Instantiates the template "Menus/" + name at the scene root with its own pose.
void open(std::string_view name);
// Logs `name` as a plain line, waits `delay` seconds of game time (at least one frame), opens it.
engine::Sequence openAfter(float delay, std::string name);

// Activates or deactivates the active object carrying `tag`.
void setTaggedActive(std::string_view tag, bool active);
// Activates or deactivates the first child of the active object named `container`.
void setFirstChildActive(std::string_view container, bool active);
// Switches the HUD panel only when its own flag differs.
void setHudActive(const engine::Ref<engine::GameObject>& hudmenu, bool active);

void loadSceneInBackground(int buildIndex);
void playFromStart(const engine::Ref<engine::AudioSource>& buttonsound);

}  // namespace game::overlays
