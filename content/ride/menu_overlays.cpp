// The menu overlays of the ride build:
//
//   "Menus/MainMenu"        MainMenus on the root; "MainPanel" (tagged "MainMenu": cash, garage,
//                           the two on-foot modes behind their locks, settings, privacy, quit),
//                           "BikeSelection" (CarSelection: the garage panel, hidden as built) and
//                           "Privacy" (the notice, hidden as built; Accept answers both keys)
//   "Menus/GameMode"        the mode menu: FREE RIDE (Mode1), CHECKPOINT RACE (Mode2), BACK
//   "Menus/LevelSelection"  mode 1's list: ten level buttons, each loads "GamePlay"
//   "Menus/LevelSelection1" mode 2's list: ten buttons up to "unlocklevels1", PLAY starts it
//   "Menus/Loading"         a full-screen loading card
//
// The main menu overlay reaches the scene's garage set ("Garage3D", its "Helmet<i>") and its
// scenehandler when it is built, so it belongs to the "MainMenu" scene.
#include <string>

#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "content/templates/card_studio.h"
#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/classic/level_pages.h"
#include "game/classic/template_menus.h"
#include "game/ride/car_selection.h"
#include "game/ride/game_mode.h"
#include "game/ride/scene_handler.h"
#include "game/state/scene_names.h"

