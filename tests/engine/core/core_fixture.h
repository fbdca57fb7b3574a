// A small engine with a quiet log, stepped at a fixed frame duration.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine.log().setEcho(false); }

  void stepFrames(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }

  std::vector<std::string> hooks;  // what Recorders saw; outlives the engine's teardown hooks
  Engine engine;
};

// Records every hook it sees as "<object>.<hook>" into a shared list.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* out) : out_(out) {}
  void whenCreated() override { note("whenCreated"); }
  void whenEnabled() override { note("whenEnabled"); }
  void beforeFirstFrame() override { note("beforeFirstFrame"); }
  void everyFrame() override { note("everyFrame"); }
  void whenDisabled() override { note("whenDisabled"); }
  void whenDestroyed() override { note("whenDestroyed"); }

 private:
  void note(const char* hook) { out_->push_back(gameObject().name() + "." + hook); }
  std::vector<std::string>* out_;
};

}  // namespace engine::testing
