// How a sniper rifle shoots, as weapons.json and classic.json both give it, read within the
// ranges that keep every rifle usable: a scope that shows something, a bullet that arrives, a
// trigger that fires again within a mission.
//
//   const RifleFigures figures = readRifleFigures(entry, 10000);  // at most 10000 rounds
#pragma once

#include <utility>
#include <vector>

#include "content/data_files/checked_json.h"

namespace content {

struct RifleFigures {
  std::vector<float> scopeFieldsOfView;  // degrees, one per zoom level, narrowing
  float damage = 50.0f;                  // hit points per hit
  float fireRate = 1.0f;                 // shots per second
  int magazineSize = 5;
  float reloadTime = 2.0f;     // seconds
  float muzzleSpeed = 400.0f;  // metres per second
};

// Reads "scopeFieldsOfView", "damage", "fireRate", "magazineSize", "reloadTime" and
// "muzzleSpeed" of `field`; the caller checks which other members it may hold.
RifleFigures readRifleFigures(const checked::Field& field, int mostRounds);

// The same, written into any rifle record with those six members (a shop entry, the kit's
// weapon).
template <class Rifle>
void readRifleFigures(const checked::Field& field, int mostRounds, Rifle& rifle) {
  RifleFigures figures = readRifleFigures(field, mostRounds);
  rifle.scopeFieldsOfView = std::move(figures.scopeFieldsOfView);
  rifle.damage = figures.damage;
  rifle.fireRate = figures.fireRate;
  rifle.magazineSize = figures.magazineSize;
  rifle.reloadTime = figures.reloadTime;
  rifle.muzzleSpeed = figures.muzzleSpeed;
}

}  // namespace content
