// Spline follower: moves its object along a SplinePath at a speed, facing the way it goes.
//
//   auto& follower = bird.addComponent<kit::SplineFollower>();
//   follower.speed = 4.0f;
//   follower.reverse = true;        // run from the path's end to its start
//   follower.setPath(&flightPath);  // next frame: fly straight to the start, then along the path
//
// A run: when a path is set, the follower first travels in a straight line to the path's
// start (its end when reversed), then follows the curve. A closed path never ends; at the
// end of an open one `endOfPath` decides: stop there, jump back and go again, or turn round.
//
// The component on the same object that implements SplineAnimal hears about the run: it is
// told each time the follower starts moving and, when an open path ends with
// EndOfPath::Stop, either that a take-off run (IsSpawned) has ended or that the animal got
// away along its path (the follower then removes the object after destroyDelayOnEscape).
// Moves follow game time: at time scale 0 the follower stands still.
#pragma once

#include "engine/core/object.h"
#include "kits/spline/spline_path.h"

namespace kit {

// Implemented by the component that rides a follower (the game's animal component).
class SplineAnimal {
 public:
  virtual ~SplineAnimal() = default;
  virtual void startFromPoint() = 0;    // the follower starts moving
  virtual void stopOnPoint() = 0;       // a take-off run (IsSpawned) reached its path's end
  virtual void escapedAtPathEnd() = 0;  // any other run reached the end of its path
};

enum class EndOfPath { Stop, Loop, PingPong };

class SplineFollower : public engine::Behaviour {
 public:
  enum class Phase {
    Idle,       // no path
    Starting,   // a path was set; the run starts in the next frame
    ToStart,    // travelling straight to where the run starts on the curve
    Following,  // on the curve
    Stopped,    // reached the end (EndOfPath::Stop) or stopped
  };

  float speed = 5.0f;                     // metres per second of game time
  bool reverse = false;                   // runs start at the path's end; read when a run starts
  EndOfPath endOfPath = EndOfPath::Stop;  // for open paths only
  bool IsSpawned = false;                 // this run is a take-off: its end leaves the animal idle
  double destroyDelayOnEscape = 2.0;      // game seconds from an escape to the object's removal

  // Starts a new run along `path` (nullptr: clearPath). The curve is taken where the path
  // lies when the run starts, so a path under this object does not move with it.
  void setPath(SplinePath* path);
  void clearPath();  // no path, no run: stands where it is
  void stop();       // ends the run where it is, without telling the animal
  SplinePath* path() const { return path_.get(); }
  bool hasPath() const { return path_.get() != nullptr; }

  Phase phase() const { return phase_; }
  bool moving() const { return phase_ == Phase::ToStart || phase_ == Phase::Following; }
  float distance() const { return distance_; }  // along the curve, from its start
  // The SplineAnimal on the same object, if any; taken when created, looked up again when missing.
  SplineAnimal* animal();

  void whenCreated() override;
  void everyFrame() override;

 private:
  void beginRun();
  float moveToStart(float metres);  // returns the metres left over on arrival
  void follow(float metres);
  bool passEnd();  // true when the run ends here
  void finishRun();
  void placeOnCurve();
  void face(engine::Vec3 direction);

  engine::Ref<SplinePath> path_;
  engine::Ref<engine::Component> animal_;
  Spline curve_;
  Phase phase_ = Phase::Idle;
  float distance_ = 0.0f;
  float direction_ = 1.0f;  // +1 towards the path's end, -1 towards its start
};

}  // namespace kit
