#include "content/templates/scene_kit.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/state/saved_keys.h"

namespace content {
namespace {

// Notes one after another, each `seconds` long, as one clip.
std::shared_ptr<const engine::AudioClip> melody(const char* name,
                                                std::initializer_list<float> notes, double seconds,
                                                float amplitude) {
  std::vector<float> samples;
  for (float frequency : notes) {
    const auto note = engine::makeTone("note", frequency, seconds, amplitude);
    samples.insert(samples.end(), note->samples().begin(), note->samples().end());
  }
  return std::make_shared<engine::AudioClip>(name, engine::kDefaultSampleRate, std::move(samples));
}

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
  click.setClip(engine::makeTone("click", 880.0f, 0.05));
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
  if (prefs.hasKey(game::keys::kMusic))
    source.setVolume(static_cast<float>(prefs.getInt(game::keys::kMusic)));
  return source;
}

std::shared_ptr<const engine::AudioClip> menuTheme() {
  return melody("menu theme", {220.0f, 277.2f, 329.6f, 440.0f, 329.6f, 277.2f}, 0.5, 0.25f);
}

std::shared_ptr<const engine::AudioClip> outdoorsAir() {
  return melody("outdoors", {110.0f, 98.0f}, 4.0, 0.08f);
}

void ButtonGrid::everyFrame() {
  const engine::GameObject& grid = gameObject();
  for (; placed_ < grid.childCount(); ++placed_) {
    const auto column = static_cast<float>(placed_ % static_cast<std::size_t>(columns));
    const auto row = static_cast<float>(placed_ / static_cast<std::size_t>(columns));
    shiftWidgets(grid.child(placed_), {column * cellStep.x, row * cellStep.y});
  }
}

}  // namespace content
