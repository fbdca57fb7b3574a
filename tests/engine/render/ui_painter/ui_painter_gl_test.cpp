// Draws through a real GL 3.3 core context and reads the pixels back. Runs on the desktop's
// display, or on an Xvfb server of its own when there is none; skipped when neither exists.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/ui_painter/ui_painter.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"

extern char** environ;

// SDL's session-bus connection is never freed; nothing of ours is in that report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Starts a private Xvfb when there is no display; -displayfd reports the display it took once
// it accepts connections, so nothing waits on a clock.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("DISPLAY") || access("/usr/bin/Xvfb", X_OK) != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd,          "-screen",
                                  "0",    "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool spawned =
        posix_spawn(&pid_, "/usr/bin/Xvfb", nullptr, nullptr, argv.data(), environ) == 0;
    close(fds[1]);
    std::string display;
    char c = 0;
    while (spawned && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    if (!spawned) pid_ = 0;
    if (!display.empty()) setenv("DISPLAY", (":" + display).c_str(), 1);
  }
  void TearDown() override {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = 0;
};

const auto* const xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

struct Pixel {
  int r, g, b;
};

// A window with a GL 3.3 core context cleared to blue, and an engine with the UI services on a
// 640 x 480 screen (the window shows it at half size) and a 640 x 480 canvas.
class PainterGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no Xvfb";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("painter test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) GTEST_SKIP() << "no GL 3.3 core context: " << SDL_GetError();
    engine.log().setEcho(false);
    ui.setScreen({kWidth * 2, kHeight * 2});
    canvas.addComponent<Canvas>().referenceResolution = {kWidth * 2.0f, kHeight * 2.0f};
  }
  void TearDown() override {
    painter_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // No SDL_Quit: it would unload the GL driver, and the leak checker could no longer tell
    // the driver's own leaks from ours.
  }

  UiPainter& painter(const std::string& font = kDefaultUiFontPath) {
    if (!painter_) painter_ = std::make_unique<UiPainter>(window_, context_, font);
    return *painter_;
  }
  void drawFrame() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    painter().draw(engine);
    glFinish();
  }
  // x, y in window pixels from the top left.
  Pixel pixel(int x, int y) const {
    unsigned char rgba[4] = {};
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  bool isClear(int x, int y) const {
    const Pixel p = pixel(x, y);
    return p.r < 10 && p.g < 10 && p.b > 245;
  }
  bool isRing(int x, int y) const {
    const Pixel p = pixel(x, y);
    return p.r > 230 && p.g > 230 && p.b > 230;
  }
  // Rows of a window rect with any pixel that is not the clear colour.
  int drawnRows(int x0, int y0, int x1, int y1) const {
    int rows = 0;
    for (int y = y0; y < y1; ++y) rows += drawnIn(x0, y, x1, y + 1) > 0 ? 1 : 0;
    return rows;
  }
  // Pixels in a window rect that are not the clear colour.
  int drawnIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += isClear(x, y) ? 0 : 1;
    return n;
  }
  template <class W>
  W& widget(const char* name, Rect rect) {
    W& w = engine.createObject(name, &canvas).addComponent<W>();
    w.rect = rect;
    return w;
  }

  Engine engine;
  Input& input = engine.provide(std::make_unique<Input>());
  UiEvents& ui = engine.provide(std::make_unique<UiEvents>(engine));
  Gui& gui = engine.provide(std::make_unique<Gui>(engine));
  GameObject& canvas = engine.createObject("Canvas");

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<UiPainter> painter_;
};

