// A small mission scene, loaded on demand: flat 100 x 100 m ground baked into the navigation
// surface, the player at the origin, two patrol routes and one flight path, the mission
// controller with its DragonCounter, a HUD, and the loaders a test asks for. The catalogue
// knows STAG, RABBIT, LION, TIGER (ground) and EAGLE (flying); DUCK is not in it. Templates are
// tiny: an agent, a patrol walker, an outline, the animal component and a clip player (a state
// animator for the lion). The result overlays only count how often they were opened.
//
//   SniperMode::Constants::SelectedAnimals->push_back({Animals::STAG, 2});
//   usual.ActiveAtOnce = 2;
//   startMission();             // the scene loads; the first frame spawns the first animal
//   stepSeconds(1.0);
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/classic/mission_texts.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/outline/outline.h"
#include "kits/spline/spline_follower.h"
#include "kits/typewriter/typewriter.h"

namespace game::mission::testing {

// These strings serve twice, as the paths in the catalogue and as the keys the templates are
// registered under, so a path changed in only one of the two places would no longer lead to a
// template.
inline constexpr const char* kStag = "Animals/Stag";
inline constexpr const char* kRabbit = "Animals/Rabbit";
inline constexpr const char* kLion = "Animals/Lion";
inline constexpr const char* kTiger = "Animals/Tiger";
inline constexpr const char* kEagle = "Animals/Eagle";
// The result overlays' templates count under these same strings, so a test passes them to
// opened().
inline constexpr const char* kClearMenu = "Menus/LevelClearMenu";
inline constexpr const char* kFailMenu = "Menus/LevelFailMenu";

// The fixed duration of a frame; stepSeconds() converts times to frames with it.
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr double kDeathClip = 2.0;    // every species' Death, unless a test changes it
inline constexpr double kLionAttack = 1.5;   // state length
inline constexpr double kTigerAttack = 1.2;  // clip length at speed 1

// What a mission scene's loader is set up with.
struct LoaderSetup {
  bool random = false;
  // Copied into the loader's WavesController.ActiveAtOnce when the scene is built.
  int activeAtOnce = 0;
  int delay = 1;
  // False leaves the loader's GroundPaths as constructed; flightPaths does the same for FlyPaths.
  bool routes = true;
  bool flightPaths = true;
  std::shared_ptr<const LevelManager> catalogue;  // null: the fixture's catalogue
};

// The constructor only prepares services, templates and a one-scene build; the scene itself is
// made by buildScene() when startMission() loads it. A test therefore changes `usual`, `random`,
// the with... switches or the catalogue first and starts the mission afterwards. The scene
// pointers stay null until then.
class MissionSceneTest : public ::testing::Test {
 protected:
  MissionSceneTest() {
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine::provideRenderServices(engine, 1280, 720);
    nav = &engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    // Records such as SelectedAnimals and the DragonCounter tallies are class-wide and outlive a
    // test. They are cleared here, before the test body fills them, and again in the destructor,
    // so no test inherits another's targets or counts.
    engine::resetClassWideState();
    catalogue = std::make_shared<LevelManager>();
    // The object stays modifiable through `catalogue`, and loaders without a catalogue of their
    // own share it rather than get a copy.
    catalogue->Animalslist = {{Animals::STAG, kStag},
                              {Animals::RABBIT, kRabbit},
                              {Animals::LION, kLion},
                              {Animals::TIGER, kTiger},
                              {Animals::EAGLE, kEagle}};
    registerTemplates();
    // The only scene has index 0, which is what startMission() loads. The lambda runs at load
    // time, so it sees the settings as the test left them.
    engine.setBuild("test", {{"Mission", [this](engine::Engine&) { buildScene(); }}});
  }
  ~MissionSceneTest() override { engine::resetClassWideState(); }

