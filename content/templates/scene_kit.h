// Pieces every screen of the hunt shares beside its UI:
//
//   addOverlayManager(canvas);           // SniperMode::UIManager with the button click
//   addMenuMusic(engine, menuTheme(engine));   // the object tagged "menumusic" the settings switch
//   container.addComponent<ButtonGrid>() // lays out buttons created at run time
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_types.h"
#include "game/menus/ui_manager.h"
#include "game/state/scene_names.h"

namespace content {

inline constexpr const char* kMenuMusicTag = game::names::tags::kMenuMusic;

SniperMode::UIManager& addOverlayManager(engine::GameObject& object);

// A looping source on a root "Music" tagged "menumusic", at the stored "music" volume when the
// player has set one (the main menu applies it too; the other scenes rely on this).
engine::AudioSource& addMenuMusic(engine::Engine& engine,
                                  std::shared_ptr<const engine::AudioClip> clip);
std::shared_ptr<const engine::AudioClip> menuTheme(
    const engine::Engine& engine);  // a slow arpeggio
// A low, quiet drone for the sites.
std::shared_ptr<const engine::AudioClip> outdoorsAir(const engine::Engine& engine);

// Lays out its children's widgets in rows: child k is moved by the offset of cell k from the
// first cell, so a template built at the first cell lands in its own cell. The mission list's
// buttons are created before the first frame; the grid places new ones in its first frame and
// whenever more arrive.
class ButtonGrid : public engine::Behaviour {
 public:
  int columns = 4;
  engine::Vec2 cellStep{400.0f, 260.0f};  // canvas units between neighbouring cells

  void everyFrame() override;

 private:
  std::size_t placed_ = 0;
};

}  // namespace content
