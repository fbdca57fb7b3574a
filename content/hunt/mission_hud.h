// The mission HUD and the mission controller every mission scene holds.
//
//   HUD                    Canvas, UiReference, SniperMode::UIManager (button sound)
//     InstructionPanel     MissionTitle, Objective (typewriter), Play
//     HudPanel             shown after Play: TimeCounter, PlayerHealth, TotalKilled /
//                          TotalAnimals, CrossHair, Scope (hidden; ScopeReadouts with the
//                          WindArrow, WindText and RangeText), ZoomSlider with its ZoomDial,
//                          the Fire and Zoom buttons (bound to the player's relays), the kill
//                          report (InfoJpeg with its Species text, InfoText with the distance),
//                          TouchControls (sticks and pads, shown on a touch screen instead of
//                          the Fire and Zoom buttons; hud_controls.h)
//   GameController         GUI_Controller (with its sounds and TimerTick), DragonCounter,
//                          PlayerHealth
#pragma once

#include "engine/core/engine.h"

class Buttons;
class UiReference;

namespace content::hunt {

UiReference& buildMissionHud(engine::Engine& engine, Buttons& fire, Buttons& zoom);
void buildMissionController(engine::Engine& engine);

}  // namespace content::hunt
