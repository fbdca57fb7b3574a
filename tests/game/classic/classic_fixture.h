// A mission scene for the classic controller's tests: the controller beside its DragonCounter
// and an audio source, a Coins keeper, a ticking object, a HUD of three texts, and result
// overlay templates of four texts each. Quiet log, in-memory store, silent mixer, statics reset.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/classic/fire_counter.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/classic/mission_texts.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {

inline engine::Ref<engine::Text> addText(engine::GameObject& parent, const char* name,
                                         std::string initial = {}) {
  auto& text = parent.engine().createObject(name, &parent).addComponent<engine::Text>();
  text.text = std::move(initial);
  return text;
}

// The outcome component of a result overlay; Time starts as "-" to show who overwrites it.
inline void buildResultOverlay(engine::GameObject& root) {
  root.addComponent<engine::Canvas>();
  auto& texts = root.addComponent<MissionResultTexts>();
  texts.Headshsot = addText(root, "Headshsot");
  texts.Bodyshsot = addText(root, "Bodyshsot");
  texts.Time = addText(root, "Time", "-");
  texts.Reward = addText(root, "Reward");
}

template <class Base>
class ClassicFixture : public Base {
 protected:
  ClassicFixture() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    speakers = backend.get();
    engine.provide(std::make_unique<engine::AudioMixer>(std::move(backend)));
    engine.templates().add(std::string(kLevelClearMenu), buildResultOverlay);
    engine.templates().add(std::string(kLevelFailMenu), buildResultOverlay);
    engine.templates().add("Menus/Loading", [](engine::GameObject&) {});
  }
  ~ClassicFixture() override { engine::resetClassWideState(); }

  // The mission scene; sound effects on unless told otherwise.
  void buildMission(int fx = 1) {
    prefs->setInt(game::keys::kFx, fx);
    engine::GameObject& hudObject = engine.createObject("HUD");
    hudObject.addComponent<engine::Canvas>();
    auto& hudTexts = hudObject.addComponent<MissionHudTexts>();
    hudTexts.TimeCounter = addText(hudObject, "TimeCounter", "untouched");
    hudTexts.PlayerHealth = addText(hudObject, "PlayerHealth", "untouched");
    hudTexts.TotalAnimals = addText(hudObject, "TotalAnimals", "untouched");
    hud = &hudTexts;

    ticking = &engine.createObject("Ticking");
    ticking->setActive(false);
    engine::GameObject& mission = engine.createObject("MissionController");
    mission.addComponent<engine::AudioSource>();
    controller = &mission.addComponent<GUI_Controller>();
    controller->timeraudio = ticking;
    controller->failedsound = engine::makeTone("failed", 220.0f, 1.0);
    controller->completesound = engine::makeTone("complete", 660.0f, 1.0);
    mission.addComponent<DragonCounter>();
    mission.addComponent<Coins>();
    engine.step(kFrame);  // the first frame: start hooks run
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0))); }
  // Steps whole frames until game time has reached `seconds`.
  void stepUntilGameTime(double seconds) {
    while (engine.time().time + 1e-9 < seconds) engine.step(kFrame);
  }

  void play() { controller->call("overmethod"); }
  // What the pause menu does when it opens and when it resumes.
  void pauseMenu() {
    engine.setTimeScale(0.0);
    GUI_Controller::pause = true;
    GUI_Controller::resume = false;
    GUI_Controller::gameover = true;
  }
  void resumeFromPause() {
    engine.setTimeScale(1.0);
    GUI_Controller::pause = false;
    GUI_Controller::resume = true;
    GUI_Controller::gameover = false;
  }

  std::vector<MissionResultTexts*> overlays(std::string_view path) const {
    const std::string root = std::string(path.substr(path.rfind('/') + 1)) + "(Clone)";
    std::vector<MissionResultTexts*> found;
    for (const auto& object : engine.roots()) {
      if (object->alive() && object->name() == root) {
        found.push_back(object->getComponent<MissionResultTexts>());
      }
    }
    return found;
  }
  std::vector<MissionResultTexts*> failOverlays() const { return overlays(kLevelFailMenu); }
  std::vector<MissionResultTexts*> clearOverlays() const { return overlays(kLevelClearMenu); }

  std::string hudTime() const { return hud->TimeCounter->text; }

  static constexpr double kFrame = 1.0 / 60.0;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::SilentAudioBackend* speakers = nullptr;
  MissionHudTexts* hud = nullptr;
  engine::GameObject* ticking = nullptr;
  GUI_Controller* controller = nullptr;
};

using ClassicTest = ClassicFixture<::testing::Test>;
template <class Case>
using ClassicCaseTest = ClassicFixture<::testing::TestWithParam<Case>>;

}  // namespace game::classic::testing
