// The classic build's autoplay bot (--build classic --autoplay): from "Menu" it plays the open
// levels in order through the same screens a player uses — the immediate-mode menus clicked by
// pointer at a drawn button's centre, the mission's Play and result buttons pressed — and prints
// a line for every level it clears or fails. A failed level is tried again a few times; after
// that, or after the last level, it goes on to the next open level, and once none is left it
// leaves the game alone on the level pages.
#pragma once

#include <iosfwd>
#include <string>

#include "app/bot_skills.h"
#include "engine/core/engine.h"

namespace app {

class ClassicAutoPlayer : public engine::Module {
 public:
  static constexpr int kTriesPerLevel = 3;

  ClassicAutoPlayer(engine::Engine& engine, std::ostream& out)
      : engine_(engine), out_(out), marksman_(engine) {}
  // After the frame's immediate-mode pass, so the buttons it drew are there to be clicked.
  void endFrame() override;
  void sceneLoaded() override { sceneClock_.scene.clear(); }  // a restart loads the same scene anew

  int levelsCleared() const { return cleared_; }
  bool done() const { return done_; }

 private:
  void readResult();
  void report(const char* outcome);
  void hunt();
  void menus();
  void chooseLevel();
  bool tapGuiButton(const std::string& picture);
  void releasePointer();
  void finish(const std::string& why);

  engine::Engine& engine_;
  std::ostream& out_;
  Marksman marksman_;
  SceneClock sceneClock_;
  int level_ = 1;  // the next level to play
  int tries_ = 0;  // failed tries of the level being played
  int cleared_ = 0;
  bool reported_ = false;
  const char* afterResult_ = nullptr;  // the result's button to press once it has been read
  long resultFrames_ = 0;
  bool pointerHeld_ = false;
  engine::Vec2 pointerAt_{0.0f};
  bool done_ = false;
};

}  // namespace app
