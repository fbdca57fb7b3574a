// Turns the player's look so the weapon camera's centre ray points at a target, as a player
// lining up a shot would. Shared by the driver's "aim" command and the autoplay bot.
#pragma once

#include <optional>

#include "engine/core/engine.h"

namespace app {

// The distance from the weapon camera to the target's centre once aimed; nothing when the scene
// has no player with a first-person controller and weapon camera.
std::optional<float> aimAt(engine::Engine& engine, engine::Vec3 target);
// A target's centre: the middle of its colliders' bounds where it has any, else its position.
engine::Vec3 centreOf(engine::GameObject& target);
// The weapon camera's position; nothing without a player with a first-person controller.
std::optional<engine::Vec3> weaponEye(engine::Engine& engine);
// True when the first thing a ray from the eye meets on the way to the target's centre is the
// target (or one of its children).
bool inSight(engine::Engine& engine, engine::Vec3 eye, engine::GameObject& target);

}  // namespace app