namespace content::ride {
namespace {

// Fully opaque, because lockedPlate lays it over a button whose label must stay hidden. The level
// lists use the same colour to tint their lock pictures.
constexpr engine::Colour kLockColour{0.2f, 0.2f, 0.22f, 1.0f};
constexpr engine::Colour kMarkColour{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Colour kSoft{0.15f, 0.17f, 0.2f, 0.85f};

// Turns the shown bike while the pointer drags across the garage's middle.
class GarageDragArea : public engine::Behaviour {
 public:
  engine::Ref<CarSelection> garage;
  // The event itself is not read: a drag step just tells the garage to turn its bike, so how far
  // it turns is settled inside RotateVehicles, not by this area.
  void dragMove(const engine::PointerEvent&) override { garage->RotateVehicles(); }
};

// The main menu always opens over the menu scenery, also when it comes back from the mode
// menu, which the garage left showing the garage set.
class MenuSceneryOnOpen : public engine::Behaviour {
 public:
  // Set by buildMainMenu right after the component is added. It may be empty when the scene has no
  // scenehandler, and the overlay then opens without touching the scenery.
  engine::Ref<scenehandler> handler;
  void beforeFirstFrame() override {
    if (!handler) return;
    handler->enablemenuscene();
    handler->disablegarage();
  }
};

// Makes an empty child that carries no widget itself. Callers use it to switch a set of widgets on
// and off together, or as a bare object to put their own components on.
engine::GameObject& group(engine::GameObject& parent, const std::string& name) {
  return parent.engine().createObject(name, &parent);
}

// Appends to the click list, so the new call stands behind whatever the button already does. The
// operation is found by its text, so renaming a method without changing the string here still
// compiles but breaks the button.
void bind(engine::Button& button, engine::Behaviour& target, const std::string& operation,
          engine::OpArg arg = {}) {
  button.onClick.push_back({engine::Ref<engine::Behaviour>(target), operation, std::move(arg)});
}

// For objects the overlay cannot be built without. The dereference below relies on engine::missing
// not returning, so a caller gets a real object or the build stops here.
engine::GameObject& required(engine::Engine& engine, const std::string& path) {
  engine::GameObject* object = engine.objectAtPath(path);
  if (!object) engine::missing("object", path);
  return *object;
}

// --- "Menus/MainMenu" ---------------------------------------------------------------------

// Covers a locked mode's button whole, so its label does not show through: a lock and the hint.
engine::GameObject& lockedPlate(engine::GameObject& panel, const std::string& name,
                                const std::string& hint, float top) {
  // The plate repeats the column and size of the mode buttons (x 1380, 460 by 100), so top must be
  // the top of the button it hides. With top 430 the lock sits at y 445, which leaves 15 above and
  // below its 70.
  engine::GameObject& plate = ui::panel(panel, name, {1380, top, 460, 100}, kLockColour);
  ui::image(plate, "Lock", "ui/lock", {1395, top + 15, 70, 70});
  ui::text(plate, "Hint", hint, {1470, top, 360, 100}, 34, engine::TextAlign::Centre);
  return plate;
}

// Builds the panel and hands the menu the widgets it changes later. The handler may be null: the
// buttons then still drive the menu, but no scenery is switched.
engine::GameObject& buildMainPanel(engine::GameObject& root, MainMenus& menu,
                                   scenehandler* handler) {
  engine::GameObject& panel = group(root, "MainPanel");
  panel.setTag(tags::kMainMenu);
  // Everything stays below the banner ad along the top.
  ui::text(panel, "Title", "STUNT RIDE", {120, 120, 900, 140}, 110);
  ui::panel(panel, "CashBox", {1480, 130, 360, 90}, kSoft);
  menu.score = ui::text(panel, "Cash", "$0", {1500, 140, 320, 70}, 52, engine::TextAlign::Right);
  engine::Button& garage =
      ui::button(panel, "Garage", "GARAGE", {1380, 300, 460, 100}, menu, "waponSelection");
  if (handler) {
    // These go to the front instead of through bind, which would put them last. A click lists
    // enablegarage, then disablemenuscene, then waponSelection, so the garage set, built hidden,
    // is switched on before its panel is asked for.
    garage.onClick.insert(garage.onClick.begin(),
                          {{engine::Ref<engine::Behaviour>(handler), "enablegarage", {}},
                           {engine::Ref<engine::Behaviour>(handler), "disablemenuscene", {}}});
  }
  menu.Endlessmodebtn =
      ui::button(panel, "Endless", "ENDLESS", {1380, 430, 460, 100}, menu, "PlayEndlessMode");
  // The mode starts closed in two ways, an inactive button and a plate created after it so that it
  // lies on top. The menu holds both references, and opening the mode means changing both. The
  // hint's number is plain text that nothing here enforces.
  menu.Endlessmodebtn->interactable = false;
  menu.EndlessModeLocked = lockedPlate(panel, "EndlessLocked", "CLEAR 6 LEVELS", 430);
  menu.ZombieModeBtn =
      ui::button(panel, "Zombie", "ZOMBIES", {1380, 560, 460, 100}, menu, "PlayEndlessZombieMode");
  menu.ZombieModeBtn->interactable = false;
  menu.EndlessModeLockedZombie = lockedPlate(panel, "ZombieLocked", "LOCKED", 560);
  ui::button(panel, "Settings", "SETTINGS", {1380, 690, 460, 100}, menu, "OpenSettings");
  ui::button(panel, "PrivacyLink", "PRIVACY POLICY", {1380, 820, 460, 80}, menu, "privacylink");
  ui::button(panel, "Quit", "QUIT", {1380, 930, 460, 80}, menu, "Quit");
  return panel;
}

// The object's name matters as well as the returned reference: buildMenuScene finds "Privacy" and
// "MainPanel" by name among the overlay's children to give them to the scenehandler.
engine::GameObject& buildPrivacyNotice(engine::GameObject& root, MainMenus& menu,
                                       scenehandler* handler) {
  engine::GameObject& notice = ui::panel(root, "Privacy", {0, 0, 1920, 1080}, ui::kDim);
  ui::panel(notice, "Window", {460, 260, 1000, 560});
  ui::text(notice, "Title", "PRIVACY", {500, 290, 920, 80}, 60, engine::TextAlign::Centre);
  ui::text(notice, "Body",
           "We keep your progress on this device only.\nRead the policy to learn more.",
           {520, 400, 880, 200}, 36, engine::TextAlign::Centre);
  engine::Button& accept =
      ui::button(notice, "Accept", "ACCEPT", {560, 680, 380, 100}, menu, "Accept");
  // The second listener of Accept. "Aceept" is the operation's name as the handler is asked for
  // it, so the spelling here has to stay in step with the handler.
  if (handler) bind(accept, *handler, "Aceept");
  ui::button(notice, "Read", "READ", {980, 680, 380, 100}, menu, "privacylink");
  notice.setActive(false);
  return notice;
}

// A list button: child 0 its label, child 1 the thumbnail, child 2 the "selected" marker.
engine::GameObject& bikeListButton(engine::GameObject& list, CarSelection& garage,
                                   CardStudio& studio, int index, const std::string& name) {
  // Rows are 110 high and 130 apart: index 2 starts at y 480. Index 4 ends at y 850, the last row
  // that clears the Up and Down buttons at 890 as laid out here.
  const engine::Rect rect{60, 220 + 130.0f * static_cast<float>(index), 380, 110};
  engine::GameObject& object = group(list, "Bike" + std::to_string(index));
  auto& face = object.addComponent<engine::Image>();
  face.rect = rect;
  face.colour = kSoft;
  auto& button = object.addComponent<engine::Button>();
  button.rect = rect;
  button.targetImage = face;
  // Passes the zero-based index, which is also the bike's position in the garage's lists. Level
  // buttons differ: they pass numbers that start at 1.
  bind(button, garage, "SelectByIndex", index);
  ui::text(object, "Label", name, {rect.x + 110, rect.y, 260, rect.height}, 34,
           engine::TextAlign::Left);
  engine::Image& thumb = ui::image(object, "Thumb", "ui/card_frame",
                                   {rect.x + 15, rect.y + 15, 80, 80}, {0.6f, 0.6f, 0.65f, 1});
  // Seen from the side, rendered from the bike's file; the picture shows in its own colours.
  studio.add(bikeFile(name), {.yaw = 90.0f}, {engine::Ref<engine::Image>(thumb)},
             {.reach = 2.4f, .aspect = 1.0f});
  thumb.colour = engine::Colour(1.0f);
  // An 8 high strip along the row's bottom edge. Just the first row's is lit, matching
  // buildGarageSet, where bike 0 and helmet 0 are the ones shown at the start.
  ui::image(object, "Selected", "", {rect.x, rect.y + rect.height - 8, rect.width, 8}, kMarkColour)
      .gameObject()
      .setActive(index == 0);
  return object;
}

// Child 0 keeps the price text the garage writes; the button shows its own label.
engine::GameObject& buyButton(engine::GameObject& panel, CarSelection& garage) {
  const engine::Rect rect{1380, 820, 220, 100};
  engine::GameObject& object = group(panel, "Buy");
  auto& face = object.addComponent<engine::Image>();
  face.rect = rect;
  face.colour = {0.2f, 0.7f, 0.3f, 1};
  auto& button = object.addComponent<engine::Button>();
  button.rect = rect;
  button.targetImage = face;
  bind(button, garage, "Buy");
  // Creation order fixes the child index, so this text has to come before the label. Both fill the
  // same rectangle, and the price is switched off so that the two do not print over each other.
  ui::text(object, "Price", "", rect, 36, engine::TextAlign::Centre).gameObject().setActive(false);
  ui::text(object, "Label", "BUY", rect, 44, engine::TextAlign::Centre);
  return object;
}

// Puts CarSelection on a panel that starts hidden and wires it to the scene's garage set, the main
// panel and the menu. The main panel must already exist, and so must "Garage3D", which
// buildMenuScene creates before it instantiates this overlay.
void buildGaragePanel(engine::GameObject& root, MainMenus& menu, engine::GameObject& mainPanel,
                      scenehandler* handler, const RideData& data) {
  engine::Engine& engine = root.engine();
  engine::GameObject& panel = group(root, "BikeSelection");
  auto& garage = panel.addComponent<CarSelection>();
  garage.nextObjectToInstantiate = kModeMenu;
  garage.bikeselection = panel;
  garage.menupanel = mainPanel;
  garage.bikes = required(engine, "Garage3D");
  ui::text(panel, "Title", "GARAGE", {60, 110, 600, 100}, 80);
  ui::panel(panel, "CashBox", {1480, 130, 360, 90}, kSoft);
  garage.score = ui::text(panel, "Cash", "$0", {1500, 140, 320, 70}, 52, engine::TextAlign::Right);
  garage.Namestxt = ui::text(panel, "Name", "", {560, 820, 800, 90}, 64, engine::TextAlign::Centre);

  // Fully transparent, yet a raycast target, so it catches drags without being seen. The Left
  // button lies inside this rectangle and is created later to stay on top; moving the area below
  // it in the code could cover the button.
  auto& drag = ui::image(panel, "DragArea", "", {480, 200, 960, 600}, {0, 0, 0, 0});
  drag.raycastTarget = true;
  drag.gameObject().addComponent<GarageDragArea>().garage = garage;

  engine::GameObject& list = group(panel, "List");
  CardStudio& studio = addCardStudio(panel);  // the thumbnails, once the garage opens
  // Fills five parallel lists, cars, acc, carsprice, Names and ObjButtons, with one entry per bike
  // in the order of the ride data. Adding to one and not the others would pair a bike with
  // another's price or helmet. The helmets come from buildGarageSet, which makes "Helmet0" upwards
  // from the same data.
  for (int i = 0; i < static_cast<int>(data.bikes.size()); ++i) {
    garage.cars.emplace_back();  // filled from the object tagged "cars"
    garage.acc.push_back(required(engine, "Garage3D/Helmet" + std::to_string(i)));
    garage.carsprice.push_back(data.bikes[static_cast<std::size_t>(i)].price);
    garage.Names.push_back(data.bikes[static_cast<std::size_t>(i)].name);
    garage.ObjButtons.push_back(
        bikeListButton(list, garage, studio, i, data.bikes[static_cast<std::size_t>(i)].name));
  }
  garage.Target = group(panel, "ListScroll").addComponent<engine::Scrollbar>();
  garage.Target->rect = {450, 220, 20, 640};
  ui::button(panel, "Up", "^", {60, 890, 180, 80}, garage, "Decrement");
  ui::button(panel, "Down", "v", {260, 890, 180, 80}, garage, "Increment");
  ui::button(panel, "Left", "<", {500, 450, 110, 110}, garage, "Left");

  // The tag spans x 1380 to 1840, and the row below shares that width: BUY takes 1380 to 1600 and
  // RIDE 1620 to 1840.
  garage.scorebg = ui::panel(panel, "PriceTag", {1380, 700, 460, 100}, kSoft);
  ui::text(*garage.scorebg, "Text", "", {1380, 700, 460, 100}, 52, engine::TextAlign::Centre);
  garage.buybutton = buyButton(panel, garage);
  garage.nextbutton = ui::button(panel, "Next", "RIDE", {1620, 820, 220, 100}, garage, "Next");
  engine::Button& back = ui::button(panel, "Back", "BACK", {60, 990, 380, 70}, garage, "Back");
  // The reverse of the main panel's Garage button, but appended, so the garage's own Back comes
  // first and the scenery is switched after it.
  if (handler) {
    bind(back, *handler, "enablemenuscene");
    bind(back, *handler, "disablegarage");
  }
  menu.bikeselection = panel;
  panel.setActive(false);
}

// The order matters: the scenehandler is looked up first because the buttons bind to it, and the
// main panel is built before the garage panel, which keeps a reference to it. A missing handler is
// tolerated, a missing "Garage3D" is not.
void buildMainMenu(engine::GameObject& root, const RideData& data) {
  ui::canvas(root, 10);
  auto& menu = root.addComponent<MainMenus>();
  menu.privacyPolicyUrl = data.web.privacyPolicy;
  scenehandler* handler = root.engine().findObjectOfType<scenehandler>(true);
  root.addComponent<MenuSceneryOnOpen>().handler = handler;
  engine::GameObject& mainPanel = buildMainPanel(root, menu, handler);
  menu.mainmenu = mainPanel;
  buildGaragePanel(root, menu, mainPanel, handler, data);
  menu.privacy = buildPrivacyNotice(root, menu, handler);
}

// --- Mode menu, level lists, loading ------------------------------------------------------

void buildModeMenu(engine::GameObject& root) {
  ui::canvas(root, 12);
  auto& modes = root.addComponent<GameMode>();
  // Created first so that the title and buttons, added after it, lie over the dimmed screen.
  ui::panel(root, "Dim", {0, 0, 1920, 1080}, ui::kDim);
  ui::text(root, "Title", "CHOOSE A RIDE", {460, 180, 1000, 120}, 80, engine::TextAlign::Centre);
  ui::button(root, "Mode1", "FREE RIDE", {560, 380, 800, 130}, modes, "Mode1");
  ui::text(root, "Mode1Hint", "ride to the parking zone", {560, 515, 800, 50}, 32,
           engine::TextAlign::Centre);
  ui::button(root, "Mode2", "CHECKPOINT RACE", {560, 600, 800, 130}, modes, "Mode2");
  ui::text(root, "Mode2Hint", "pass every checkpoint, then park", {560, 735, 800, 50}, 32,
           engine::TextAlign::Centre);
  ui::button(root, "Back", "BACK", {760, 880, 400, 90}, modes, "Back");
}

// A level button: child 0 the lock (mode 1) or the open marker (mode 2), child 1 the number.
engine::Button& levelButton(engine::GameObject& parent, engine::Behaviour& list, int number,
                            bool lockFirst) {
  // Five buttons to a row, counted from 1: number 7 gives column 1 and row 1, so x 610 and y 590.
  // Number 10 ends at y 790; an eleventh would start a row at y 850 and run into the Back button
  // at 900.
  const int column = (number - 1) % 5;
  const int row = (number - 1) / 5;
  const engine::Rect rect{360 + 250.0f * static_cast<float>(column),
                          330 + 260.0f * static_cast<float>(row), 200, 200};
  engine::GameObject& object = group(parent, "Level" + std::to_string(number));
  auto& face = object.addComponent<engine::Image>();
  face.rect = rect;
  face.sprite = "ui/level";
  face.colour = ui::kButtonColour;
  auto& button = object.addComponent<engine::Button>();
  button.rect = rect;
  button.targetImage = face;
  // Each level starts closed, in both modes: the button is inactive, and child 0 shows either a
  // visible lock or a hidden open marker. Unlocking is left to the list component that receives
  // the button.
  button.interactable = false;
  bind(button, list, "SelectLevel", number);
  if (lockFirst) {
    ui::image(object, "Lock", "ui/lock", rect, kLockColour);
  } else {
    ui::image(object, "Open", "", {rect.x, rect.y + rect.height - 14, rect.width, 14}, kMarkColour)
        .gameObject()
        .setActive(false);
  }
  // Added after child 0, which makes it child 1 and keeps the number readable over a lock that
  // fills the same rectangle.
  ui::text(object, "Number", std::to_string(number), rect, 80, engine::TextAlign::Centre);
  return button;
}

// Shared by both modes. A list type must offer backBtnInstantiate, nextBtnInstantiate and buttons,
// and answer "SelectLevel" and "Back" by name. The returned reference is to the component on root,
// so the caller can go on setting it up.
template <class List>
List& levelList(engine::GameObject& root, const char* title, bool lockFirst) {
  ui::canvas(root, 12);
  auto& list = root.addComponent<List>();
  list.backBtnInstantiate = kModeMenu;
  list.nextBtnInstantiate = game::names::overlays::kLoading;
  ui::panel(root, "Dim", {0, 0, 1920, 1080}, ui::kDim);
  ui::text(root, "Title", title, {460, 150, 1000, 120}, 80, engine::TextAlign::Centre);
  engine::GameObject& buttons = group(root, "Levels");
  // Levels are pushed in ascending order, so level n is buttons[n - 1].
  for (int n = 1; n <= kLevels; ++n)
    list.buttons.push_back(levelButton(buttons, list, n, lockFirst));
  ui::button(root, "Back", "BACK", {360, 900, 400, 90}, list, "Back");
  return list;
}

void buildLoading(engine::GameObject& root) {
  ui::canvas(root, 40);
  // Alpha 1, unlike the dimmed menus, so nothing of the scene behind shows while it loads.
  ui::panel(root, "Card", {0, 0, 1920, 1080}, {0.05f, 0.07f, 0.1f, 1});
  ui::text(root, "Label", "LOADING...", {460, 480, 1000, 120}, 80, engine::TextAlign::Centre);
  ui::loadProgressBar(root, {560, 640, 800, 28});
}

}  // namespace

void addMenuTemplates(engine::Templates& templates, const RideData& data) {
  // The ride data is captured by value because the builder runs later, whenever the overlay is
  // instantiated, when the caller's reference may be gone. The other builders need no data.
  templates.add(game::names::overlays::path::kMainMenu,
                [data](engine::GameObject& root) { buildMainMenu(root, data); });
  templates.add(game::names::overlays::path::kModeMenu, buildModeMenu);
  templates.add(game::names::overlays::path::kLevelList, [](engine::GameObject& root) {
    levelList<LevelSelection>(root, "FREE RIDE", true);
  });
  // This list marks levels with sprites and starts them through a separate PLAY button bound to
  // Next, so picking and starting are two steps. PLAY ends at x 1560, in line with the last column
  // of levels.
  templates.add(game::names::overlays::path::kSecondLevelList, [](engine::GameObject& root) {
    auto& list = levelList<LevelSelection1>(root, "CHECKPOINT RACE", false);
    list.Unlocked = "ui/level_open";
    list.SelectedLevel = "ui/level_selected";
    ui::button(root, "Play", "PLAY", {1160, 900, 400, 90}, list, "Next");
  });
  templates.add(game::names::overlays::path::kLoading, buildLoading);
}

}  // namespace content::ride
