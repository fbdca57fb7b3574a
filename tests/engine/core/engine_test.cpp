/*
 * Checks that a module given to the engine is found by its type, gets beginFrame once a step, and
 * is a null pointer or an error while absent.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

TEST_F(EngineTest, ServicesAreFoundByTypeAndMissingOnesAreErrors) {
  struct Clock : Module {
    int frames = 0;
    void beginFrame() override { ++frames; }
  };
  EXPECT_EQ(engine.findService<Clock>(), nullptr);
  EXPECT_THROW(engine.service<Clock>(), EngineError);
  Clock& clock = engine.provide(std::make_unique<Clock>());
  stepFrames(3);
  EXPECT_EQ(engine.service<Clock>().frames, 3);
  EXPECT_EQ(&clock, engine.findService<Clock>());
}

}  // namespace
}  // namespace engine::testing
