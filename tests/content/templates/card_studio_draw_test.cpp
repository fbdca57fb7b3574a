// The card studio in a real window on a virtual X display: the weapon cards' pictures and the
// garage's thumbnails are renders of the model files, read back from their images. Each shows
// its subject (not a blank image or the bare backdrop) and two subjects give two different
// pictures. The pictures go to card_shots/ in the build tree, to look at. Skipped where no
// display and no Xvfb can be had.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/card_studio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "tests/content/models_fixture.h"
#include "tests/engine/render/gl/display_test.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

struct Subject {
  const char* file;
  content::art::Placement placement;
  content::CardFraming framing;
};

class CardStudioDrawTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(false);
    window = wildscope::testing::openRenderWindow(engine, 320, 240);
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    content::testing::provideModels(engine);
    renderer = std::make_unique<Renderer>(engine);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  // The studio's pictures of `subjects`, one rendered a frame, each read back (RGBA, bottom up)
  // and written to card_shots/<file>.png.
  std::vector<std::vector<std::uint8_t>> pictures(const std::vector<Subject>& subjects) {
    GameObject& root = engine.createObject("Cards");
    content::CardStudio& studio = content::addCardStudio(root);
    std::vector<Image*> shown;
    for (const Subject& s : subjects) {
      auto& image = engine.createObject(std::string(s.file) + "Card", &root).addComponent<Image>();
      shown.push_back(&image);
      studio.add(s.file, s.placement, {Ref<Image>(image)}, s.framing);
    }
    for (std::size_t i = 0; i <= subjects.size(); ++i) {
      engine.step(1.0 / 60.0);
      renderer->render(window->width(), window->height());
      window->swap();
    }
    EXPECT_EQ(studio.rendered(), subjects.size());
    const fs::path shots = fs::current_path() / "card_shots";
    fs::create_directories(shots);
    std::vector<std::vector<std::uint8_t>> read;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      const RenderImage* picture = studio.picture(i);
      EXPECT_NE(picture, nullptr);
      if (!picture) return {};
      EXPECT_EQ(shown[i]->picture, picture) << "the card shows the render";
      read.push_back(renderer->readImage(*picture));
      const int w = picture->width(), h = picture->height();
      stbi_flip_vertically_on_write(1);
      stbi_write_png((shots / (std::string(subjects[i].file) + ".png")).string().c_str(), w, h, 4,
                     read.back().data(), w * 4);
    }
    return read;
  }

  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

bool apart(const std::uint8_t* a, const std::uint8_t* b) {
  int sum = 0;
  for (int c = 0; c < 4; ++c) sum += std::abs(a[c] - b[c]);
  return sum > 30;
}

// Pixels the subject covers: those unlike the backdrop, which the corner shows.
int covered(const std::vector<std::uint8_t>& rgba) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += apart(&rgba[i], rgba.data()) ? 1 : 0;
  return n;
}

int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
    n += apart(&a[i], &b[i]) ? 1 : 0;
  return n;
}

TEST_F(CardStudioDrawTest, RiflesCardsAndBikesThumbnailsShowTheirModels) {
  struct Case {
    const char* what;
    std::vector<Subject> subjects;  // two that look different
    double fewest, most;            // share of the picture the subject covers
  };
  // Placed and framed as the weapon shop and the garage do: the card on a light backdrop, the
  // thumbnail on its button.
  const content::art::Placement rifle{.offset = {-0.25f, 0.0f, 0.0f}, .yaw = 90.0f};
  const content::CardFraming card{.aspect = 800.0f / 360.0f, .backdrop = {0.58f, 0.62f, 0.64f, 1}};
  const content::art::Placement bike{.yaw = 90.0f};
  const content::CardFraming thumb{.reach = 2.4f, .aspect = 1.0f};
  const Case cases[] = {
      {"weapon cards", {{"rifle_hunter", rifle, card}, {"rifle_scout", rifle, card}}, 0.03, 0.6},
      {"garage thumbnails",
       {{"bike_dirt_scout", bike, thumb}, {"bike_night_comet", bike, thumb}},
       0.1,
       0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = pictures(c.subjects);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < read.size(); ++i) {
      SCOPED_TRACE(c.subjects[i].file);
      const double share = covered(read[i]) / static_cast<double>(read[i].size() / 4);
      EXPECT_GE(share, c.fewest) << "the subject fills a fair part of its picture";
      EXPECT_LE(share, c.most) << "and stands inside it";
    }
    EXPECT_GT(differing(read[0], read[1]), static_cast<int>(read[0].size() / 4 / 50));
    engine.destroyNow(engine.require("Cards"));
  }
}

}  // namespace
