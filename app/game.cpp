#include "app/game.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/autoplay.h"
#include "app/classic_autoplay.h"
#include "app/quit_signals.h"
#include "content/builds.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sdl_audio.h"
#include "engine/device/device.h"
#include "engine/platform/platform.h"
#include "engine/render/gl/frontend.h"
#include "game/menus/graphics_settings.h"
#include "game/menus/settings.h"
#include "kits/ads/ads.h"

namespace app {
namespace {

// Sound on the default audio device; without one the platform's silent mixer stays.
void installSpeakers(engine::Engine& engine) {
  if (auto device = engine::SdlAudioBackend::open(engine.log())) {
    engine.provide(std::make_unique<engine::AudioMixer>(std::move(device)));
  }
}

// The bots play the hunt and the classic builds. Under the driver, standard output carries only
// its answers.
void installAutoplay(engine::Engine& engine, const Options& options) {
  std::ostream& out = options.automation ? std::cerr : std::cout;
  if (options.build == "classic") {
    engine.provide(std::make_unique<ClassicAutoPlayer>(engine, out));
  } else if (options.build == "ride") {
    std::cerr << "wildscope: --autoplay plays the hunt and classic builds; the ride build runs "
                 "without it\n";
  } else {
    const bool quitWhenDone = options.headless && !options.automation;
    engine.provide(std::make_unique<AutoPlayer>(engine, out, quitWhenDone));
  }
}

std::filesystem::path storePath(const Options& options) {
  if (!options.prefsPath.empty()) return options.prefsPath;
  return engine::Prefs::defaultPath(storeFileName(options.build));
}

std::uint64_t seedFor(const Options& options) {
  if (options.seed) return *options.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Game::Game(const Options& options, const std::filesystem::path& contentDir, bool headless) {
  engine::Log& log = engine_.log();
  engine_.random().reseed(seedFor(options));
  // The store comes first: the window opens at the stored size, and before the platform
  // services so the screen starts at the window's real size.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open(storePath(options), log);
  const engine::DisplayChoice display = displayFor(options, game::menus::storedDisplay(*prefs));
  if (!headless) {
    frontend_ = engine::Frontend::open(engine_, {.width = display.width,
                                                 .height = display.height,
                                                 .fullscreen = display.fullscreen,
                                                 .vsync = display.vsync});
    if (!frontend_) {
      log.warning("running headless");
      headless = true;
    }
  }
  engine::PlatformOptions platform{.headless = headless};
  if (frontend_) {
    platform.screenWidth = frontend_->window().width();
    platform.screenHeight = frontend_->window().height();
  }
  engine::providePlatform(engine_, std::move(prefs), platform);
  engine_.service<engine::DisplayMode>().started(display);
  game::menus::applyStoredSettings(engine_);  // the input backend and painter read them
  if (frontend_) installSpeakers(engine_);
  kit::installAds(engine_, contentDir / "data" / "ads.json");
  content::installBuild(engine_, options.build, contentDir);
  if (options.autoplay) installAutoplay(engine_, options);
  engine_.loadSceneNow(0);
}

Game::~Game() = default;

bool Game::quitRequested() const {
  return quitSignalled() || engine_.service<engine::Device>().quitRequested();
}

double Game::frameSeconds() const {
  const int fps = engine_.service<engine::Device>().targetFrameRate();
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

void Game::stepFrame(double dt) {
  if (!frontend_) {
    engine_.step(dt);
    return;
  }
  frontend_->pumpEvents();
  if (frontend_->minimised()) return;
  engine_.step(dt);
  frontend_->present();
}

bool Game::screenshot(const std::string& path, std::string& error) {
  if (!frontend_) {
    error = "no renderer in a headless run";
    return false;
  }
  return frontend_->screenshot(path, error);
}

// Real time, capped so a stall (a breakpoint, a dragged window) does not jump the game; with a
// frame limit every frame is the fixed duration, so a run is repeatable.
void Game::runWindowed(std::optional<std::int64_t> frames) {
  using Clock = std::chrono::steady_clock;
  constexpr double kLongestFrame = 0.1;
  auto last = Clock::now();
  for (std::int64_t frame = 0; !quitRequested() && (!frames || frame < *frames);) {
    frontend_->pumpEvents();
    if (frontend_->minimised()) {
      frontend_->idle();
      last = Clock::now();
      continue;
    }
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - last).count();
    last = now;
    engine_.step(frames ? frameSeconds() : std::min(real, kLongestFrame));
    frontend_->present();
    ++frame;
    if (!frames) {
      // Keeps to the target frame rate rather than spinning a core.
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(frameSeconds())));
    }
  }
}

void Game::runFrames(std::optional<std::int64_t> frames) {
  if (frontend_) {
    runWindowed(frames);
    return;
  }
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (std::int64_t frame = 0; !quitRequested() && (!frames || frame < *frames); ++frame) {
    const double dt = frameSeconds();
    engine_.step(dt);
    if (!frames) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(next);
    }
  }
}

std::string_view storeFileName(std::string_view build) {
  if (build == "hunt") return "prefs.sqlite";  // the name the hunt's players already have
  if (build == "classic") return "classic.sqlite";
  if (build == "ride") return "ride.sqlite";
  throw std::runtime_error("unknown build: " + std::string(build));
}

std::vector<std::filesystem::path> contentCandidates(const Options& options, const char* argv0) {
  if (!options.contentDir.empty()) return {options.contentDir};
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0, error);
  const std::filesystem::path bin = exe.parent_path();
  return {bin / "content", (bin / ".." / "share" / "wildscope").lexically_normal()};
}

std::filesystem::path findContentDir(const Options& options, const char* argv0) {
  const auto candidates = contentCandidates(options, argv0);
  std::string looked;
  for (const auto& dir : candidates) {
    std::error_code error;
    // The data folder is what start-up reads first; a folder without it is not content.
    if (std::filesystem::is_directory(dir / "data", error)) return dir;
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  throw std::runtime_error("no content folder found (looked in " + looked + ")");
}

bool displayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace app
