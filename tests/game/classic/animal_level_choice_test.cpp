/*
 * Checks the animal carousel and the level screen that follows it, which are linked only through
 * Prefs. A carousel step stores the chosen index, and the level screen reads it in its first frame
 * to leave one of six groups on and to clear the level flags. PlayLevel then sets one flag and
 * requests a scene. The screens' operations are called by name, and the order carousel, level
 * screen, PlayLevel matters because each step uses what the one before has stored.
 */
#include "game/classic/animal_level_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "choice_scenes_fixture.h"
#include "game/state/saved_keys.h"

namespace game::classic::testing {
namespace {

// The position is the index kept in Prefs: 0 is Stag and 5 is Duck. The models, these names and
// the level groups must keep the same order.
const char* const kAnimalNames[] = {"Stag", "Rabbit", "Wolf", "Boar", "Eagle", "Duck"};
constexpr int kAnimalCount = 6;

// The carousel of six animal models (all on, as a scene might leave them) and its name text.
class CarouselTest : public ChoiceScenesTest {
 protected:
  CarouselTest() : carousel(addScreen<AnimalSecletion>("Carousel")) {
    for (const char* name : kAnimalNames) {
      engine::GameObject& model = engine.createObject(name);
      models.push_back(&model);
      carousel.Animals.emplace_back(model);
    }
    auto& text = engine.createObject("AnimalName").addComponent<engine::Text>();
    text.text = "untouched";
    carousel.AnimalName = text;
    // The list and the name text are filled in before this first frame, so the carousel starts up
    // with all its references set.
    stepFrames(1);
  }

