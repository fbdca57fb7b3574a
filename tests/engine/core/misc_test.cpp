/*
 * Checks small core parts side by side: seeded random draws, calling a behaviour's operations by
 * name, services found by type, and the numbered log. The random and log tests build their own
 * objects, while the other two use the engine of the EngineTest fixture and step it by hand.
 * Failures are expected as EngineError, except where a lookup may answer null.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 200; ++i) {
    const int n = a.range(3, 9);
    EXPECT_EQ(n, b.range(3, 9));
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 9);
    const float f = a.range(-1.5f, 2.5f);
    EXPECT_EQ(f, b.range(-1.5f, 2.5f));
    // Float draws may equal the upper bound, while integer draws stay below it.
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
  }
  EXPECT_EQ(a.range(5, 5), 5);
  // An empty or reversed range does not fail: it gives back its first argument, so range(5, 2) is
  // 5.
  EXPECT_EQ(a.range(5, 2), 5);
}

struct Panel : Behaviour {
  std::vector<std::string> calls;
  void Resume() { calls.push_back("Resume"); }
  void SelectLevel(int level) { calls.push_back("SelectLevel " + std::to_string(level)); }
  void Show(std::string name) { calls.push_back("Show " + name); }
  const OperationTable& operations() const override {
    // Built on the first call and shared by every Panel, so returning a reference stays valid.
    static const auto table = Ops<Panel>()
                                  .add("Resume", &Panel::Resume)
                                  .add("SelectLevel", &Panel::SelectLevel)
                                  .add("Show", &Panel::Show)
                                  .table();
    return table;
  }
};

TEST_F(EngineTest, OperationsAreCalledByNameWithTheirArgument) {
  Panel& panel = engine.createObject("Panel").addComponent<Panel>();
  panel.call("Resume");
  panel.call("SelectLevel", 3);
  panel.call("Show", std::string("Loading"));
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"Resume", "SelectLevel 3", "Show Loading"}));
  // A missing argument is an error, not a call with 0.
  EXPECT_THROW(panel.call("SelectLevel"), EngineError);
  EXPECT_THROW(panel.call("Unknown"), EngineError);
  EXPECT_EQ(panel.typeName(), "testing.Panel");
}

TEST_F(EngineTest, ServicesAreFoundByTypeAndMissingOnesAreErrors) {
  struct Clock : Module {
    int frames = 0;
    void beginFrame() override { ++frames; }
  };
  EXPECT_EQ(engine.findService<Clock>(), nullptr);
  // findService answers null for an absent service, and service throws for the same absence.
  EXPECT_THROW(engine.service<Clock>(), EngineError);
  Clock& clock = engine.provide(std::make_unique<Clock>());
  stepFrames(3);
  EXPECT_EQ(engine.service<Clock>().frames, 3);
  EXPECT_EQ(&clock, engine.findService<Clock>());
}

TEST(LogLines, KeepKindsAndNumbers) {
  Log log;
  log.setEcho(false);
  log.line("a");
  log.warning("b");
  log.error("c");
  ASSERT_EQ(log.since(1).size(), 2u);
  EXPECT_EQ(log.since(1)[0].kind, LogKind::Warning);
  EXPECT_EQ(log.next(), 3);
  EXPECT_EQ(toString(LogKind::Error), "error");
}

}  // namespace
}  // namespace engine::testing
