/*
 * Feeds one line of each kind to a silent log and checks that numbering starts at 0, so since(1)
 * holds the last two.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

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
