/*
 * Lets the player pick an animal and then a level, passing both choices on through saved
 * preferences. AnimalSecletion steps through the models and stores the index of the one shown;
 * LevelsChoice reads that index to switch on the matching button group. Old level flags are
 * cleared before the first frame, and PlayLevel then sets one flag and loads the scene for it.
 */
#include "game/classic/animal_level_choice.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"

namespace {

engine::Prefs& prefsOf(const engine::Behaviour& behaviour) {
  return behaviour.engine().service<engine::Prefs>();
}

// The match is exact and case-sensitive: "Wolflevel3" and "wolflevel3" are different keys.
bool isLevelFlag(std::string_view key) {
  const std::vector<std::string> flags = game::keys::allLevelFlagKeys();
  return std::find(flags.begin(), flags.end(), key) != flags.end();
}

}  // namespace

// --- AnimalSecletion ----------------------------------------------------------------------

int AnimalSecletion::shownIndex() const {
  return prefsOf(*this).getInt(game::keys::kAnimalSelection);
}

// The stored index may come from an older list (the weapon shop's browse buttons share the key).
void AnimalSecletion::SetAnimal() {
  const int index = shownIndex();
  // An index beyond the list would read outside Animals, so the method leaves both the name and
  // the stored group untouched. It does not switch models; show() does that.
  if (index < 0 || index >= static_cast<int>(Animals.size())) return;
  AnimalName->text = Animals[static_cast<std::size_t>(index)]->name();
  prefsOf(*this).setInt(game::keys::kSelectedAnimal, index);
}

void AnimalSecletion::OnClick(int btn_input) {
  const int next = shownIndex() + btn_input;
  // With six animals, index 5 and a step of +1 give 6, which is refused, as is -1 from index 0.
  if (next < 0 || next >= static_cast<int>(Animals.size())) return;
  show(next);
}

// The index must already lie within Animals, since it is used unchecked below; OnClick makes sure
// of that. Switching every model off first means the previous one need not be known.
void AnimalSecletion::show(int index) {
  for (const auto& animal : Animals) animal->setActive(false);
  engine::Prefs& prefs = prefsOf(*this);
  prefs.setInt(game::keys::kAnimalSelection, index);
  // The carousel's order is the level groups' order, so the shown animal is the chosen group.
  prefs.setInt(game::keys::kSelectedAnimal, index);
  engine::GameObject& shown = *Animals[static_cast<std::size_t>(index)];
  shown.setActive(true);
  AnimalName->text = shown.name();
}

const engine::OperationTable& AnimalSecletion::operations() const {
  static const auto table = engine::Ops<AnimalSecletion>()
                                .add("SetAnimal", &AnimalSecletion::SetAnimal)
                                .add("OnClick", &AnimalSecletion::OnClick)
                                .table();
  return table;
}

// --- LevelsChoice -------------------------------------------------------------------------

// Flags first: a group missing from the scene must not leave an old level marked.
void LevelsChoice::beforeFirstFrame() {
  clearLevelFlags();
  showSelectedGroup();
}

// Any other stored value leaves the groups as the scene has them.
void LevelsChoice::showSelectedGroup() {
  // The position in this array is the stored animal index, so 2 switches on wolflevel. Reordering
  // the entries would pair animals with the wrong levels.
  const std::array groups = {&staglevel, &rabbitlevel, &wolflevel,
                             &boarlevel, &eaglelevel,  &ducklevel};
  const int selected = prefsOf(*this).getInt(game::keys::kSelectedAnimal);
  if (selected < 0 || selected >= static_cast<int>(groups.size())) return;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    (*groups[i])->setActive(static_cast<int>(i) == selected);
  }
}

void LevelsChoice::clearLevelFlags() {
  engine::Prefs& prefs = prefsOf(*this);
  for (const std::string& key : game::keys::allLevelFlagKeys()) prefs.setInt(key, 0);
}

void LevelsChoice::PlayLevel(const std::string& levelKey) {
  if (!isLevelFlag(levelKey)) {
    engine().log().warning("LevelsChoice: not a level flag: \"" + levelKey + "\"");
    return;
  }
  // The flag is stored before the scene load is requested, so the level's scene can read it from
  // its start.
  prefsOf(*this).setInt(levelKey, 1);
  engine().loadScene(sceneFor(levelKey));
}

const std::string& LevelsChoice::sceneFor(std::string_view levelKey) const {
  // The first matching entry wins if a key is listed twice. The result refers to a string inside
  // this component, so it must not be kept across changes to levelScenes.
  for (const LevelScene& entry : levelScenes) {
    if (entry.levelKey == levelKey) return entry.scene;
  }
  return gameplayScene;
}

const engine::OperationTable& LevelsChoice::operations() const {
  static const auto table =
      engine::Ops<LevelsChoice>().add("PlayLevel", &LevelsChoice::PlayLevel).table();
  return table;
}
