// free_modes.json: the objective line each free mode's button hands to the mission HUD, and the
// sky of the scene the three modes share.
#include "content/data_files/checked_json.h"
#include "content/data_files/hunt_data.h"

namespace content {

FreeModeObjectives parseFreeModes(std::string_view text) {
  const checked::Document document(text, kFreeModesFile);
  const checked::Field root = document.root();
  root.allowOnly({"freeModes", "freeHuntingScene"});
  const checked::Field modes = root["freeModes"];
  modes.allowOnly({"freeHunting", "contractKilling", "zombies"});
  // Each line is typed out as the HUD's objective, so it ends as a mission's objective lines do.
  return {modes["freeHunting"].text() + "\n", modes["contractKilling"].text() + "\n",
          modes["zombies"].text() + "\n"};
}

SkyChoice parseFreeHuntingSky(std::string_view text) {
  const checked::Document document(text, kFreeModesFile);
  const checked::Field scene = document.root()["freeHuntingScene"];
  scene.allowOnly({"timeOfDay", "weather"});
  return readSky(scene);
}

}  // namespace content
