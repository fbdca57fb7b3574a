/*
 * Decides whether play is uncovered by looking for an active menu overlay among the scene's root
 * objects, then for a showing ad.
 */
#include "game/controls/pointer_capture.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/menus/overlays.h"
#include "kits/ads/ads.h"

namespace game::controls {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Overlays stand at the scene root as "<name>(Clone)" of the template "Menus/<name>".
bool isMenuOverlay(engine::Engine& engine, const engine::GameObject& root) {
  const std::string& name = root.name();
  if (!name.ends_with(kCloneSuffix)) return false;
  // An object named "Pause(Clone)" gives "Pause", which is looked up behind kFolder; the suffix
  // alone does not make an object a menu.
  const std::string_view base = std::string_view(name).substr(0, name.size() - kCloneSuffix.size());
  return engine.templates().has(std::string(game::overlays::kFolder) + std::string(base));
}

}  // namespace

bool nothingOverPlay(engine::Engine& engine) {
  for (const auto& root : engine.roots()) {
    if (root->activeInHierarchy() && isMenuOverlay(engine, *root)) return false;
  }
  return !kit::topShowingAd(engine).has_value();
}

}  // namespace game::controls
