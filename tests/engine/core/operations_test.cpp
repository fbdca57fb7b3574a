/*
 * Registers three methods under string names and calls them through the behaviour's call(), with
 * no argument, an int and a string. Each method notes its name and argument in a list, which shows
 * both what ran and in which order.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

struct Panel : Behaviour {
  std::vector<std::string> calls;
  void Resume() { calls.push_back("Resume"); }
  void SelectLevel(int level) { calls.push_back("SelectLevel " + std::to_string(level)); }
  void Show(std::string name) { calls.push_back("Show " + name); }
  const OperationTable& operations() const override {
    // The table belongs to the type, not to one object: it is built once and holds member
    // pointers.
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
  // The name is known, but the operation needs an int, so the call throws before anything is
  // noted.
  EXPECT_THROW(panel.call("SelectLevel"), EngineError);
  EXPECT_THROW(panel.call("Unknown"), EngineError);
  EXPECT_EQ(panel.typeName(), "testing.Panel");
}

}  // namespace
}  // namespace engine::testing
