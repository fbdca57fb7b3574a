// "Level 1" .. "Level 8" (build indices 1..8): the classic levels of data/classic.json on the
// shared classic site. Each level's creatures wander the whole site; LevelQuota clears the level
// once enough of them died and opens the next one (LevelQuota::unlocks = level + 1).
#include <string>

#include "content/classic/classic_scenes.h"
#include "content/classic/classic_site.h"
#include "content/classic/level_rules.h"

namespace content::classic {

std::string levelSceneName(int level) { return "Level " + std::to_string(level); }

void buildLevel(engine::Engine& engine, const ClassicData& data, int level) {
  const ClassicLevel& entry = data.levels.at(static_cast<std::size_t>(level - 1));
  ClassicSite site;
  site.sky = entry.sky;
  site.scatterPhase = 0.13f * static_cast<float>(level);
  const SiteObjects parts = buildClassicSite(engine, site, data.rifles);

  int seed = level * 3;
  for (const CreatureGroup& group : entry.creatures) {
    placeCreatures(*parts.creatures, parts.ground, group.kind, group.count, {0.0f, 25.0f}, 45.0f,
                   ++seed);
  }

  auto& quota = engine.createObject("LevelQuota").addComponent<LevelQuota>();
  quota.quota = entry.quota;
  quota.seconds = entry.seconds;
  quota.hint = entry.hint;
  quota.unlocks = level + 1;
}

}  // namespace content::classic
