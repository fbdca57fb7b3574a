// The hunt's animal templates take their clips from the model files, and a model whose death
// clip outlasts the body is refused at start-up.
#include "content/templates/animal_templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/data_files/hunt_data.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/model/model_library.h"
#include "tests/content/models_fixture.h"

namespace content {
namespace {

// Every species made here has the same body and only a lion is marked as a predator, so the stag
// and the lion of these tests differ in type, path and that one flag.
Species speciesOf(Animals type, std::string path) {
  Species s;
  s.type = type;
  s.templatePath = std::move(path);
  s.predator = type == Animals::LION;
  s.body = {0.6f, 1.3f, 1.8f};
  return s;
}

// Turns the exception of checkAnimalModels into text, so a table can compare exact messages; an
// empty result means the models were accepted. Only a stag is checked, which is why a library
// holding nothing but "stag" is enough for the cases below.
std::string refusal(const engine::ModelLibrary& models) {
  try {
    checkAnimalModels(models, {speciesOf(Animals::STAG, "Animals/Stag")});
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(AnimalTemplatesTest, ADeathClipThatOutlastsTheBodyIsRefusedNamingTheFile) {
  engine::Engine engine;
  testing::provideModels(engine);
  const auto stag = engine.service<engine::ModelLibrary>().get("stag");
  EXPECT_EQ(refusal(engine.service<engine::ModelLibrary>()), "") << "the shipped stag";
  struct Case {
    double death;  // < 0: no death clip
    std::string message;
  };
  // The 4.0 row is the boundary: a clip exactly as long as the body's 4 s is refused too, so the
  // death clip has to be strictly shorter.
  for (const Case& c :
       {Case{4.5,
             "stag.glb: \"Death\" clip lasts 4.5 s: it must end before the body is removed 4 s "
             "after death"},
        Case{4.0,
             "stag.glb: \"Death\" clip lasts 4 s: it must end before the body is removed 4 s "
             "after death"},
        Case{-1.0, "stag.glb: has no \"Death\" clip"}}) {
    // Each case edits its own copy of the model, so the next one starts again from the shipped
    // clips.
    auto changed = std::make_shared<engine::ModelAsset>(*stag);
    if (c.death < 0.0) {
      std::erase_if(changed->clips, [](const engine::ModelClip& k) { return k.name == "Death"; });
    } else {
      for (engine::ModelClip& k : changed->clips)
        if (k.name == "Death") k.length = c.death;
    }
    // A new library per case holds only the changed stag, leaving the engine's own library as it
    // was.
    engine::ModelLibrary models;
    models.add("stag", changed);
    EXPECT_EQ(refusal(models), c.message) << c.death;
  }
}

TEST(AnimalTemplatesTest, ClipsAndTheirLengthsComeFromTheModelFile) {
  engine::Engine engine;
  testing::provideModels(engine);
  engine::Templates& templates = engine.templates();
  addAnimalTemplates(templates, {speciesOf(Animals::STAG, "Animals/Stag"),
                                 speciesOf(Animals::LION, "Animals/Lion")});
  const auto& models = engine.service<engine::ModelLibrary>();
  const auto& clips = templates.prototype("Animals/Stag").requireComponent<engine::ClipPlayer>();
  // Expected lengths are read from the model and not written out here, so a new export of the stag
  // with other timings still passes.
  for (const engine::ModelClip& clip : models.get("stag")->clips) {
    EXPECT_DOUBLE_EQ(clips.clipLength(clip.name), clip.length) << clip.name;
  }
  const auto& states =
      templates.prototype("Animals/Lion").requireComponent<engine::StateAnimator>();
  for (const char* state : {"Idle1", "Walk", "Run", "Death", "Attack"}) {
    EXPECT_TRUE(states.hasState(state)) << state;
  }
}

}  // namespace
}  // namespace content