  std::vector<int> shownModels() const {
    std::vector<int> shown;
    for (int i = 0; i < kAnimalCount; ++i) {
      if (models[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }

  AnimalSecletion& carousel;
  std::vector<engine::GameObject*> models;
};

TEST_F(CarouselTest, StepsWithinTheAnimalsAndStoresTheShownOneForTheLevelGroups) {
  struct Case {
    std::optional<int> stored;  // "AnimalSelection" before the step
    int step;
    std::optional<int> shown;  // nullopt: the step is refused
  };
  // The order matters: the loop never removes the key, so the two cases without a stored value
  // come first. The refused one leads because it writes nothing and leaves the key absent for the
  // next.
  const Case cases[] = {
      {std::nullopt, -1, std::nullopt},  // never stored: index 0, no wrap at the left end
      {std::nullopt, +1, 1},             // (the key is absent up to here)
      {2, -1, 1},
      {4, +1, 5},
      {0, -1, std::nullopt},
      {5, +1, std::nullopt},  // no wrap at the right end
      {3, +4, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each round starts with index 0, all models on and a marker text, so a refused step shows as
    // no change at all. Accepted steps land on 1 or 5, which differ from this start.
    prefs->setInt(game::keys::kSelectedAnimal, 0);
    if (c.stored) {
      prefs->setInt(game::keys::kAnimalSelection, *c.stored);
    }
    for (auto* model : models) model->setActive(true);
    carousel.AnimalName->text = "untouched";
    // Taken before the step because an absent key reads as 0: a refused step that stored 0 would
    // not show in the value, only in hasKey.
    const bool hadKey = prefs->hasKey(game::keys::kAnimalSelection);

    carousel.call("OnClick", c.step);

    const std::string label =
        "from " + std::to_string(c.stored.value_or(-1)) + " by " + std::to_string(c.step);
    if (c.shown) {
      EXPECT_EQ(prefs->getInt(game::keys::kAnimalSelection), *c.shown) << label;
      EXPECT_EQ(prefs->getInt(game::keys::kSelectedAnimal), *c.shown) << label;
      EXPECT_EQ(shownModels(), std::vector<int>{*c.shown}) << label;
      EXPECT_EQ(carousel.AnimalName->text, kAnimalNames[*c.shown]) << label;
    } else {
      EXPECT_EQ(prefs->hasKey(game::keys::kAnimalSelection), hadKey) << label;
      EXPECT_EQ(prefs->getInt(game::keys::kAnimalSelection), c.stored.value_or(0)) << label;
      EXPECT_EQ(prefs->getInt(game::keys::kSelectedAnimal), 0) << label;
      EXPECT_EQ(shownModels().size(), static_cast<std::size_t>(kAnimalCount)) << label;
      EXPECT_EQ(carousel.AnimalName->text, "untouched") << label;
    }
  }
}

TEST_F(CarouselTest, SetAnimalNamesTheStoredAnimalAndIgnoresAnIndexOutsideTheList) {
  prefs->setInt(game::keys::kAnimalSelection, 3);
  carousel.call("SetAnimal");
  EXPECT_EQ(carousel.AnimalName->text, "Boar");
  EXPECT_EQ(prefs->getInt(game::keys::kSelectedAnimal), 3);

  // One past the end and one before the start. The name and the selected animal must stay at 3
  // from the valid call above.
  for (int stored : {kAnimalCount, -1}) {
    prefs->setInt(game::keys::kAnimalSelection, stored);
    carousel.call("SetAnimal");
    EXPECT_EQ(carousel.AnimalName->text, "Boar") << stored;
    EXPECT_EQ(prefs->getInt(game::keys::kSelectedAnimal), 3) << stored;
  }
}

// The six level groups, all on as the scene leaves them, and a snow scene for one level.
class LevelsChoiceTest : public ChoiceScenesTest {
 protected:
  // Returns before any frame has run, so the caller must step one for the screen to pick its
  // group. The list is cleared because a test may call this repeatedly; groups from earlier calls
  // stay in the scene but are no longer tracked.
  LevelsChoice& addChoice() {
    auto& choice = addScreen<LevelsChoice>("Levels");
    groups.clear();
    // Listed in index order, so a position in `groups` equals the stored animal index.
    for (auto field :
         {&LevelsChoice::staglevel, &LevelsChoice::rabbitlevel, &LevelsChoice::wolflevel,
          &LevelsChoice::boarlevel, &LevelsChoice::eaglelevel, &LevelsChoice::ducklevel}) {
      engine::GameObject& group = engine.createObject("Group");
      choice.*field = group;
      groups.push_back(&group);
    }
    // The only level with a scene of its own; Wolflevel3, which is not listed, loads "GamePlay".
    choice.levelScenes = {{"Staglevel1", "Level8"}};
    return choice;
  }
  std::vector<int> groupsOn() const {
    std::vector<int> on;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  }

  std::vector<engine::GameObject*> groups;
};

TEST_F(LevelsChoiceTest, ShowsTheSelectedAnimalsGroupAndClearsEveryLevelFlag) {
  struct Case {
    std::optional<int> selected;
    std::vector<int> on;
  };
  // The case without a value must come first, since the store is kept between rounds. An index
  // outside 0..5 leaves all six groups on, yet the flags are still cleared.
  const Case cases[] = {
      {std::nullopt, {0}},      // never written: the stag group
      {3, {3}},                 // boar
      {5, {5}},                 // duck
      {6, {0, 1, 2, 3, 4, 5}},  // no such group: as the scene has them
      {-1, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    if (c.selected) prefs->setInt(game::keys::kSelectedAnimal, *c.selected);
    // Every flag is raised again in each round, so the zeros below come from this round's screen.
    for (const std::string& key : game::keys::allLevelFlagKeys()) prefs->setInt(key, 1);
    LevelsChoice& choice = addChoice();
    stepFrames(1);

    EXPECT_EQ(groupsOn(), c.on) << c.selected.value_or(-99);
    for (const std::string& key : game::keys::allLevelFlagKeys()) {
      EXPECT_EQ(prefs->getInt(key), 0) << key;
    }
    // Removes this round's screen so that it cannot act alongside the next one.
    engine.destroyNow(choice.gameObject());
  }
}

TEST_F(LevelsChoiceTest, TheCarouselsAnimalPicksTheLevelGroup) {
  auto& carousel = addScreen<AnimalSecletion>("Carousel");
  for (const char* name : kAnimalNames) carousel.Animals.emplace_back(engine.createObject(name));
  carousel.AnimalName = engine.createObject("Name").addComponent<engine::Text>();
  stepFrames(1);
  carousel.call("OnClick", 1);
  carousel.call("OnClick", 1);  // wolf

  // Created after the clicks, because the group is picked in its first frame: from 0, two steps of
  // +1 store 2, the wolf.
  addChoice();
  stepFrames(1);
  EXPECT_EQ(groupsOn(), std::vector<int>{2});
}

TEST_F(LevelsChoiceTest, PlayLevelMarksTheLevelAfterTheClearAndLoadsItsScene) {
  LevelsChoice& choice = addChoice();
  // The clearing of the flags happens in this frame. PlayLevel has to come after it, or its flag
  // would be wiped.
  stepFrames(1);

  choice.call("PlayLevel", std::string("Wolflevel3"));
  EXPECT_EQ(prefs->getInt("Wolflevel3"), 1);
  EXPECT_EQ(sceneAfterFrame(), "GamePlay");
}

TEST_F(LevelsChoiceTest, PlayLevelLoadsTheSceneListedForItsKey) {
  LevelsChoice& choice = addChoice();
  stepFrames(1);

  choice.call("PlayLevel", std::string("Staglevel1"));
  EXPECT_EQ(prefs->getInt("Staglevel1"), 1);
  EXPECT_EQ(sceneAfterFrame(), "Level8");
}

TEST_F(LevelsChoiceTest, PlayLevelRefusesAKeyThatIsNotALevelFlag) {
  LevelsChoice& choice = addChoice();
  stepFrames(1);

  // The match is exact, including case: "wolflevel3" is refused where "Wolflevel3" is accepted. A
  // refused key is neither written nor followed by a scene switch.
  for (const char* key : {"wolflevel3", "Wolflevel9", "score", ""}) {
    choice.call("PlayLevel", std::string(key));
    EXPECT_FALSE(prefs->hasKey(key)) << key;
    EXPECT_FALSE(engine.sceneSwitchPending()) << key;
  }
  EXPECT_TRUE(engine.log().contains("not a level flag", engine::LogKind::Warning));
}

}  // namespace
}  // namespace game::classic::testing
