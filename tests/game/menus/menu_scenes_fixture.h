// The current game's menu scenes, small: "MainMenu", "LevelSelection" (three missions),
// "WeaponSelection" (three sniper and three assault rifle cards), "Free Hunting" and the two
// mission scenes the catalogue names. Each menu scene holds an overlay manager with a button
// sound; the overlays "Menus/Loading" and "Menus/Settings" are empty templates.
//
//   openScene(kMainMenu);
//   ASSERT_TRUE(click("Hunt"));        // a real click on the button bound to Hunt
//   stepFrames(1);                     // the scene switches at the end of the frame
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menus.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"

namespace menus::testing {

// Scene names double as keys: setBuild registers the builders under them and openScene looks the
// index up by the same text.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kMissionList = "LevelSelection";
inline constexpr const char* kWeaponShop = "WeaponSelection";
inline constexpr const char* kFreeHunting = "Free Hunting";
inline constexpr const char* kForest = "Forest Mission";
inline constexpr const char* kLake = "Lake Mission";
inline constexpr const char* kMissionButton = "UI/MissionButton";
// Has to match the number of entries makeCatalogue puts in Levels.
inline constexpr int kMissions = 3;
// The position is the card's index, so Sniper1 costs 1200. makeCards takes an array of exactly
// three, and another length does not compile.
inline constexpr int kSniperPrices[] = {0, 1200, 2500};
inline constexpr int kRiflePrices[] = {0, 800, 1500};

// Missions 1..3: two targets and two objective lines; one stag in a breeze; no lines at all.
inline std::shared_ptr<const LevelManager> makeCatalogue() {
  auto catalogue = std::make_shared<LevelManager>();
  // The first and third missions both load kForest, so the active scene's name alone does not tell
  // them apart.
  catalogue->Levels = {
      {"Dawn",
       {"Hunt 3 stags", "and 2 lions"},
       kForest,
       {{Animals::STAG, 3}, {Animals::LION, 2}},
       90,
       {}},
      {"Lake", {"One stag"}, kLake, {{Animals::STAG, 1}}, 60, {5.0f, 90.0f, 0.2f}},
      {"Dusk", {}, kForest, {{Animals::EAGLE, 4}}, 45, {}},
  };
  return catalogue;
}

// Holds an engine whose menu scenes are built in code. The constructor registers services, overlay
// templates and scene builders but opens nothing, so a test can still change the knobs and the
// store. openScene then runs the builder and the first frame, click goes through the UI events as
// a player's press would, and stepFrames lets a requested scene change happen.
class MenuScenesTest : public ::testing::Test {
 protected:
  MenuScenesTest() {
    // Tests provoke errors on purpose; they stay out of the console but are still recorded for
    // errorLogged and count.
    engine.log().setEcho(false);
    // The engine owns what is provided to it. The pointers kept here are plain views that stay
    // good as long as the engine member lives.
    prefs = &engine.provide(engine::Prefs::inMemory());
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    mixer = &engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    ui = &engine.provide(std::make_unique<engine::UiEvents>(engine));
    // An empty template still yields a named object, and "Loading(Clone)" is what the tests look
    // for.
    engine.templates().add("Menus/Loading", [](engine::GameObject&) {});
    engine.templates().add("Menus/Settings", [](engine::GameObject&) {});
    engine.templates().add(kMissionButton,
                           [](engine::GameObject& root) { buildMissionButton(root); });
    // The builders run at load time and read the knobs then, so a knob changed between two
    // openScene calls takes effect on the second. The scenes with empty builders serve only as
    // destinations whose name can be checked.
    engine.setBuild("test", {{kMainMenu, [this](engine::Engine&) { buildMainMenu(); }},
                             {kMissionList, [this](engine::Engine&) { buildMissionList(); }},
                             {kWeaponShop, [this](engine::Engine&) { buildWeaponShop(); }},
                             {kFreeHunting, [](engine::Engine&) {}},
                             {kForest, [](engine::Engine&) {}},
                             {kLake, [](engine::Engine&) {}}});
    engine::resetClassWideState();
  }
  // Clears the statics again so that the next test, even one with another fixture, does not
  // inherit a mode, a hint or a callback that refers to a finished test's locals.
  ~MenuScenesTest() override { engine::resetClassWideState(); }

