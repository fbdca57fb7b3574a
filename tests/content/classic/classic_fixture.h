// The classic build as the executable runs it (app::Game, headless, on a fresh store file) with
// its automation driver, and every class-wide record reset before and after.
//
//   openScene("Menu");                         // loaded, its first frame run
//   tapReference(menu.playRect());             // a touch at a 1024 x 768 reference rectangle
//   tapWidget(button);                         // a touch at a retained widget's rectangle
//   stepUntilScene("LevelSelection", 2.0);
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/automation.h"
#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/classic/fire_counter.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/loading_image.h"
#include "game/menus/ui_manager.h"
#include "game/mission/hit_reactions.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"

namespace content::classic::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class ClassicGameTest : public ::testing::Test {
 protected:
  ClassicGameTest()
      : dir_(freshDir()), game_(options(), WILDSCOPE_SOURCE_CONTENT_DIR, true), driver_(game_) {
    engine::resetClassWideState();
    engine().log().setEcho(false);
  }
  ~ClassicGameTest() override {
    engine::resetClassWideState();
    std::filesystem::remove_all(dir_);
  }

  engine::Engine& engine() { return game_.engine(); }
  engine::Prefs& prefs() { return engine().service<engine::Prefs>(); }

  nlohmann::json send(const std::string& line) {
    return nlohmann::json::parse(driver_.handle(line));
  }
  void stepFrames(int frames) { send(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  bool stepUntilScene(const std::string& scene, double seconds) {
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
      if (send(R"({"cmd":"step"})")["scene"] == scene) {
        stepFrames(1);
        return true;
      }
    }
    return false;
  }
  void openScene(const std::string& scene) {
    engine().loadSceneNow(engine().sceneIndex(scene));
    stepFrames(1);
  }

  // A touch at screen pixel (x, y), pressed and released over the next two frames.
  void tapPixel(engine::Vec2 at) {
    ASSERT_EQ(send(R"({"cmd":"tap","x":)" + std::to_string(at.x) + R"(,"y":)" +
                   std::to_string(at.y) + "}")["ok"],
              true);
    stepFrames(2);
  }
  // The centre of a rectangle of the 1024 x 768 reference screen the immediate-mode GUI uses.
  void tapReference(const engine::Rect& rect) {
    const auto& screen = engine().service<engine::Screen>();
    const engine::Vec2 centre = rect.centre();
    tapPixel({centre.x * static_cast<float>(screen.width) / 1024.0f,
              centre.y * static_cast<float>(screen.height) / 768.0f});
  }
  void tapWidget(const engine::Widget& widget) { tapPixel(widget.screenRect().centre()); }
  // The centre of a 3D object, as the main camera sees it.
  void tapObject(const engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 at = camera->worldToViewportPoint(object.transform().position());
    tapPixel({at.x * static_cast<float>(camera->pixelWidth()),
              (1.0f - at.y) * static_cast<float>(camera->pixelHeight())});
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* found = engine().objectAtPath(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    return object(path).requireComponent<T>();
  }

  std::string errors() {
    std::string out;
    for (const engine::LogLine& line : engine().log().lines()) {
      if (line.kind == engine::LogKind::Error) out += line.text + "\n";
    }
    return out;
  }

 private:
  static std::filesystem::path freshDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("wildscope-classic-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  app::Options options() const {
    app::Options o;
    o.build = "classic";
    o.headless = true;
    o.automation = true;
    o.seed = 1;
    o.prefsPath = (dir_ / "prefs.sqlite").string();
    return o;
  }

  std::filesystem::path dir_;
  app::Game game_;
  app::AutomationDriver driver_;
};

}  // namespace content::classic::testing
