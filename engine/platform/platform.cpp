#include "engine/platform/platform.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {

// Checkpoints the store's journal at scene loads, never in the middle of play.
class PrefsCheckpoints : public Module {
 public:
  explicit PrefsCheckpoints(Prefs& prefs) : prefs_(prefs) {}
  void sceneLoaded() override { prefs_.checkpoint(); }

 private:
  Prefs& prefs_;
};

}  // namespace

void providePlatform(Engine& engine, std::unique_ptr<Prefs> prefs, const PlatformOptions& options) {
  Prefs& store = engine.provide(std::move(prefs));
  engine.provide(std::make_unique<PrefsCheckpoints>(store));
  engine.provide(std::make_unique<Device>(engine.log(), options.headless));
  engine.provide(std::make_unique<Input>());
  provideRenderServices(engine, options.screenWidth, options.screenHeight);
  engine.provide(std::make_unique<AudioMixer>());
  engine.provide(std::make_unique<UiEvents>(engine));
  engine.provide(std::make_unique<Gui>(engine));
  engine.provide(std::make_unique<PhysicsWorld>(engine));
  engine.provide(std::make_unique<NavWorld>(engine.log()));
}

}  // namespace engine