  // Loads the scene; nothing runs until the first frame is stepped.
  void startMission() { engine.loadSceneNow(0); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // Rounds instead of truncating, because a quotient such as 1.9 / (1/60) may land just below 114
  // and would then lose a frame.
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  // --- What the scene holds ---
  std::vector<AnimalController*> animals() const {
    // Searches the engine on each call, so the result reflects animals spawned or removed since
    // the last one.
    return engine.findObjectsOfType<AnimalController>();
  }
  int countOf(Animals species) const {
    int n = 0;
    for (AnimalController* animal : animals()) n += animal->AnimalType == species ? 1 : 0;
    return n;
  }
  // Returns null when no animal of the species is present; with several, the engine's listing
  // order decides.
  AnimalController* firstOf(Animals species) const {
    for (AnimalController* animal : animals()) {
      if (animal->AnimalType == species) return animal;
    }
    return nullptr;
  }
  int opened(const std::string& path) const {
    // Uses find() because the method is const and operator[] would insert an entry. A path that
    // was not opened, or whose template does not count, gives 0; here only the two result overlays
    // count.
    auto found = opened_.find(path);
    return found == opened_.end() ? 0 : found->second;
  }
  int score() const { return prefs->getInt(game::keys::kScore); }
  bool loggedError(std::string_view text) {
    return engine.log().contains(text, engine::LogKind::Error);
  }

  // An animal put down by hand (not by a loader) at `at`, on the surface.
  AnimalController& placeAnimal(const char* path, engine::Vec3 at) {
    engine::GameObject& object = engine.instantiate(path);
    // Ground animals carry a nav agent and are moved by warp(), which places the agent itself. The
    // eagle has no agent, so its transform is set directly.
    if (auto* agent = object.getComponent<engine::NavAgent>()) {
      agent->warp(at);
    } else {
      object.transform().setPosition(at);
    }
    return object.requireComponent<AnimalController>();
  }

  // Declared first and so destroyed last among the members. The raw pointers below refer to
  // services and scene objects held by this engine, not by the fixture.
  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::NavWorld* nav = nullptr;
  std::shared_ptr<LevelManager> catalogue;
  // Read once, while the scene is built; changing it after startMission() does not reach the
  // loader.
  LoaderSetup usual;  // the scene's usual loader
  bool withUsualLoader = true;
  LoaderSetup random = randomLoaderSetup();
  bool withRandomLoader = false;
  double deathClip = kDeathClip;  // read when an animal is built

  // Scene objects, set when the scene is built.
  engine::GameObject* player = nullptr;
  engine::GameObject* routes[2] = {nullptr, nullptr};
  kit::SplinePath* flightPath = nullptr;
  engine::Text* totalKilled = nullptr;
  engine::Text* distanceText = nullptr;
  engine::Text* speciesText = nullptr;

  // Each route is an L of two 4 m legs, and the second is the first mirrored through the origin.
  // On a loop the way back from the last point to the first is about 5.7 m.
  static constexpr engine::Vec3 kRoutePoints[2][3] = {
      {{-10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 14.0f}, {-6.0f, 0.0f, 14.0f}},
      {{10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -14.0f}, {6.0f, 0.0f, -14.0f}}};

 private:
  // Differs from the usual setup only in the random flag; the delay, routes and flight path keep
  // their defaults.
  static LoaderSetup randomLoaderSetup() {
    LoaderSetup setup;
    setup.random = true;
    return setup;
  }

  // The order matters: addLoader() copies the route and flight path pointers, so those objects
  // have to exist before the loaders are added.
  void buildScene() {
    engine::HeightField ground;
    // 101 samples along a side enclose 100 cells, and the origin at -50 centres the square on the
    // player.
    ground.columns = ground.rows = 101;
    ground.origin = engine::Vec3(-50.0f, 0.0f, -50.0f);
    ground.heights.assign(101 * 101, 0.0f);
    // A failed ASSERT returns from buildScene() only, leaving the player, routes and HUD pointers
    // null while the test body carries on.
    ASSERT_TRUE(nav->bake(ground.toMesh()));

    player = &engine.createObject("Player");
    player->setTag("Player");
    for (int r = 0; r < 2; ++r) {
      routes[r] = &engine.createObject("Route" + std::to_string(r));
      // The points become children in array order, so a child's index is its place on the route.
      for (const engine::Vec3& point : kRoutePoints[r]) {
        engine.createObject("Point", routes[r]).transform().setPosition(point);
      }
    }
    flightPath = &engine.createObject("FlightPath").addComponent<kit::SplinePath>();
    flightPath->points = {{-20.0f, 15.0f, 20.0f}, {0.0f, 16.0f, 22.0f}, {20.0f, 15.0f, 20.0f}};

    engine::GameObject& mission = engine.createObject("Mission");
    mission.addComponent<GUI_Controller>();
    mission.addComponent<DragonCounter>();
    buildHud();
    if (withUsualLoader) addLoader("UsualLoader", usual);
    if (withRandomLoader) addLoader("RandomLoader", random);
  }

  // Fills the references in UiReference and keeps pointers to the three texts that tests read.
  void buildHud() {
    engine::GameObject& hud = engine.createObject("Hud");
    auto& ui = hud.addComponent<UiReference>();
    auto text = [&](const char* name) {
      return &engine.createObject(name, &hud).addComponent<engine::Text>();
    };
    totalKilled = text("TotalKilled");
    ui.TotalKilled = totalKilled;
    ui.MissionTitle = text("MissionTitle");
    ui.TimeCounter = text("TimeCounter");
    ui.PlayerHealth = text("PlayerHealth");
    ui.TotalAnimals = text("TotalAnimals");
    ui.TypeWritter = &hud.addComponent<kit::Typewriter>();
    ui.CrossHairImage = &engine.createObject("CrossHair", &hud);
    ui.ZoomImage = &engine.createObject("Zoom", &hud);
    engine::GameObject& species = engine.createObject("InfoJpeg", &hud);
    ui.InfoJpeg = &species.addComponent<engine::StateAnimator>();
    ui.InfoJpeg->addState(UiReference::kReportState, 1.0, engine::WrapMode::Once);
    // The species label is a child of the animated InfoJpeg object, while the distance text below
    // sits on the animated object itself.
    speciesText = &engine.createObject("Label", &species).addComponent<engine::Text>();
    engine::GameObject& distance = engine.createObject("InfoText", &hud);
    ui.InfoText = &distance.addComponent<engine::StateAnimator>();
    ui.InfoText->addState(UiReference::kReportState, 1.0, engine::WrapMode::Once);
    distanceText = &distance.addComponent<engine::Text>();
  }

  void addLoader(const char* name, const LoaderSetup& setup) {
    auto& loader = engine.createObject(name).addComponent<LevelLoader>();
    // The fields are set after the component is added, which works because nothing runs before the
    // first frame is stepped.
    loader.IsRandomAI = setup.random;
    loader.Delay = setup.delay;
    loader.LevelMng = setup.catalogue ? setup.catalogue : catalogue;
    loader.WavesController.ActiveAtOnce = setup.activeAtOnce;
    // Both loaders, when present, are given the same route objects.
    if (setup.routes) loader.WavesController.GroundPaths = {routes[0], routes[1]};
    if (setup.flightPaths) loader.WavesController.FlyPaths = {flightPath};
  }

  void registerTemplates() {
    groundTemplate(kStag, Animals::STAG, false);
    groundTemplate(kRabbit, Animals::RABBIT, false);
    groundTemplate(kLion, Animals::LION, true);
    groundTemplate(kTiger, Animals::TIGER, true);
    // The lambda runs for each instantiation, so addClips() picks up the deathClip value of that
    // moment.
    engine.templates().add(kEagle, [this](engine::GameObject& root) {
      root.transform().setPosition(engine::Vec3(0.0f, 20.0f, 40.0f));
      root.addComponent<kit::SplineFollower>().speed = 10.0f;
      addClips(root);
      root.addComponent<kit::OutlineHighlighter>();
      auto& animal = animalOn(root, Animals::EAGLE);
      animal.IsFlying = true;
    });
    for (const char* menu : {kClearMenu, kFailMenu}) {
      // `menu` is captured by value because the loop variable is gone by the time a template is
      // instantiated; `this` gives access to the counter.
      engine.templates().add(menu, [this, menu](engine::GameObject& root) {
        ++opened_[menu];
        auto& overlay = root.addComponent<MissionResultTexts>();
        auto text = [&](const char* name) {
          return &engine.createObject(name, &root).addComponent<engine::Text>();
        };
        overlay.Headshsot = text("Headshsot");
        overlay.Bodyshsot = text("Bodyshsot");
        overlay.Time = text("Time");
        overlay.Reward = text("Reward");
      });
    }
  }

  // `predator` decides only IsAttackable. Which animation component is added depends on the
  // species.
  void groundTemplate(const char* path, Animals species, bool predator) {
    engine.templates().add(path, [this, species, predator](engine::GameObject& root) {
      // 45 m from the player and 5 m inside the edge of the baked ground, so a new agent starts on
      // the surface.
      root.transform().setPosition(engine::Vec3(0.0f, 0.0f, 45.0f));
      root.addComponent<engine::NavAgent>().speed = 1.5f;  // a walk
      root.addComponent<Petrol>().Loop = true;             // replacements never escape on their own
      if (species == Animals::LION) {
        // The state names equal the clip names in addClips(), which lets animalOn() assign the
        // same names for both kinds of animation.
        auto& states = root.addComponent<engine::StateAnimator>();
        states.addState("Walk", 1.0, engine::WrapMode::Loop);
        states.addState("Run", 0.8, engine::WrapMode::Loop);
        states.addState("Idle1", 1.0, engine::WrapMode::Loop);
        states.addState("Attack", kLionAttack, engine::WrapMode::Once);
        states.addState("Death", deathClip, engine::WrapMode::Once);
      } else {
        addClips(root);
      }
      root.addComponent<kit::OutlineHighlighter>();
      auto& animal = animalOn(root, species);
      animal.IsGrounded = true;
      animal.IsAttackable = predator;
    });
  }

  void addClips(engine::GameObject& root) const {
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip("Walk", 1.0, engine::WrapMode::Loop);
    clips.addClip("Run", 0.8, engine::WrapMode::Loop);
    clips.addClip("Idle1", 1.0, engine::WrapMode::Loop);
    // The tiger's attack length applies to every species with a clip player, the stag, rabbit and
    // eagle included.
    clips.addClip("Attack", kTigerAttack, engine::WrapMode::Once);
    clips.addClip("Death", deathClip, engine::WrapMode::Once);
  }

  // The names assigned here must match the states or clips the template has added.
  static AnimalController& animalOn(engine::GameObject& root, Animals species) {
    auto& animal = root.addComponent<AnimalController>();
    animal.AnimalType = species;
    animal.Idle1 = "Idle1";
    animal.Walk = "Walk";
    animal.Run = "Run";
    animal.Death = "Death";
    animal.Attack = "Attack";
    return animal;
  }

  // Raised by the overlay templates and read through opened().
  std::map<std::string, int> opened_;
};

}  // namespace game::mission::testing
