// Every build's UI gets the game's sprites from the same install the executable runs.
#include "content/art/sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/builds.h"
#include "engine/core/engine.h"
#include "engine/render/ui_painter/sprite_painters.h"

namespace {

TEST(GameSprites, EveryBuildInstallsTheIconsItsScreensName) {
  for (const char* build : {"hunt", "classic", "ride"}) {
    // A fresh engine per build, so the service looked up below comes from this build's own
    // install.
    engine::Engine engine;
    content::installBuild(engine, build, std::filesystem::path(WILDSCOPE_SOURCE_CONTENT_DIR));
    const auto* sprites = engine.findService<engine::SpritePainters>();
    // Guards the dereferences below. A failed ASSERT leaves the whole test, so the builds after it
    // in the list go unchecked, while the EXPECTs let the loop carry on.
    ASSERT_NE(sprites, nullptr) << build;
    for (const char* name :
         {"crosshair", "scope", "zoomdial", "zoomhandle", "ui/close", "ui/card_frame"})
      EXPECT_NE(sprites->find(name), nullptr) << build << ": " << name;
    EXPECT_EQ(sprites->find("panel"), nullptr) << "other names stay plain rounded rects";
    EXPECT_EQ(sprites->find("weapons/Hunter"), nullptr) << "rifles' pictures are renders only";
  }
}

}  // namespace
