// A part of the platform that takes part in the frame (input, UI, physics, audio, ...).
//
// Kept apart from engine.h so a service header that only derives from Module does not pull in
// the whole engine, and a change to the engine does not rebuild every user of a service.
#pragma once

namespace engine {

class Module {
 public:
  virtual ~Module() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(double /*dt*/) {}
  virtual void afterUpdate() {}
  virtual void endFrame() {}
  virtual void sceneUnloading() {}
  virtual void sceneLoaded() {}
};

}  // namespace engine
