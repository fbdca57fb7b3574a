/*
 * Supplies the click sound, background music and button layout that menu scenes share. Sounds come
 * by name from the engine's shared sound bank, and the music volume from the stored preferences.
 * ButtonGrid moves the children that have arrived since its last frame.
 */
#include "content/templates/scene_kit.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/state/saved_keys.h"

namespace content {
namespace {

void shiftWidgets(engine::GameObject& object, engine::Vec2 offset) {
  for (engine::Widget* widget : object.getComponentsInChildren<engine::Widget>(true)) {
    widget->rect.x += offset.x;
    widget->rect.y += offset.y;
  }
}

}  // namespace

SniperMode::UIManager& addOverlayManager(engine::GameObject& object) {
  auto& manager = object.addComponent<SniperMode::UIManager>();
  auto& click = object.addComponent<engine::AudioSource>();
  click.setClip(engine::sharedSoundClip(object.engine(), "button_click"));
  manager.buttonsound = click;
  return manager;
}

engine::AudioSource& addMenuMusic(engine::Engine& engine,
                                  std::shared_ptr<const engine::AudioClip> clip) {
  engine::GameObject& music = engine.createObject("Music");
  music.setTag(kMenuMusicTag);
  auto& source = music.addComponent<engine::AudioSource>();
  source.setClip(std::move(clip));
  source.setLoop(true);
  source.playOnAwake = true;
  const engine::Prefs& prefs = engine.service<engine::Prefs>();
  // Without a stored value the source keeps its own default volume; a stored integer is used
  // directly, so 0 mutes.
  if (prefs.hasKey(game::keys::kMusic))
    source.setVolume(static_cast<float>(prefs.getInt(game::keys::kMusic)));
  return source;
}

std::shared_ptr<const engine::AudioClip> menuTheme(const engine::Engine& engine) {
  return engine::sharedSoundClip(engine, "menu_theme");
}

std::shared_ptr<const engine::AudioClip> outdoorsAir(const engine::Engine& engine) {
  return engine::sharedSoundClip(engine, "outdoors_air");
}

void ButtonGrid::everyFrame() {
  const engine::GameObject& grid = gameObject();
  // Shifts are relative, so placed_ only moves forward; shifting a child twice would push it out
  // of its cell. With 4 columns, child 5 gets column 1, row 1, an offset of 400 by 260. columns
  // must not be 0, as it divides here.
  for (; placed_ < grid.childCount(); ++placed_) {
    const auto column = static_cast<float>(placed_ % static_cast<std::size_t>(columns));
    const auto row = static_cast<float>(placed_ / static_cast<std::size_t>(columns));
    shiftWidgets(grid.child(placed_), {column * cellStep.x, row * cellStep.y});
  }
}

}  // namespace content
