// A person at the window: the windowed game under Xvfb, played with real X events sent through
// XTest by xdotool. The driver only steps frames and reads state; every look, click, wheel notch
// and key press comes from the X server, through SDL and the frame loop.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/aiming.h"
#include "app/automation.h"
#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/graphics_quality.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/classic/level_pages.h"
#include "game/classic/main_menu.h"
#include "game/classic/mission_clock.h"
#include "game/mission/animal_controller.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"
#include "tests/app/windowed_game_fixture.h"

extern char** environ;

// Mesa's drivers keep allocations until exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace app {
namespace {

using nlohmann::json;

// xdotool with an argument vector; its exit status.
int xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveXdotool() { return xdotool({"version"}) == 0; }

float angleBetween(float a, float b) {  // signed b - a in degrees, -180..180
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  return d;
}

class WindowedGame : public testing::WindowedGameFixture {
 protected:
  void SetUp() override {
    WindowedGameFixture::SetUp();
    if (IsSkipped()) return;
    if (!haveXdotool()) GTEST_SKIP() << "no xdotool";
  }

  void start(const std::string& build) {
    startGame(build, "window");
    if (IsSkipped()) return;
    ASSERT_EQ(xdotool({"search", "--sync", "--name", "wildscope"}), 0);
    // The X server gives the keyboard to the window under the pointer: no window manager here.
    pointAt(640, 360);
  }

  // X events arrive a little after xdotool returns: frames until `done`, with short waits.
  bool stepUntil(const std::function<bool()>& done, int frames = 120) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  void stepUntilScene(const std::string& name) {
    ASSERT_TRUE(stepUntil([&] { return must({{"cmd", "scene"}})["name"] == name; }, 1200)) << name;
  }
  // Frames for events already sent to land and settle.
  void settle(int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      step();
    }
  }

  // --- The person's hands ---
  void pointAt(int x, int y) {
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  }
  void moveMouse(int dx, int dy) {
    xdotool({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
  }
  void click(int button = 1) { xdotool({"click", std::to_string(button)}); }
  void key(const std::string& name) { xdotool({"key", name}); }
  // Clicks the centre of the first button bound to `handler` (with `arg`, when given), where
  // the driver says it is drawn.
  void clickButton(const std::string& handler, const json& arg = nullptr) {
    const json buttons = must({{"cmd", "buttons"}})["buttons"];
    for (const json& b : buttons) {
      if (b["handlers"].empty() || b["handlers"][0] != handler) continue;
      if (!arg.is_null() && (b["args"].empty() || b["args"][0] != arg)) continue;
      const json& r = b["rect"];
      pointAt(static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
              static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2));
      settle(2);
      click();
      return;
    }
    ADD_FAILURE() << "no button bound to " << handler;
  }

  // The immediate-mode GUI's buttons are found by their picture, as a player sees them.
  const engine::GuiCommand* guiButton(const std::string& picture) {
    for (const engine::GuiCommand& c : engine().service<engine::Gui>().commands()) {
      if (c.kind == engine::GuiCommand::Kind::Button && c.style.background == picture) return &c;
    }
    return nullptr;
  }
  void clickGuiButton(const std::string& picture) {
    const engine::GuiCommand* command = guiButton(picture);
    ASSERT_NE(command, nullptr) << picture;
    const engine::Rect r = command->rect;
    pointAt(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    settle(2);
    click();
  }

  bool adShowing() { return !must({{"cmd", "ads"}})["showing"].is_null(); }
  // An ad on screen is closed with its Close button once it lets itself be closed.
  void closeAdByMouse() {
    for (int tries = 0; tries < 40 && adShowing(); ++tries) {
      EXPECT_FALSE(captured()) << "an ad frees the mouse";
      clickButton("CloseAd");
      settle(15);
    }
    EXPECT_FALSE(adShowing());
  }

  // --- What the game shows ---
  engine::Engine& engine() { return game_->engine(); }
  const engine::Input& input() { return engine().service<engine::Input>(); }
  kit::FirstPersonController& player() {
    auto all = engine().findObjectsOfType<kit::FirstPersonController>();
    EXPECT_FALSE(all.empty());
    return *all.front();
  }
  kit::WeaponHandler& gun() { return *engine().findObjectsOfType<kit::WeaponHandler>().front(); }
  std::size_t bullets() { return must({{"cmd", "objects"}, {"tag", "Bullet"}})["objects"].size(); }
  bool captured() { return input().pointerCaptured(); }

  // --- Aiming as a person does: look where the target is, move the mouse by the difference ---
  struct Look {
    float yaw, pitch;
  };
  Look eyeLook() {
    const engine::Vec3 f = player().eye->transform().forward();
    return {glm::degrees(std::atan2(f.x, f.z)),
            glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)))};
  }
  float degreesPerPixel() {
    return input().lookSettings().mouseSensitivity * player().lookSensitivity;
  }
  // Mouse motion until the eye points at the target's centre; the angle left over.
  float aimByMouse(engine::GameObject& target) {
    float left = 180.0f;
    for (int round = 0; round < 12; ++round) {
      const auto eye = weaponEye(engine());
      if (!eye) return left;
      const engine::Vec3 to = glm::normalize(centreOf(target) - *eye);
      const float wantedYaw = glm::degrees(std::atan2(to.x, to.z));
      const float wantedPitch = glm::degrees(std::asin(glm::clamp(to.y, -1.0f, 1.0f)));
      const Look now = eyeLook();
      const float dYaw = angleBetween(now.yaw, wantedYaw);
      const float dPitch = wantedPitch - now.pitch;
      left = std::hypot(dYaw, dPitch);
      if (left < degreesPerPixel()) break;
      // Screen y points down and moving up looks up.
      moveMouse(static_cast<int>(std::lround(dYaw / degreesPerPixel())),
                static_cast<int>(std::lround(-dPitch / degreesPerPixel())));
      settle(3);
    }
    return left;
  }
  json nearestLivingInSight() {
    json best;
    const json animals = must({{"cmd", "animals"}})["animals"];
    for (const json& a : animals) {
      if (a["IsDead"] == true || a["inSight"] != true) continue;
      if (best.is_null() || a["distance"].get<double>() < best["distance"].get<double>()) best = a;
    }
    return best;
  }
  // The animal the driver's answer names, by its name and where it stands.
  engine::GameObject* animalFrom(const json& answer) {
    const engine::Vec3 at(answer["position"][0], answer["position"][1], answer["position"][2]);
    const std::string path = answer["path"];
    const std::string name = path.substr(path.rfind('/') + 1);
    for (AnimalController* animal : engine().findObjectsOfType<AnimalController>()) {
      engine::GameObject& object = animal->gameObject();
      if (object.name() == name && glm::distance(object.transform().position(), at) < 1e-3f)
        return &object;
    }
    return nullptr;
  }
};

