// The autoplay bot (--autoplay): plays the story from the main menu the way a player would,
// through the same buttons and input: buys the best rifle its cash allows in the shop before
// each mission, shoots charging predators first, tries a failed mission again, and prints a
// line for every mission it clears or fails:
//
//   autoplay: mission 4 (Savanna) cleared at 812.4 s: "Pride Land", try 1, time left 131 s,
//     shots 4, kills 3, rifle Marksman, cash 2350, rss 182 MB
//
// (one line). "at" is the run's game time; time left, shots and kills are the mission's own;
// rss is the process's resident memory then. After ten failed tries of one mission the bot
// gives up ("autoplay: gave up on mission N after 10 tries, ...").
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_skills.h"
#include "engine/core/engine.h"
#include "game/state/records.h"

namespace app {

// Kills of each species a story mission still needs: its target less the tally and the kills not
// yet tallied (animals still in their death animation). The clear test wants every tally to
// equal its target exactly, so a species at zero must not be shot again; a target whose species
// has no tally entry never counts against the clear and needs nothing.
std::map<Animals, int> killsStillNeeded(const std::vector<AnimalCount>& targets,
                                        const std::vector<AnimalCount>& tally,
                                        const std::vector<Animals>& untallied);

class AutoPlayer : public engine::Module {
 public:
  // `quitWhenDone`: the game quits once the story is complete (a headless run has nobody to
  // close it); otherwise it stays on the main menu.
  AutoPlayer(engine::Engine& engine, std::ostream& out, bool quitWhenDone = false)
      : engine_(engine), out_(out), marksman_(engine), quitWhenDone_(quitWhenDone) {}
  void afterUpdate() override;

  int missionsCleared() const { return cleared_; }

 private:
  bool press(const char* handler);
  bool pressMission();
  void shop();
  void readOutcome();
  void hunt();
  std::optional<std::map<Animals, int>> storyKillsStillNeeded() const;
  void report(const char* outcome);
  void finish();

  engine::Engine& engine_;
  std::ostream& out_;
  Marksman marksman_;
  bool quitWhenDone_;
  SceneClock sceneClock_;
  int cleared_ = 0;
  int tries_ = 0;         // of the mission now played, this one included
  int triedMission_ = 0;  // the mission tries_ counts for
  int lastShots_ = 0;     // the rifle's shots this mission, as last seen
  bool reported_ = false;
  bool storyDone_ = false;  // the last mission is cleared or given up: the bot leaves the game
  long outcomeFrames_ = 0;
};

}  // namespace app
