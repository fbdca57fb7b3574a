/*
 * Supplies a two-scene program: a splash that moves on by itself and a menu whose one button
 * quits. Each builder makes a canvas and a title, then adds a behaviour to the canvas. Timer and
 * button reach their methods by name through the behaviour's operation table, so a renamed method
 * needs its string changed in both places.
 */
#include "content/placeholder/placeholder_build.h"

#include "engine/device/device.h"
#include "engine/ui/widgets.h"

namespace content::placeholder {
namespace {

// Shows the title for a second, then opens the menu.
class SplashTimer : public engine::Behaviour {
 public:
  // The string must match the name registered in operations() below.
  void beforeFirstFrame() override { invoke("Next", 1.0); }
  void Next() { engine().loadScene(1); }
  const engine::OperationTable& operations() const override {
    static const auto table = engine::Ops<SplashTimer>().add("Next", &SplashTimer::Next).table();
    return table;
  }
};

class MenuActions : public engine::Behaviour {
 public:
  void Quit() { engine().service<engine::Device>().quit(); }
  const engine::OperationTable& operations() const override {
    // Built on the first call and shared by every instance; the button's onClick entry names
    // "Quit" from here.
    static const auto table = engine::Ops<MenuActions>().add("Quit", &MenuActions::Quit).table();
    return table;
  }
};

engine::GameObject& addCanvas(engine::Engine& e) {
  engine::GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  return canvas;
}

void addTitle(engine::Engine& e, engine::GameObject& canvas, const char* text) {
  auto& title = e.createObject("Title", &canvas).addComponent<engine::Text>();
  title.text = text;
  title.fontSize = 96.0f;
  title.alignment = engine::TextAlign::Centre;
  title.rect = {460, 300, 1000, 160};
}

void buildSplash(engine::Engine& e) {
  engine::GameObject& canvas = addCanvas(e);
  addTitle(e, canvas, "wildscope");
  canvas.addComponent<SplashTimer>();
}

void buildMainMenu(engine::Engine& e) {
  engine::GameObject& canvas = addCanvas(e);
  addTitle(e, canvas, "wildscope");
  auto& actions = canvas.addComponent<MenuActions>();
  engine::GameObject& quit = e.createObject("Quit", &canvas);
  auto& image = quit.addComponent<engine::Image>();
  image.rect = {810, 700, 300, 100};
  auto& button = quit.addComponent<engine::Button>();
  button.rect = image.rect;
  button.targetImage = image;
  button.onClick.push_back({engine::Ref<engine::Behaviour>(actions), "Quit", {}});
  auto& label = e.createObject("Label", &quit).addComponent<engine::Text>();
  label.text = "Quit";
  label.rect = image.rect;
  // The label covers the whole button, so it must not catch the pointer in the button's place.
  label.raycastTarget = false;
}

}  // namespace

// The order counts: SplashTimer loads index 1, which has to stay the menu.
engine::SceneTable scenes() { return {{"Splash", buildSplash}, {"MainMenu", buildMainMenu}}; }

void addTemplates(engine::Templates&) {}

}  // namespace content::placeholder