// From the main menu to a kill in the first story mission: keyboard in the menus, the mouse
// for everything in the mission.
TEST_F(WindowedGame, AHunterTurnsZoomsPausesResumesAndKillsWithMouseAndKeyboard) {
  start("hunt");
  stepUntilScene("MainMenu");
  settle(20);
  clickButton("Accept");  // the privacy notice, by mouse
  settle(10);
  // The menu by keyboard: Tab to the story mode, Enter.
  auto& ui = engine().service<engine::UiEvents>();
  engine::Button* hunt = ui.findButton("Hunt");
  ASSERT_NE(hunt, nullptr);
  for (int i = 0; i < 20 && ui.focused() != hunt; ++i) {
    key("Tab");
    ASSERT_TRUE(stepUntil([&] { return input().getKeyDown("Tab"); }, 60));
    step();
  }
  ASSERT_EQ(ui.focused(), hunt) << "Tab reaches every button; focused: "
                                << (ui.focused() ? ui.focused()->gameObject().name() : "none")
                                << ", privacy up: " << (ui.findButton("Accept") != nullptr);
  key("Return");
  stepUntilScene("LevelSelection");
  settle(10);
  clickButton("SelectLevel");
  stepUntilScene("WeaponSelection");
  settle(10);
  clickButton("LoadScene");
  ASSERT_TRUE(stepUntil(
      [&] {
        return must({{"cmd", "scene"}})["name"] != "WeaponSelection";
      },
      600));
  settle(30);
  EXPECT_FALSE(captured()) << "the objective panel needs a free cursor";
  clickButton("Play");
  ASSERT_TRUE(stepUntil([&] { return captured(); })) << "Play captures the mouse";

  // Right, then left by as much: back where it looked. No motion, no turn.
  const float start = player().yaw();
  EXPECT_NEAR(player().pitch(), 0.0f, 1e-3f) << "the mission starts with the horizon level";
  moveMouse(150, 0);
  ASSERT_TRUE(stepUntil([&] { return std::abs(angleBetween(start, player().yaw())) > 1.0f; }));
  settle(5);
  EXPECT_NEAR(std::abs(angleBetween(start, player().yaw())), 150 * degreesPerPixel(), 0.5f);
  moveMouse(-150, 0);
  settle(15);
  EXPECT_NEAR(angleBetween(start, player().yaw()), 0.0f, 0.05f);
  const float still = player().yaw();
  settle(10);
  EXPECT_EQ(player().yaw(), still);

  // The wheel: one zoom level a notch, up and back.
  const int zoom = gun().zoomLevel();
  click(4);
  EXPECT_TRUE(stepUntil([&] { return gun().zoomLevel() == zoom + 1; })) << "wheel up zooms in";
  click(5);
  EXPECT_TRUE(stepUntil([&] { return gun().zoomLevel() == zoom; })) << "wheel down zooms out";

  // P pauses with the cursor free; clicking RESUME fires nothing and takes the mouse again.
  key("p");
  ASSERT_TRUE(stepUntil([&] { return GUI_Controller::pause && !captured(); }));
  settle(5);
  const std::size_t before = bullets();
  closeAdByMouse();  // the pause menu brings an interstitial
  clickButton("Resume");
  ASSERT_TRUE(stepUntil([&] { return !GUI_Controller::pause && captured(); }))
      << "paused " << GUI_Controller::pause << ", ads " << must({{"cmd", "ads"}}).dump();
  settle(10);
  EXPECT_EQ(bullets(), before) << "a click on a button is the button's";
  EXPECT_EQ(gun().shotsFired(), 0) << "nothing fired in the menus";

  // Aim by mouse motion alone and shoot with clicks until an animal dies.
  xdotool({"keydown", "shift_L"});  // hold the breath: the aim steadies
  bool killed = false;
  for (int shot = 0; shot < 12 && !killed; ++shot) {
    json target = nearestLivingInSight();
    if (target.is_null()) {  // walk a little and look again
      xdotool({"keydown", "w"});
      settle(30);
      xdotool({"keyup", "w"});
      settle(5);
      continue;
    }
    engine::GameObject* animal = animalFrom(target);
    ASSERT_NE(animal, nullptr);
    settle(20);
    aimByMouse(*animal);
    click(1);
    for (int i = 0; i < 120 && !killed; ++i) {
      settle(1);
      auto* controller = animal->getComponent<AnimalController>();
      killed = controller && controller->IsDead;
    }
  }
  xdotool({"keyup", "shift_L"});
  EXPECT_TRUE(killed) << "a clicked shot at a mouse-aimed animal kills it";
}