  // Loads the scene and runs its first frame (set-up before the first frame).
  void openScene(const char* name) {
    // Loads at once, whereas a menu's own request waits for the end of the frame.
    engine.loadSceneNow(engine.sceneIndex(name));
    stepFrames(1);
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  // A real click on the index-th active button bound to `handler`; false when there is none or
  // it is not interactable.
  bool click(const char* handler, std::optional<engine::OpArg> arg = std::nullopt, int index = 0) {
    // Only active buttons are found, so click("Accept") is false while the privacy panel is
    // hidden.
    engine::Button* button = ui->findButton(handler, arg, index);
    return button && ui->press(*button);
  }
  template <class T>
  T& component() {
    T* found = engine.findObjectOfType<T>(true);
    // Throwing makes gtest fail this test with a message, where a null reference would bring down
    // the whole run.
    if (!found) throw std::runtime_error("no component in the scene");
    return *found;
  }
  const std::string& text(const char* path) {
    // The path starts at the canvas, as in "Menu/Cash", and must exist, because the result is used
    // unchecked. The returned reference belongs to the scene; copy the text before opening another
    // one.
    return engine.objectAtPath(path)->requireComponent<engine::Text>().text;
  }
  // Matches part of a message and counts errors only; a warning with the same words gives false.
  bool errorLogged(const char* what) { return engine.log().contains(what, engine::LogKind::Error); }

  // Knobs a test sets before opening a scene.
  bool withManager = true;
  // False leaves the scene without an object tagged "menumusic", so a handler that needs it fails
  // at that step.
  bool withMenuMusic = true;
  // Lies between 0 and 1, the volumes the stored switch gives, so an untouched source can be told
  // from one that was set.
  float menuMusicVolume = 0.7f;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Device* device = nullptr;
  engine::AudioMixer* mixer = nullptr;
  engine::UiEvents* ui = nullptr;
  // Const and shared: the mission list gets the same object the test reads its expected values
  // from.
  std::shared_ptr<const LevelManager> catalogue = makeCatalogue();

 private:
  engine::GameObject& makeCanvas(const char* name) {
    engine::GameObject& canvas = engine.createObject(name);
    canvas.addComponent<engine::Canvas>();
    // Without the manager a button handler stops where it plays its sound, and what it did before
    // that remains.
    if (withManager) {
      auto& manager = canvas.addComponent<SniperMode::UIManager>();
      manager.buttonsound = &canvas.addComponent<engine::AudioSource>();
      manager.buttonsound->setClip(engine::makeTone("click", 880.0f, 0.05));
    }
    return canvas;
  }
  engine::Text& makeText(const char* name, engine::GameObject& parent) {
    return engine.createObject(name, &parent).addComponent<engine::Text>();
  }
  void addButton(engine::GameObject& parent, engine::Behaviour& target, const char* operation,
                 engine::OpArg arg = {}) {
    // The object takes the operation's name, which makes the button reachable by path;
    // buildWeaponShop relies on this for "Shop/LoadScene".
    engine::GameObject& object = engine.createObject(operation, &parent);
    auto& button = object.addComponent<engine::Button>();
    button.targetImage = &object.addComponent<engine::Image>();
    // The click is bound by operation name, the same text that click() searches for, so a misspelt
    // name shows up only when a test runs.
    button.onClick.push_back({engine::Ref<engine::Behaviour>(target), operation, std::move(arg)});
  }

  void buildMainMenu() {
    engine::GameObject& canvas = makeCanvas("Menu");
    auto& menu = canvas.addComponent<SniperMode::MainMenus>();
    menu.mainmenu = &engine.createObject("MainPanel", &canvas);
    menu.privacy = &engine.createObject("Privacy", &canvas);
    // Starts hidden so that a visible panel proves the menu opened it.
    menu.privacy->setActive(false);
    menu.score = &makeText("Cash", canvas);
    menu.privacyPolicyUrl = "https://example.org/privacy";
    menu.freeHuntingHint = "Free hunt\n";
    menu.contractKillHint = "Contracts\n";
    menu.zombieHint = "Zombies\n";
    for (const char* mode :
         {"Hunt", "PlayFreeHunting", "PlayContractKill", "PlayEndlessZombieMode"}) {
      addButton(*menu.mainmenu, menu, mode);
    }
    // Sits under the privacy panel and so is clickable only while that panel is shown.
    addButton(*menu.privacy, menu, "Accept");
    if (withMenuMusic) {
      engine::GameObject& music = engine.createObject("Music");
      // The menu finds its music by this tag, not by the object's name.
      music.setTag("menumusic");
      music.addComponent<engine::AudioSource>().setVolume(menuMusicVolume);
    }
  }

  // A mission button: the number and the briefing in children 0 and 1 (hidden until open).
  static void buildMissionButton(engine::GameObject& root) {
    engine::Engine& e = root.engine();
    auto& info = root.addComponent<levelInfo>();
    info.btn = &root.addComponent<engine::Button>();
    info.btn->targetImage = &root.addComponent<engine::Image>();
    // No LevelModes record uses this picture, so a button still showing it was never given one by
    // the list.
    info.btn->targetImage->sprite = "template";
    // Number must be created before Brief, since creation order gives the child index.
    engine::GameObject& number = e.createObject("Number", &root);
    info.LevelNO = &number.addComponent<engine::Text>();
    engine::GameObject& brief = e.createObject("Brief", &root);
    info.Discription = &brief.addComponent<engine::Text>();
    number.setActive(false);
    brief.setActive(false);
    // Bound to the levelInfo on the same root, so a press reaches the mission of the button
    // pressed.
    info.btn->onClick.push_back({engine::Ref<engine::Behaviour>(info), "OnClickbtn", {}});
  }

  void buildMissionList() {
    engine::GameObject& canvas = makeCanvas("Missions");
    auto& list = canvas.addComponent<SniperMode::LevelSelection>();
    list.LevelData = catalogue;
    list.LevelPrefab = kMissionButton;
    list.LevelContentList = &engine.createObject("Content", &canvas);
    // The three coordinates differ and none is zero, so a change to any one of them can be
    // noticed.
    list.LevelContentList->transform().localPosition = engine::Vec3(7.0f, 40.0f, 3.0f);
    // Two records: the last one's pictures are the ones that stay.
    list.LevelModes = {{Animals::STAG, "lockedA", "openA", "selectedA"},
                       {Animals::LION, "locked", "open", "selected"}};
    addButton(canvas, list, "Back");
  }

  // Builds three cards whose texts and objects carry the index: for "Sniper" and i = 1 the name is
  // "Sniper1", the figures are "z1", "p1" and "s1", the price is 1200 and the model object is
  // "Sniper1Model". A test can thus tell from any shown value which card it came from.
  std::vector<ObjectProperties> makeCards(engine::GameObject& parent, const char* kind,
                                          const int (&prices)[3]) {
    std::vector<ObjectProperties> cards;
    for (int i = 0; i < 3; ++i) {
      const std::string name = std::string(kind) + std::to_string(i);
      ObjectProperties card;
      card.Name = name;
      card.Zoom = "z" + std::to_string(i);
      card.Power = "p" + std::to_string(i);
      card.Stability = "s" + std::to_string(i);
      card.Price = prices[i];
      card.Obj = &engine.createObject(name + "Model", &parent);
      card.PropertiesGUI = &engine.createObject(name + "Figures", &parent);
      card.ObjButtons = &engine.createObject(name + "Buttons", &parent);
      // Created in this order, which fixes Icon, Frame and Marker as children 0, 1 and 2.
      for (const char* child : {"Icon", "Frame", "Marker"})
        engine.createObject(child, &*card.ObjButtons);
      cards.push_back(card);
    }
    return cards;
  }

  void buildWeaponShop() {
    engine::GameObject& canvas = makeCanvas("Shop");
    auto& shop = canvas.addComponent<Gun_Selection>();
    shop.SniperBottom = &engine.createObject("SniperBottom", &canvas);
    shop.ARBottom = &engine.createObject("ARBottom", &canvas);
    // Both bars start hidden, so one that is visible later was opened by the shop.
    shop.SniperBottom->setActive(false);
    shop.ARBottom->setActive(false);
    shop.objectProperties = makeCards(canvas, "Sniper", kSniperPrices);
    shop.AssaultRifleCards = makeCards(canvas, "Rifle", kRiflePrices);
    shop.Zoom = &makeText("Zoom", canvas);
    shop.Power = &makeText("Power", canvas);
    shop.Stablity = &makeText("Stability", canvas);
    shop.Namestxt = &makeText("Name", canvas);
    shop.score = &makeText("Cash", canvas);
    shop.buybutton = &engine.createObject("Buy", &canvas);
    // Created before the click target added further down, so the label is the first child of the
    // buy object.
    makeText("Label", *shop.buybutton);
    shop.scorebg = &engine.createObject("PriceTag", &canvas);
    makeText("Price", *shop.scorebg);
    addButton(canvas, shop, "LoadScene");
    // Must follow the addButton call above, which creates the object this path names.
    shop.nextbutton = engine.objectAtPath("Shop/LoadScene")->getComponent<engine::Button>();
    // A child of the buy object, so hiding that object also takes the button away from click().
    addButton(*shop.buybutton, shop, "Buy");
    addButton(canvas, shop, "Back");
  }
};

}  // namespace menus::testing
