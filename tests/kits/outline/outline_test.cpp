/*
 * Checks that the outline renderer on the camera gathers the highlighters that are switched on,
 * each with its object and current colour. The list is rebuilt by stepping the engine, so a test
 * creates highlighters, steps, then reads the list. The same list must also be reachable through
 * the engine's own interface.
 */
#include "kits/outline/outline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec4;

class OutlineTest : public KitTest {
 protected:
  OutlineHighlighter& highlighter(const std::string& name) {
    return engine.createObject(name).addComponent<OutlineHighlighter>();
  }

  // Reduces each outline to name and colour so a whole list compares at once. The order counts
  // too: the expected vector has the highlighters in creation order.
  std::vector<std::pair<std::string, Vec4>> drawn() const {
    std::vector<std::pair<std::string, Vec4>> out;
    for (const Outline& o : renderer.outlines()) out.emplace_back(o.object->name(), o.colour);
    return out;
  }

  OutlineRenderer& renderer = engine.createObject("Camera").addComponent<OutlineRenderer>();
};

TEST_F(OutlineTest, RendererListsExactlyTheSwitchedOnHighlightersWithTheirColours) {
  highlighter("Stag");  // red until aimed at
  highlighter("Duck").setOnTarget(true);
  highlighter("Dead").setEnabled(false);
  highlighter("Hidden").gameObject().setActive(false);
  auto& custom = highlighter("Lion");
  custom.colour = {0, 0, 1, 1};
  stepFrames(1);
  using Drawn = std::vector<std::pair<std::string, Vec4>>;
  EXPECT_EQ(drawn(),
            (Drawn{{"Stag", kOutlineRed}, {"Duck", kOutlineGreen}, {"Lion", {0, 0, 1, 1}}}));

  // Disabling must empty the list at once, before another step, so no stale outline is left to
  // draw.
  renderer.setEnabled(false);
  EXPECT_TRUE(renderer.outlines().empty());
  stepFrames(1);
  EXPECT_TRUE(renderer.outlines().empty());
}

TEST_F(OutlineTest, ColourChangedThisFrameIsDrawnThisFrame) {
  auto& stag = highlighter("Stag");
  // An aim check that runs in the frame step, as a weapon's does.
  struct Aim : engine::Behaviour {
    // Must be set before the first step, because everyFrame uses it without a null check.
    OutlineHighlighter* target = nullptr;
    void everyFrame() override { target->setOnTarget(!target->OnTarget); }
  };
  engine.createObject("Weapon").addComponent<Aim>().target = &stag;
  // The flag goes from false to true during this step and the list must already be green, so
  // colours have to be gathered after the everyFrame calls.
  stepFrames(1);
  EXPECT_TRUE(stag.OnTarget);
  ASSERT_EQ(renderer.outlines().size(), 1u);
  EXPECT_EQ(renderer.outlines()[0].colour, kOutlineGreen);
  stepFrames(1);
  EXPECT_EQ(renderer.outlines()[0].colour, kOutlineRed);
}

// The engine's renderer finds outlines through OutlineSource on the camera, knowing nothing of
// this kit: the renderer must be seen there, with the same list.
TEST_F(OutlineTest, RendererIsTheCamerasOutlineSourceForTheEngine) {
  highlighter("Stag");
  stepFrames(1);
  const auto sources = renderer.gameObject().getComponents<engine::OutlineSource>();
  ASSERT_EQ(sources.size(), 1u);
  ASSERT_EQ(sources[0]->outlines().size(), 1u);
  EXPECT_EQ(sources[0]->outlines()[0].object->name(), "Stag");
  EXPECT_EQ(sources[0]->outlines()[0].colour, kOutlineRed);
}

}  // namespace
}  // namespace kit::testing