// The classic flow: its immediate-mode menu by keyboard, a level page by mouse, then a level
// turned, paused and resumed with the mouse.
TEST_F(WindowedGame, AClassicHunterSteersTheMenuByKeysAndAimsByMouse) {
  start("classic");
  stepUntilScene("Menu");
  settle(20);
  closeAdByMouse();
  auto* menu = engine().findObjectOfType<MenuScript>();
  ASSERT_NE(menu, nullptr);
  auto playFocused = [&] {
    const engine::GuiCommand* play = guiButton(menu->playstyle.background);
    return play && play->focused;
  };
  for (int i = 0; i < 12 && !playFocused(); ++i) {
    key("Tab");
    ASSERT_TRUE(stepUntil([&] { return input().getKeyDown("Tab"); }, 60));
    step();
  }
  ASSERT_TRUE(playFocused()) << "Tab reaches the menu's Play";
  key("Return");
  stepUntilScene("LevelSelection");
  settle(20);
  auto* pages = engine().findObjectOfType<levelselect>();
  ASSERT_NE(pages, nullptr);
  clickGuiButton(pages->level.at(0));
  ASSERT_TRUE(stepUntil([&] { return must({{"cmd", "scene"}})["name"] == "Level 1"; }, 1200));
  settle(30);
  closeAdByMouse();
  EXPECT_FALSE(captured());
  clickButton("Play");
  ASSERT_TRUE(stepUntil([&] { return captured(); })) << "Play captures the mouse";

  const float start = player().yaw();
  moveMouse(-100, 0);
  ASSERT_TRUE(stepUntil([&] { return std::abs(angleBetween(start, player().yaw())) > 1.0f; }));
  moveMouse(100, 0);
  settle(15);
  EXPECT_NEAR(angleBetween(start, player().yaw()), 0.0f, 0.05f);

  key("Escape");  // the back key pauses a level
  ASSERT_TRUE(stepUntil([&] { return GUI_Controller::pause && !captured(); }));
  settle(5);
  closeAdByMouse();
  const int shots = gun().shotsFired();
  clickButton("Resume");
  ASSERT_TRUE(stepUntil([&] { return !GUI_Controller::pause && captured(); }));
  settle(10);
  EXPECT_EQ(gun().shotsFired(), shots) << "the click on RESUME is the button's";
  click(1);
  EXPECT_TRUE(stepUntil([&] { return gun().shotsFired() == shots + 1; }))
      << "a captured click fires";
}

// The graphics settings by mouse: a click on a window size resizes the real window at once and
// is stored for the next start; a click on a quality reaches the renderer's figures.
TEST_F(WindowedGame, APlayerResizesTheWindowAndPicksAQualityInSettings) {
  start("hunt");
  stepUntilScene("MainMenu");
  settle(20);
  clickButton("Accept");
  settle(10);
  clickButton("OpenSettings");
  settle(20);
  clickButton("SetQuality", 2);
  ASSERT_TRUE(stepUntil([&] {
    return engine().service<engine::GraphicsQuality>().level() == engine::QualityLevel::High;
  }));
  // Last: the bigger window reaches past the virtual screen, where the pointer cannot go.
  clickButton("SetResolution", 1);
  ASSERT_TRUE(stepUntil([&] { return engine().service<engine::Screen>().width == 1600; }))
      << "the window follows the click";
  EXPECT_EQ(engine().service<engine::Screen>().height, 900);
  EXPECT_EQ(engine().service<engine::Prefs>().getInt("ScreenWidth"), 1600);
  EXPECT_EQ(engine().service<engine::Prefs>().getInt("GraphicsQuality"), 2);
}

}  // namespace
}  // namespace app
