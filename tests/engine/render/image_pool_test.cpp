/*
 * Follows images through borrow, giveBack and beginFrame, using pointer identity to see reuse and
 * the pool's counters to see allocations and outstanding loans. An image that has come back may go
 * out again only after the next beginFrame.
 */
#include "engine/render/image_pool.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr ImageFormat kDepth16{16, PixelFormat::Rgba8};

class ImagePoolTest : public ::testing::Test {
 protected:
  ImagePoolTest() { log.setEcho(false); }
  // Declared before pool because members are initialised in this order and the pool's initialiser
  // uses the log.
  Log log;
  ImagePool pool{log};
};

TEST_F(ImagePoolTest, GivenBackImageIsLentAgainWithoutAllocating) {
  RenderImage* first = pool.borrow(640, 480, kDepth16);
  pool.giveBack(first);
  for (int frame = 0; frame < 3; ++frame) {
    pool.beginFrame();
    RenderImage* again = pool.borrow(640, 480, kDepth16);
    EXPECT_EQ(again, first);
    pool.giveBack(again);
  }
  EXPECT_EQ(pool.allocationCount(), 1u);
  EXPECT_EQ(first->width(), 640);
  EXPECT_EQ(first->format(), kDepth16);
}

TEST_F(ImagePoolTest, OnlyAFreeImageOfTheSameSizeAndFormatIsReused) {
  RenderImage* silhouette = pool.borrow(640, 480, kDepth16);
  RenderImage* occluder = pool.borrow(640, 480, kDepth16);  // the first is still out
  EXPECT_NE(silhouette, occluder);
  pool.giveBack(silhouette);
  pool.giveBack(occluder);
  EXPECT_NE(pool.borrow(320, 240, kDepth16), silhouette);
  EXPECT_NE(pool.borrow(640, 480, ImageFormat{}), silhouette);
  // Four borrows each needed their own image; two came back, so two are still out.
  EXPECT_EQ(pool.allocationCount(), 4u);
  EXPECT_EQ(pool.borrowedCount(), 2u);
}

// The renderer reads a frame's images after the frame's steps: an image given back must not
// reach a second borrower (and be drawn over) before then.
TEST_F(ImagePoolTest, GivenBackImageWaitsForTheNextFrameBeforeItIsLentAgain) {
  RenderImage* first = pool.borrow(640, 480, kDepth16);
  pool.giveBack(first);
  RenderImage* sameFrame = pool.borrow(640, 480, kDepth16);
  EXPECT_NE(sameFrame, first);
  EXPECT_EQ(pool.borrowedCount(), 1u);
  pool.giveBack(sameFrame);
  pool.beginFrame();
  // Both images are free once the new frame begins, and they go out in the order they were first
  // allocated, so the count stays at two.
  EXPECT_EQ(pool.borrow(640, 480, kDepth16), first);
  EXPECT_EQ(pool.borrow(640, 480, kDepth16), sameFrame);
  EXPECT_EQ(pool.allocationCount(), 2u);
}

TEST_F(ImagePoolTest, GivingBackTwiceIsRefusedSoNoImageHasTwoBorrowers) {
  RenderImage* image = pool.borrow(64, 64);
  pool.giveBack(image);
  pool.giveBack(image);
  EXPECT_TRUE(log.contains("given back twice", LogKind::Warning));
  pool.beginFrame();
  // Had the second giveBack listed the image as free twice, both borrows could return the same
  // pointer.
  EXPECT_NE(pool.borrow(64, 64), pool.borrow(64, 64));
}

}  // namespace
}  // namespace engine
