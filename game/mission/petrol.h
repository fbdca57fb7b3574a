// Petrol (spelled so): the patrol walker of a ground animal. It steers the animal's NavAgent
// from point to point along a route, a scene object whose children are the points in order.
//
//   animal.requireComponent<Petrol>().FillPoints(route.transform());  // sets out after 1 s
//
// A looping route (Loop) is walked round and round. A one-way route is walked once: when the
// animal sets out for the last point it has escaped: the missed count goes up, its loader
// replaces it (and credits cash), and the animal is removed 2 s later.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"

namespace engine {
class NavAgent;
}

class Petrol : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> points;  // the route's points, in order
  int destPoint = 0;                                    // the next point to head for
  engine::Ref<engine::NavAgent> agent;  // the own agent, taken before the first frame
  bool Loop = false;                    // editor-set: loop, or walk the route once

  // Loads the route (the children of `parent`) and sets out for destPoint 1 s later.
  void FillPoints(engine::Transform& parent);
  // Heads for the point at destPoint (when on the surface) and moves the index on.
  void GotoNextPoint();

  void beforeFirstFrame() override;
  void everyFrame() override;

  const engine::OperationTable& operations() const override;

 private:
  bool onSurface() const;
  void escape();

  bool setOut_ = false;  // GotoNextPoint ran since the route was filled
};
