#include "engine/platform/platform.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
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

// The ears are the eyes: after the behaviours have moved, the listener takes the pose of the
// camera drawn last on the screen (the highest depth), the view the player sees. With no such
// camera the listener stays where it was.
class CameraListener : public Module {
 public:
  explicit CameraListener(Engine& engine) : engine_(engine) {}
  void afterUpdate() override {
    AudioMixer* mixer = engine_.findService<AudioMixer>();
    if (!mixer) return;
    const Camera* view = nullptr;
    for (const Camera* camera : engine_.findObjectsOfType<Camera>()) {
      if (!camera->isActiveAndEnabled() || camera->targetImage) continue;
      if (!view || camera->depth >= view->depth) view = camera;
    }
    if (!view) return;
    const Transform& eye = view->gameObject().transform();
    mixer->setListener({eye.position(), eye.forward(), eye.right()});
  }

 private:
  Engine& engine_;
};

}  // namespace

void providePlatform(Engine& engine, std::unique_ptr<Prefs> prefs, const PlatformOptions& options) {
  Prefs& store = engine.provide(std::move(prefs));
  engine.provide(std::make_unique<PrefsCheckpoints>(store));
  engine.provide(std::make_unique<Device>(engine.log(), options.headless));
  engine.provide(std::make_unique<Input>());
  provideRenderServices(engine, options.screenWidth, options.screenHeight);
  engine.provide(std::make_unique<AudioMixer>());
  engine.provide(std::make_unique<CameraListener>(engine));
  engine.provide(std::make_unique<UiEvents>(engine));
  engine.provide(std::make_unique<Gui>(engine));
  engine.provide(std::make_unique<PhysicsWorld>(engine));
  engine.provide(std::make_unique<NavWorld>(engine.log()));
}

}  // namespace engine
