// DisplayTest: the base of a test suite that opens windows. The suite shares one virtual display
// (started once, stopped after its last test); each test skips when none can be had.
#pragma once

#include <gtest/gtest.h>

#include "tests/engine/render/gl/virtual_display.h"

namespace wildscope::testing {

class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!display_->available()) GTEST_SKIP() << display_->problem();
  }

  static inline VirtualDisplay* display_ = nullptr;
};

}  // namespace wildscope::testing