TEST_F(PainterGlTest, FilledImageAndAlignedTextLandWhereTheLayoutPutsThem) {
  // Canvas rect {200, 100, 200, 100} is window {100, 50, 100, 50}: half of it filled red.
  Image& bar = widget<Image>("Bar", {200, 100, 200, 100});
  bar.colour = {1, 0, 0, 1};
  bar.type = ImageType::Filled;
  bar.setFillAmount(0.5f);
  Text& label = widget<Text>("Label", {0, 300, 640, 120});  // window {0, 150, 320, 60}
  label.text = "III";
  label.fontSize = 60.0f;
  label.alignment = TextAlign::Right;
  glEnable(GL_DEPTH_TEST);
  drawFrame();

  const Pixel red = pixel(125, 75);
  EXPECT_GT(red.r, 245);
  EXPECT_LT(red.b, 10);
  EXPECT_TRUE(isClear(175, 75));              // the unfilled half
  EXPECT_GT(drawnIn(240, 150, 320, 210), 0);  // right-aligned text on the right
  EXPECT_EQ(drawnIn(0, 150, 200, 210), 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // the 3D pass' state survives the painter
  EXPECT_TRUE(painter().usingTtfFont());
  EXPECT_EQ(engine.log().lines().size(), 0u);
}

TEST_F(PainterGlTest, ButtonsDimWhenNotInteractableAndOverlaysShowWhileTheyRun) {
  Image& live = widget<Image>("Live", {0, 0, 100, 100});
  live.colour = {1, 1, 1, 1};
  Button& liveButton = live.gameObject().addComponent<Button>();
  liveButton.rect = live.rect;
  liveButton.targetImage = live;
  Image& dead = widget<Image>("Dead", {100, 0, 100, 100});
  dead.colour = {1, 1, 1, 1};
  Button& deadButton = dead.gameObject().addComponent<Button>();
  deadButton.rect = dead.rect;
  deadButton.targetImage = dead;
  deadButton.interactable = false;

  Device& device = engine.provide(std::make_unique<Device>(engine.log(), true));
  drawFrame();
  EXPECT_EQ(drawnIn(250, 190, 320, 240), 0);  // no spinner, no loading bar
  EXPECT_EQ(drawnIn(80, 195, 240, 215), 0);
  EXPECT_GT(pixel(25, 25).g, pixel(75, 25).g);  // the dimmed one is darker

  device.setBusyIndicator(true);
  auto load = std::make_shared<LoadOperation>();
  load->progress = 0.6f;
  painter().showLoad(load);
  gui.box({400, 0, 200, 100}, "Paused");  // window {200, 0, 100, 50}
  drawFrame();
  EXPECT_GT(drawnIn(250, 190, 320, 240), 0);
  EXPECT_GT(drawnIn(80, 195, 240, 215), 0);
  EXPECT_GT(drawnIn(200, 0, 300, 50), 0);

  load->isDone = true;  // a finished load leaves the screen
  device.setBusyIndicator(false);
  drawFrame();
  EXPECT_EQ(drawnIn(80, 195, 240, 215), 0);
}

TEST_F(PainterGlTest, MissingFontFallsBackToImGuisOwnWithAWarning) {
  Text& label = widget<Text>("Label", {0, 0, 640, 480});
  label.text = "Still drawn";
  label.fontSize = 40.0f;
  painter("/nonexistent/font.ttf");
  drawFrame();
  EXPECT_FALSE(painter().usingTtfFont());
  EXPECT_GT(drawnIn(0, 0, 320, 40), 0);
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_NE(engine.log().lines()[0].text.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(PainterGlTest, TheFocusedButtonHasARingWhileThePointerIsFree) {
  struct GuiButton : Behaviour {
    void guiPass() override { engine().service<Gui>().button({400, 300, 160, 80}, "OK"); }
  };
  Image& face = widget<Image>("Play", {200, 200, 160, 80});  // window {100, 100, 80, 40}
  face.colour = {0.2f, 0.2f, 0.2f, 1.0f};
  Button& play = face.gameObject().addComponent<Button>();
  play.rect = face.rect;
  play.targetImage = face;
  engine.step(1.0 / 60.0);
  ASSERT_EQ(ui.focused(), &play);
  drawFrame();
  EXPECT_TRUE(isRing(96, 120));  // just outside the left edge
  EXPECT_TRUE(isRing(140, 96));  // and the top
  EXPECT_FALSE(isRing(140, 120));

  input.setPointerCaptured(true);
  drawFrame();
  EXPECT_TRUE(isClear(96, 120)) << "no ring while the player aims";

  input.setPointerCaptured(false);
  engine.createObject("Gui").addComponent<GuiButton>();  // window {200, 150, 80, 40}
  engine.step(1.0 / 60.0);
  engine.step(1.0 / 60.0);
  drawFrame();
  EXPECT_TRUE(isRing(196, 170));
  EXPECT_TRUE(isClear(96, 120)) << "the GUI holds focus while it draws buttons";
}

TEST_F(PainterGlTest, TextScaleDrawsUiTextLargerAndKeepsItInATightRect) {
  Text& label = widget<Text>("Label", {0, 0, 640, 240});  // window {0, 0, 320, 120}
  label.text = "III";
  label.fontSize = 40.0f;
  Text& tight = widget<Text>("Tight", {0, 360, 640, 44});  // window {0, 180, 320, 22}
  tight.text = "III";
  tight.fontSize = 40.0f;
  drawFrame();
  const int authored = drawnRows(0, 0, 320, 120);
  const int tightAuthored = drawnRows(0, 170, 320, 240);

  Screen screen = ui.screen();
  screen.textScale = 1.5f;
  ui.setScreen(screen);
  drawFrame();
  const int scaled = drawnRows(0, 0, 320, 120);
  EXPECT_GT(scaled * 10, authored * 13);
  EXPECT_LT(scaled * 10, authored * 17);
  EXPECT_LE(drawnRows(0, 170, 320, 240), tightAuthored + 2) << "shrunk back to fit its rect";
}

}  // namespace
}  // namespace engine
