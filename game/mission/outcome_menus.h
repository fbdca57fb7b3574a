// The two mission outcome overlays of the current game, on the shared Gameover buttons.
//
//   SniperMode::LevelClearMenu  "Menus/LevelClearMenu": before its first frame it opens the next
//                               story mission ("UnlockLevel" + 1 when it is below the cleared
//                               mission's number, never past 49) and hides its Next button when
//                               the cleared mission is the catalogue's last
//   SniperMode::LevelFailMenu   "Menus/LevelFailMenu": finds the player; checkvolume() applies
//                               the sound switch "Sound" to the master volume
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "game/mission/gameover.h"

namespace SniperMode {

class LevelClearMenu : public Gameover {
 public:
  // The unlock count stops rising here: 48 + 1 opens the 50th mission at most.
  static constexpr int kHighestRaisedUnlock = 48;

  void beforeFirstFrame() override;

 private:
  void unlockNextMission();
  void hideNextWhenLast();
};

class LevelFailMenu : public Gameover {
 public:
  engine::Ref<engine::GameObject> player;         // tagged "Player", found before the first frame
  engine::Ref<engine::GameObject> respawnbutton;  // not used
  engine::Ref<engine::AudioSource> bgmusic;       // not used
  engine::Ref<engine::Behaviour> adscaller;       // not used

  void beforeFirstFrame() override;

  // "Sound" 0: log "audio0", master volume 0; 1: log "audio1", master volume 1; absent or any
  // other value: unchanged.
  void checkvolume();

  const engine::OperationTable& operations() const override;
};

}  // namespace SniperMode
