/*
 * Checks how a level fills with animals, replaces those that leave and decides when the mission is
 * cleared. Tests set up targets, loaders and mode, call startMission to build the scene and then
 * step time. The opening places animals one after another, and from then on EnemyDead answers each
 * departure with cash and, if there is something to spawn, a replacement. One loader follows the
 * target list and another draws species at random, each reached through its own shared slot. The
 * tally tests call CheckForLevelClear directly and count the clear screens it opens.
 */
#include "game/mission/level_loader.h"

#include <algorithm>
#include <set>

#include "mission_scene_fixture.h"

namespace game::mission::testing {
namespace {

using Mode = SniperMode::GamePlayMode;

// The usual loader builds its spawn list from these targets, so the order of the calls is the
// order in which the species appear. Call it before startMission.
void addTarget(Animals species, int count) {
  SniperMode::Constants::SelectedAnimals->push_back(AnimalCount{species, count});
}

class LevelLoaderTest : public MissionSceneTest {};

TEST_F(LevelLoaderTest, OpeningTakesTheSpawnListThenRepeatsTheLastTemplate) {
  addTarget(Animals::STAG, 2);
  addTarget(Animals::RABBIT, 1);
  usual.activeAtOnce = 2;
  usual.delay = 1;
  // The targets make the list stag, stag, rabbit. The opening takes the two stags, the first
  // departure brings the rabbit, and the next two repeat it, which ends in 3 rabbits beside 2
  // stags.
  startMission();
  stepFrames(1);
  EXPECT_EQ(countOf(Animals::STAG), 1) << "the first animal comes with the first frame";
  // That makes 59 frames, just short of the delay of 1 s at 60 frames a second. The 3 frames that
  // follow take it past.
  stepFrames(58);
  EXPECT_EQ(countOf(Animals::STAG), 1);
  stepFrames(3);
  EXPECT_EQ(countOf(Animals::STAG), 2) << "the next one Delay seconds later";
  stepSeconds(3.0);
  ASSERT_EQ(animals().size(), 2u) << "ActiveAtOnce animals, no more";

  LevelLoader& loader = *LevelLoader::UsualIns;
  // EnemyDead only reports a departure and removes no animal, which is why both stags are still
  // counted at the end.
  loader.EnemyDead();
  EXPECT_EQ(countOf(Animals::RABBIT), 1)
      << "the rest of the spawn list replaces the first departure";
  loader.EnemyDead();
  loader.EnemyDead();
  EXPECT_EQ(countOf(Animals::RABBIT), 3) << "then the last template, again and again";
  EXPECT_EQ(countOf(Animals::STAG), 2);
  EXPECT_EQ(score(), 9) << "3 cash for every departure";
  // The counter drops by one for each departure and is not held at zero.
  EXPECT_EQ(SniperMode::Constants::EnemyCounterThis, -3);
  for (AnimalController* animal : animals()) EXPECT_FALSE(animal->IsRandomSpawn);
}

TEST_F(LevelLoaderTest, OpeningEndsWhenTheSpawnListRunsOut) {
  addTarget(Animals::STAG, 1);
  addTarget(Animals::DUCK, 2);  // not in the catalogue: spawns nothing
  usual.activeAtOnce = 3;
  startMission();
  stepSeconds(5.0);
  EXPECT_EQ(animals().size(), 1u);
  // The two ducks leave no entry, so the list holds one template. Unlike a replacement, the
  // opening does not repeat it: it stops at one animal although three may be active.
  EXPECT_EQ(LevelLoader::UsualIns->Enemies, std::vector<std::string>{kStag});
}

TEST_F(LevelLoaderTest, NothingToSpawnStillCreditsTheDeparture) {
  usual.activeAtOnce = 2;  // no targets: an empty spawn list
  startMission();
  stepSeconds(3.0);
  ASSERT_TRUE(animals().empty());
  LevelLoader::UsualIns->EnemyDead();
  stepFrames(1);
  EXPECT_TRUE(animals().empty());
  EXPECT_EQ(score(), 3);
}

TEST_F(LevelLoaderTest, GroundAnimalsStartOnTheSurfaceAtTheirRoutesFirstPoint) {
  addTarget(Animals::STAG, 6);
  usual.activeAtOnce = 6;
  usual.delay = 0;
  startMission();
  // Half a second covers six spawns without a delay as well as the fall to the surface.
  stepSeconds(0.5);
  ASSERT_EQ(animals().size(), 6u);
  std::set<int> routesUsed;
  for (AnimalController* animal : animals()) {
    auto& agent = animal->gameObject().requireComponent<engine::NavAgent>();
    auto& petrol = animal->gameObject().requireComponent<Petrol>();
    ASSERT_EQ(petrol.points.size(), 3u);
    // The parent of the first patrol point tells which route was drawn, and the same index picks
    // the expected points.
    const int route = petrol.points[0]->parent() == routes[0] ? 0 : 1;
    routesUsed.insert(route);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(petrol.points[i]->transform().position(), kRoutePoints[route][i]);
    }
    EXPECT_TRUE(agent.isOnNavMesh()) << "dropped from 5 units up onto the surface";
    const engine::Vec3 at = animal->transform().position();
    EXPECT_LT(at.y, 0.3f);
    // Only the horizontal distance counts, as height was checked on its own. The 0.6 leaves room
    // for the first steps along the route.
    EXPECT_LT(glm::distance(engine::Vec2(at.x, at.z),
                            engine::Vec2(kRoutePoints[route][0].x, kRoutePoints[route][0].z)),
              0.6f);
  }
  // With even, independent draws all six would fall on one route in 2 of 64 cases. A change in how
  // or in what order random numbers are drawn can therefore upset this check.
  EXPECT_EQ(routesUsed.size(), 2u) << "six draws over two routes use both";
  EXPECT_TRUE(engine.log().contains("Filling"));
}

TEST_F(LevelLoaderTest, RandomLoaderReplacesWithoutEndAndDrawsFlightDirections) {
  withUsualLoader = false;
  withRandomLoader = true;
  random.activeAtOnce = 1;
  // With a single flying species in the catalogue every draw is an eagle, so each animal has a
  // follower whose direction can be read.
  auto eagles = std::make_shared<LevelManager>();
  eagles->Animalslist = {{Animals::EAGLE, kEagle}};
  random.catalogue = eagles;
  startMission();
  stepFrames(1);
  ASSERT_TRUE(LevelLoader::RandomIns);
  EXPECT_FALSE(LevelLoader::UsualIns);
  EXPECT_TRUE(LevelLoader::RandomIns->KilledAnimals.empty()) << "no tally";
  ASSERT_EQ(animals().size(), 1u);
  auto& first = animals()[0]->gameObject().requireComponent<kit::SplineFollower>();
  EXPECT_EQ(first.path(), flightPath);
  EXPECT_FALSE(first.reverse) << "the opening flies paths as authored";

  // Kept by pointer so the loop below can leave it out: it flies forward by rule, and counting it
  // would make one of the two directions certain.
  const AnimalController* opening = animals()[0];
  std::set<bool> directions;
  for (int i = 0; i < 20; ++i) LevelLoader::RandomIns->EnemyDead();
  // EnemyDead does not hold replacements to activeAtOnce, so 1 from the opening and 20
  // replacements make 21. The cash is 20 * 3 = 60.
  ASSERT_EQ(animals().size(), 21u);
  for (AnimalController* animal : animals()) {
    EXPECT_TRUE(animal->IsRandomSpawn);
    auto& follower = animal->gameObject().requireComponent<kit::SplineFollower>();
    EXPECT_EQ(follower.path(), flightPath);
    if (animal != opening) directions.insert(follower.reverse);
  }
  EXPECT_EQ(directions.size(), 2u) << "replacements fly either way";
  EXPECT_EQ(score(), 60);
}

TEST_F(LevelLoaderTest, RandomDrawsRepeatWithTheSeed) {
  withUsualLoader = false;
  withRandomLoader = true;
  random.activeAtOnce = 8;
  random.delay = 0;
  auto spawnOrder = [this](std::uint64_t seed) {
    // Seeded before the mission starts, so that the draws of the opening come from this seed too.
    // The second call must begin with a fresh scene, or animals() would list 16 instead of 8.
    engine.random().reseed(seed);
    startMission();
    stepSeconds(0.5);
    std::vector<Animals> order;
    for (AnimalController* animal : animals()) order.push_back(animal->AnimalType);
    return order;
  };
  const std::vector<Animals> first = spawnOrder(7);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(spawnOrder(7), first);
}

TEST_F(LevelLoaderTest, DestroyedLoaderLeavesItsSlotEmpty) {
  withRandomLoader = true;
  startMission();
  stepFrames(1);
  ASSERT_TRUE(LevelLoader::UsualIns);
  engine.destroy(LevelLoader::UsualIns->gameObject());
  stepFrames(1);
  // A loader may clear only its own slot: the random loader is still alive and has to stay
  // reachable.
  EXPECT_FALSE(LevelLoader::UsualIns);
  EXPECT_TRUE(LevelLoader::RandomIns);
  EXPECT_EQ(LevelLoader::spawnerOf(false), nullptr);

  AnimalController& stag = placeAnimal(kStag, engine::Vec3(0.0f, 0.0f, 5.0f));
  // The escape is still counted as a miss. Cash and replacement come from a loader, and here there
  // is none to report to.
  stag.escapedAtPathEnd();
  EXPECT_EQ(DragonCounter::Missedanimals, 1);
  EXPECT_EQ(score(), 0) << "no loader, no replacement and no cash";
}

struct EmptyListCase {
  const char* name;
  bool random;
  Animals species;
  bool routes;
  bool flightPaths;
  bool emptyCatalogue;
  // Text the logged error must contain, namely the name of the list that turned out empty.
  const char* error;
};

class LoaderEmptyListTest : public MissionSceneTest,
                            public ::testing::WithParamInterface<EmptyListCase> {};

TEST_P(LoaderEmptyListTest, DrawingFromAnEmptyListIsAnError) {
  const EmptyListCase& c = GetParam();
  // A reference, so that the changes below reach the setup that startMission reads.
  LoaderSetup& setup = c.random ? random : usual;
  withUsualLoader = !c.random;
  withRandomLoader = c.random;
  setup.activeAtOnce = 1;
  setup.routes = c.routes;
  setup.flightPaths = c.flightPaths;
  if (c.emptyCatalogue) setup.catalogue = std::make_shared<LevelManager>();
  addTarget(c.species, 1);
  startMission();
  stepFrames(2);
  EXPECT_TRUE(loggedError(c.error)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Lists, LoaderEmptyListTest,
                         ::testing::Values(EmptyListCase{"no routes", false, Animals::STAG, false,
                                                         true, false, "GroundPaths"},
                                           EmptyListCase{"no flight paths", false, Animals::EAGLE,
                                                         true, false, false, "FlyPaths"},
                                           EmptyListCase{"no species", true, Animals::STAG, true,
                                                         true, true, "Animalslist"}),
                         [](const ::testing::TestParamInfo<EmptyListCase>& test) {
                           std::string name = test.param.name;
                           // Test names may hold only letters, digits and underscores, so "no
                           // routes" becomes "no_routes".
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// --- Tally and clear test -----------------------------------------------------------------------

struct ClearCase {
  const char* name;
  std::vector<AnimalCount> targets;
  std::vector<Animals> kills;
  Mode mode;
  // Clear screens opened so far, not those added by one kill. It needs an entry for each kill,
  // because the test indexes it without checking its length.
  std::vector<int> clearScreensAfterEachKill;
};

class ClearTest : public MissionSceneTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, ClearsOnlyWhenEveryTallyEqualsItsTarget) {
  const ClearCase& c = GetParam();
  *SniperMode::Constants::SelectedAnimals = c.targets;
  SniperMode::Constants::CurrentSelectedMode = c.mode;
  startMission();
  stepFrames(1);
  ASSERT_EQ(totalKilled->text, "0");
  for (std::size_t i = 0; i < c.kills.size(); ++i) {
    // No frame is stepped before the two checks, so the total and the clear screen have to be
    // updated within this call.
    LevelLoader::UsualIns->CheckForLevelClear(c.kills[i]);
    EXPECT_EQ(totalKilled->text, std::to_string(i + 1)) << "every kill is in the total";
    EXPECT_EQ(opened(kClearMenu), c.clearScreensAfterEachKill[i]) << "after kill " << i + 1;
  }
}

// Clearing asks for equality. In above_target the stags reach 1, 2 and 3 against a target of 1, so
// only the first kill opens a screen. Rabbits without a target leave the stag tally alone: the
// first one finds 0 of 1 and opens nothing, while the last finds 1 of 1 and opens a second screen.
// The last three cases meet their target in modes that never show the screen.
INSTANTIATE_TEST_SUITE_P(
    Tally, ClearTest,
    ::testing::Values(
        ClearCase{"met_exactly", {{Animals::STAG, 1}}, {Animals::STAG}, Mode::Story, {1}},
        ClearCase{"two_species",
                  {{Animals::STAG, 2}, {Animals::RABBIT, 1}},
                  {Animals::STAG, Animals::RABBIT, Animals::STAG},
                  Mode::Story,
                  {0, 0, 1}},
        ClearCase{"above_target_stays_unmet",
                  {{Animals::STAG, 1}},
                  {Animals::STAG, Animals::STAG, Animals::STAG},
                  Mode::Story,
                  {1, 1, 1}},
        ClearCase{"untargeted_kills_clear_again_while_met",
                  {{Animals::STAG, 1}},
                  {Animals::RABBIT, Animals::STAG, Animals::RABBIT},
                  Mode::Story,
                  {0, 1, 2}},
        ClearCase{"species_missing_from_catalogue_counts_as_met",
                  {{Animals::DUCK, 1}, {Animals::STAG, 1}},
                  {Animals::STAG},
                  Mode::Story,
                  {1}},
        ClearCase{"no_targets", {}, {Animals::RABBIT}, Mode::Story, {1}},
        ClearCase{"free_hunting", {{Animals::STAG, 1}}, {Animals::STAG}, Mode::FreeHunting, {0}},
        ClearCase{"contract", {{Animals::STAG, 1}}, {Animals::STAG}, Mode::ContractKilling, {0}},
        ClearCase{"zombie", {{Animals::STAG, 1}}, {Animals::STAG}, Mode::Zombie, {0}}),
    [](const ::testing::TestParamInfo<ClearCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::mission::testing
