/*
 * Starts the named clip on the clip player, the state animator or both, whichever its object has,
 * skipping one that already has something current.
 */
#include "content/templates/play_on_start.h"

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"

namespace content {

void PlayOnStart::beforeFirstFrame() {
  if (auto* clips = getComponent<engine::ClipPlayer>(); clips && clips->currentClip().empty()) {
    clips->play(clip);
  }
  if (auto* states = getComponent<engine::StateAnimator>();
      states && states->currentStateName().empty()) {
    states->play(clip);
  }
}

}  // namespace content
