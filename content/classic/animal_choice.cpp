// "AnimalSelection": what to hunt, then which of its levels. The carousel shows one animal model
// at a time (AnimalSecletion, in the order of the level groups); HUNT switches to the level
// groups, whose LevelsChoice starts then, shows the chosen animal's eight levels and clears the
// level flags. A level button marks its flag and loads "Game", or "Snow" for the snow levels.
//
//   Camera, Sun, Ground
//   Animals/<Name>    the six models, one shown
//   Screen            Canvas, SceneLink, AnimalChoiceScreen
//     Carousel        AnimalSecletion: Previous, AnimalName, Next, Hunt, Back ("Newmenu")
//     Levels          (off until Hunt) LevelsChoice: one group per animal, Animals
//     ("AnimalSelection")
#include <string>

#include "content/classic/classic_scenes.h"
#include "content/classic/creature_kit.h"
#include "content/classic/level_rules.h"
#include "content/classic/menu_backdrop.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/procedural_model.h"
#include "game/classic/animal_level_choice.h"
#include "game/state/saved_keys.h"

namespace content::classic {

// Starts the carousel on the saved animal and opens the level groups on request.
class AnimalChoiceScreen : public engine::Behaviour {
 public:
  engine::Ref<AnimalSecletion> carousel;
  engine::Ref<engine::GameObject> carouselPanel;
  engine::Ref<engine::GameObject> levelsPanel;

  void beforeFirstFrame() override {
    carousel->OnClick(0);  // shows the saved animal, or nothing new for an index off the list
    if (carousel->shownIndex() < 0 ||
        carousel->shownIndex() >= static_cast<int>(carousel->Animals.size())) {
      engine().service<engine::Prefs>().setInt(game::keys::kAnimalSelection, 0);
      carousel->OnClick(0);
    }
  }
  // The groups' LevelsChoice reads the chosen animal when it starts, which is now.
  void ShowLevels() {
    carouselPanel->setActive(false);
    levelsPanel->setActive(true);
  }

  const engine::OperationTable& operations() const override {
    static const auto table = engine::Ops<AnimalChoiceScreen>()
                                  .add("ShowLevels", &AnimalChoiceScreen::ShowLevels)
                                  .table();
    return table;
  }
};

namespace {

// The snow scene plays these four; every other level plays in "Game".
constexpr const char* kSnowLevels[] = {"Staglevel1", "Staglevel6", "Wolflevel5", "Wolflevel7"};

std::vector<engine::Ref<engine::GameObject>> buildModels(engine::Engine& engine) {
  engine::GameObject& animals = engine.createObject("Animals");
  std::vector<engine::Ref<engine::GameObject>> models;
  for (Creature kind : kCreatures) {
    engine::GameObject& model = engine.createObject(std::string(nameOf(kind)), &animals);
    model.transform().setPosition({0.0f, flies(kind) ? 1.0f : 0.0f, 0.0f});
    model.transform().setEulerAngles({0.0f, -120.0f, 0.0f});  // head toward the camera
    showCreature(model, kind);
    model.setActive(false);
    models.emplace_back(model);
  }
  return models;
}

engine::GameObject& buildCarousel(engine::GameObject& screen, AnimalSecletion& carousel,
                                  AnimalChoiceScreen& choice, SceneLink& link) {
  engine::GameObject& panel = screen.engine().createObject("Carousel", &screen);
  ui::text(panel, "Title", "CHOOSE YOUR PREY", {460, 40, 1000, 110}, 80, engine::TextAlign::Centre);
  ui::button(panel, "Previous", "<", {160, 460, 160, 160}, carousel, "OnClick", engine::OpArg(-1));
  ui::button(panel, "Next", ">", {1600, 460, 160, 160}, carousel, "OnClick", engine::OpArg(1));
  carousel.AnimalName =
      ui::text(panel, "AnimalName", "", {660, 800, 600, 100}, 72, engine::TextAlign::Centre);
  ui::button(panel, "Hunt", "HUNT", {760, 930, 400, 110}, choice, "ShowLevels");
  ui::button(panel, "Back", "BACK", {30, 30, 260, 90}, link, "Load",
             engine::OpArg(std::string(kNewMenuScene)));
  return panel;
}

engine::GameObject& levelGroup(engine::GameObject& levels, LevelsChoice& choice, Creature kind) {
  const auto animal = static_cast<game::keys::LevelFlagAnimal>(static_cast<int>(kind));
  engine::GameObject& group =
      levels.engine().createObject(std::string(nameOf(kind)) + "Levels", &levels);
  ui::text(group, "Title", std::string(nameOf(kind)) + " HUNTS", {460, 120, 1000, 100}, 72,
           engine::TextAlign::Centre);
  for (int level = 1; level <= game::keys::kLevelFlagLevels; ++level) {
    const float x = 260.0f + 360.0f * static_cast<float>((level - 1) % 4);
    const float y = 320.0f + 260.0f * static_cast<float>((level - 1) / 4);
    ui::button(group, "Level" + std::to_string(level), "LEVEL " + std::to_string(level),
               {x, y, 320, 200}, choice, "PlayLevel",
               engine::OpArg(game::keys::levelFlagKey(animal, level)));
  }
  return group;
}

engine::GameObject& buildLevels(engine::GameObject& screen, SceneLink& link) {
  engine::GameObject& panel = ui::panel(screen, "Levels", {0, 0, 1920, 1080}, ui::kDim);
  auto& choice = panel.addComponent<LevelsChoice>();
  choice.gameplayScene = kAnimalGameScene;
  for (const char* key : kSnowLevels) choice.levelScenes.push_back({key, kSnowGameScene});
  choice.staglevel = levelGroup(panel, choice, Creature::Stag);
  choice.rabbitlevel = levelGroup(panel, choice, Creature::Rabbit);
  choice.wolflevel = levelGroup(panel, choice, Creature::Wolf);
  choice.boarlevel = levelGroup(panel, choice, Creature::Boar);
  choice.eaglelevel = levelGroup(panel, choice, Creature::Eagle);
  choice.ducklevel = levelGroup(panel, choice, Creature::Duck);
  ui::button(panel, "Animals", "ANIMALS", {30, 30, 300, 90}, link, "Load",
             engine::OpArg(std::string(kAnimalChoiceScene)));
  panel.setActive(false);
  return panel;
}

}  // namespace

void buildAnimalChoice(engine::Engine& engine) {
  addMenuCamera(engine, {0.0f, 1.6f, -4.5f}, {0.0f, 0.6f, 0.0f}, {0.4f, 0.55f, 0.7f, 1.0f});
  engine::GameObject& ground = engine.createObject("Ground");
  ground.transform().setPosition({0.0f, -0.1f, 3.0f});
  ground.addComponent<engine::ProceduralModel>().parts = {
      engine::ModelPart{.size = {30.0f, 0.2f, 16.0f}, .colour = {0.28f, 0.36f, 0.22f, 1.0f}}};

  engine::GameObject& screen = ui::canvas(engine.createObject("Screen"), 0);
  auto& link = screen.addComponent<SceneLink>();
  auto& carousel = screen.addComponent<AnimalSecletion>();
  carousel.Animals = buildModels(engine);
  auto& choice = screen.addComponent<AnimalChoiceScreen>();
  choice.carousel = carousel;
  choice.carouselPanel = buildCarousel(screen, carousel, choice, link);
  choice.levelsPanel = buildLevels(screen, link);
  addMenuMusic(engine, menuTheme(engine));
}

}  // namespace content::classic
