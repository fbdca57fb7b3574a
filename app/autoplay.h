// The autoplay bot (--autoplay): plays the story from the main menu the way a player would,
// through the same buttons and input, and prints a line for every mission it clears or fails.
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
  AutoPlayer(engine::Engine& engine, std::ostream& out)
      : engine_(engine), out_(out), marksman_(engine) {}
  void afterUpdate() override;

  int missionsCleared() const { return cleared_; }

 private:
  bool press(const char* handler);
  bool pressMission();
  void readOutcome();
  void hunt();
  std::optional<std::map<Animals, int>> storyKillsStillNeeded() const;
  void report(const char* outcome);

  engine::Engine& engine_;
  std::ostream& out_;
  Marksman marksman_;
  SceneClock sceneClock_;
  int cleared_ = 0;
  bool reported_ = false;
  bool storyDone_ = false;  // the last mission is cleared: the bot leaves the game alone
  long outcomeFrames_ = 0;
};

}  // namespace app
