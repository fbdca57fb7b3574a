/*
 * Opens menu overlays and switches scene objects on behalf of both managers. These are free
 * functions that use the running engine, so they hold no state of their own.
 */
#include "game/menus/overlays.h"

#include "engine/core/engine.h"

namespace game::overlays {

void open(std::string_view name) {
  engine::Engine::current().instantiate(std::string(kFolder) + std::string(name));
}

// Takes no manager: the caller starts it on its own behaviour, which may outlive the manager.
engine::Sequence openAfter(float delay, std::string name) {
  // The name is taken by value because the coroutine still needs it after the wait, when the
  // caller's string may be gone.
  engine::Engine::current().log().line(name);
  co_await engine::waitSeconds(delay);
  open(name);
}

void setTaggedActive(std::string_view tag, bool active) {
  engine::GameObject* tagged = engine::Engine::current().findWithTag(tag);
  if (!tagged) engine::missing("object with tag", tag);
  tagged->setActive(active);
}

void setFirstChildActive(std::string_view container, bool active) {
  // The container stays active, so it can still be found by name while its child is hidden.
  engine::Engine::current().require(container).child(0).setActive(active);
}

void setHudActive(const engine::Ref<engine::GameObject>& hudmenu, bool active) {
  if (!hudmenu) engine::missing("object", "hudmenu");
  // Compares the panel's own flag, not whether its parents are active.
  if (hudmenu->activeSelf() != active) hudmenu->setActive(active);
}

void loadSceneInBackground(int buildIndex) {
  engine::Engine::current().loadSceneInBackground(buildIndex);
}

void playFromStart(const engine::Ref<engine::AudioSource>& buttonsound) {
  if (!buttonsound) engine::missing("object", "buttonsound");
  buttonsound->play();
}

}  // namespace game::overlays
