/*
 * Keeps painters in two plain lists, one for exact names and one for prefixes, where registering a
 * known key overwrites its painter in place.
 */
#include "engine/render/ui_painter/sprite_painters.h"

namespace engine {
namespace {

void put(std::vector<std::pair<std::string, SpritePainter>>& list, std::string key,
         SpritePainter painter) {
  for (auto& [existing, drawn] : list) {
    if (existing == key) {
      drawn = std::move(painter);
      return;
    }
  }
  list.emplace_back(std::move(key), std::move(painter));
}

}  // namespace

void SpritePainters::add(std::string name, SpritePainter painter) {
  put(names_, std::move(name), std::move(painter));
}

void SpritePainters::addPrefix(std::string prefix, SpritePainter painter) {
  put(prefixes_, std::move(prefix), std::move(painter));
}

// The result points into the lists, so use it before registering another painter, which may move
// them.
const SpritePainter* SpritePainters::find(std::string_view name) const {
  for (const auto& [key, painter] : names_)
    if (key == name) return &painter;
  const SpritePainter* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, painter] : prefixes_) {
    // Without the !best test an empty prefix, whose length 0 never exceeds bestLength, could not
    // serve as a catch-all.
    if (name.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
      best = &painter;
      bestLength = prefix.size();
    }
  }
  return best;
}

}  // namespace engine
