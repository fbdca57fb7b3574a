// The hunter's log: lifetime tallies of the hunt, kept in the preference store and shown by the
// "Menus/HuntersLog" overlay of the main menu.
//
//   game::hunters_log::recordKill(prefs, Animals::STAG, 12.25f);  // "LogKills.STAG" + 1, longest
//   HuntersLogKeeper& keeper = site.addComponent<HuntersLogKeeper>();  // in a hunt mission scene
//   keeper.rifle = gun;                    // its shots count
//   keeper.assaultRifles = holder;         // the rifles below it: their rounds count
//
// Every tally is written the moment its event happens (the store writes through to its file),
// so a crash loses nothing already seen. Per species: kills, head shots (kills through the head
// zone) and the longest kill as the kill report shows it. Overall: rounds fired and rounds that
// struck an animal or a contract's creature, story clears (each clear, replays too) and whole
// seconds of mission play. Zombie runs aim at no animal: their rounds stay out of the accuracy,
// but their play time counts.
#pragma once

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/enums.h"

namespace engine {
class Prefs;
}
namespace kit {
class WeaponHandler;
}

namespace game::hunters_log {

// The hunt's six species, in the order the log lists them.
inline constexpr std::array<Animals, 6> kSpecies = {Animals::STAG,  Animals::LION, Animals::TIGER,
                                                    Animals::EAGLE, Animals::DUCK, Animals::RABBIT};

void recordShot(engine::Prefs& prefs);  // a round fired (not in a zombie run)
void recordHit(engine::Prefs& prefs);   // a round that struck its quarry (not in a zombie run)
// A kill at `distance` scene units; the longest keeps the kill report's figure.
void recordKill(engine::Prefs& prefs, Animals species, float distance);
void recordHeadShot(engine::Prefs& prefs, Animals species);
void recordClear(engine::Prefs& prefs);
void recordSeconds(engine::Prefs& prefs, int seconds);

// What the overlay shows.
std::string accuracyText(int shots, int hits);   // "--" before any shot, else "NN%"
std::string playTimeText(int seconds);           // h:mm:ss
std::string longestText(int kills, int metres);  // "--" before a kill, else the kill report's

}  // namespace game::hunters_log

// Keeps the log of one hunt mission scene: hooks the rifles' rounds before the first frame (once
// the scene has armed the player), and counts the
// mission's play time (the clock running, not paused) in whole seconds, one write a second at
// most. Kills, head shots and clears are written by the animals and the mission loader.
class HuntersLogKeeper : public engine::Behaviour {
 public:
  engine::Ref<kit::WeaponHandler> rifle;          // the sniper rifle; optional
  engine::Ref<engine::GameObject> assaultRifles;  // AssaultRifles on its children; optional

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  double unwritten_ = 0.0;  // play time not yet written, below a second
};

// The "Menus/HuntersLog" overlay: fills its texts from the store when it opens; CLOSE or the back
// key (Escape, a pad's B) closes it.
class HuntersLog : public engine::Behaviour {
 public:
  struct SpeciesTexts {
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> heads;
    engine::Ref<engine::Text> longest;
  };
  std::array<SpeciesTexts, game::hunters_log::kSpecies.size()> species;  // in kSpecies' order
  engine::Ref<engine::Text> accuracy;
  engine::Ref<engine::Text> cleared;
  engine::Ref<engine::Text> timePlayed;

  void beforeFirstFrame() override;
  void everyFrame() override;  // the back key closes

  void Close();

  const engine::OperationTable& operations() const override;
};
