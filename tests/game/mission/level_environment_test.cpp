/*
 * Checks the code that sets a level up: which objects and weapons a game mode turns on, how
 * spawners hold back until play begins, how kills lower a counter, and how the time of day drives
 * sun, sky and ambient light. The mode tests set the mode, and where needed the stored purchases,
 * before they load the scene, because the mode switch reads them in its first frame. The spawner
 * test then adds and removes a mission controller and watches the hold condition change. The
 * lighting test changes the time of day and counts the probe's render requests to tell when the
 * lighting was applied.
 */
#include "game/mission/level_environment.h"

#include <string>
#include <vector>

#include "game/classic/mission_clock.h"
#include "game/state/saved_keys.h"
#include "kits/spawners/spawner.h"
#include "scene_services_fixture.h"

namespace game::mission::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using Mode = SniperMode::GamePlayMode;

// --- EnviroActive ---------------------------------------------------------------------------

struct ModeCase {
  const char* name;
  Mode mode;
  // Whether the object still exists, not whether it is active: free hunting destroys it, which is
  // why the fixture watches it through a Ref. The three flags below are about being active.
  bool contractKept;
  bool freeHunting;
  bool animalSpawner;
  bool zombieSpawner;
  // The expected haveWeapon flags of rifles 0 to 2, in the order in which they hang under the
  // holder.
  std::vector<bool> rifles;
  bool assaultInHand;  // the sniper put away, the equipped assault rifle shown
};

// Needs no behaviour of its own, as the test only reads whether the mode switch left it enabled.
struct SniperControl : engine::Behaviour {};

// Rifles start as {not owned, not owned, owned}; the store has rifle 1 bought and a stray value
// under rifle 2's key.
const std::vector<bool> kRiflesUntouched{false, false, true};
// Rifle 0 becomes owned without any stored purchase, rifle 1 through its key, and rifle 2 loses
// the flag it started with although its key holds 1.
const std::vector<bool> kRiflesBought{true, true, false};

class EnviroActiveTest : public SceneServicesTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void buildScene() {
    auto object = [&](const char* name, bool active, GameObject* parent = nullptr) {
      GameObject& o = engine.createObject(name, parent);
      // The state is set before any component is added, so a spawner placed on an inactive object
      // does not start until the mode switch turns that object on.
      o.setActive(active);
      return &o;
    };
    enviro = object("Enviro", false);
    freeHunting = object("FreeHunting", false);
    contract = object("ContractKilling", true);
    animalSpawner = object("AnimalSpawner", false);
    animalSpawner->addComponent<kit::AnimalSpawner>();
    zombieSpawner = object("ZombieSpawner", false);
    zombieSpawner->addComponent<kit::ZombieSpawner>();
    GameObject* holder = object("wapon", true);
    for (std::size_t i = 0; i < kRiflesUntouched.size(); ++i) {
      auto& rifle = object("Rifle", true, holder)->addComponent<kit::AssaultRifle>();
      rifle.haveWeapon = kRiflesUntouched[i];
      rifles.push_back(&rifle);
    }
    // The object is active and its references are filled in only after the component is attached.
    // This works because the switch does its job in the first frame and not on being added.
    auto& mode = engine.createObject("ModeSwitch").addComponent<EnviroActive>();
    mode.enviro = enviro;
    mode.FreeHunting = freeHunting;
    mode.ContractKilling = contract;
    mode.AnimalSpawner = animalSpawner;
    mode.ZombieSpawner = zombieSpawner;
    mode.wapon = holder;
    sniperModel = object("SniperRifle", true);
    sniperControl = &sniperModel->addComponent<SniperControl>();
    mode.sniperGear = {sniperModel};
    mode.sniperControls = {engine::Ref<engine::Behaviour>(*sniperControl)};
    wapon = holder;
  }

  void loadScene() {
    // The builder runs inside loadSceneNow, so mode and preferences must be in place before this
    // method is called. The single step then lets the mode switch act.
    engine.setBuild("test", {{"Free Hunting", [this](engine::Engine&) { buildScene(); }}});
    engine.loadSceneNow(0);
    stepFrames(1);
  }

  std::vector<bool> rifleFlags() const {
    std::vector<bool> flags;
    for (const kit::AssaultRifle* rifle : rifles) flags.push_back(rifle->haveWeapon);
    return flags;
  }

  GameObject* enviro = nullptr;
  // These are Refs because a mode may destroy what they point at, and a test must be able to ask
  // whether it is still there.
  Ref<GameObject> freeHunting, contract, animalSpawner, zombieSpawner;
  std::vector<kit::AssaultRifle*> rifles;
  Ref<GameObject> sniperModel, wapon;
  SniperControl* sniperControl = nullptr;
};

TEST_P(EnviroActiveTest, TurnsOnWhatTheModeAsksFor) {
  const ModeCase& c = GetParam();
  SniperMode::Constants::CurrentSelectedMode = c.mode;
  prefs->setInt(game::keys::arKey(1), 1);
  prefs->setInt(game::keys::arKey(2), 1);
  prefs->setInt(game::keys::kGun, 1);  // assault rifle 1 equipped in the assault modes
  loadScene();

  EXPECT_TRUE(enviro->activeSelf());
  EXPECT_EQ(static_cast<bool>(contract), c.contractKept);
  EXPECT_EQ(freeHunting->activeSelf(), c.freeHunting);
  EXPECT_EQ(animalSpawner->activeSelf(), c.animalSpawner);
  EXPECT_EQ(zombieSpawner->activeSelf(), c.zombieSpawner);
  EXPECT_EQ(rifleFlags(), c.rifles);
  EXPECT_EQ(sniperModel->activeSelf(), !c.assaultInHand);
  EXPECT_EQ(sniperControl->enabled(), !c.assaultInHand);
  std::vector<bool> shown;
  for (const kit::AssaultRifle* rifle : rifles) shown.push_back(rifle->isActiveAndEnabled());
  // In the assault modes only the equipped rifle, index 1, may show. In the others all three stay
  // out of sight, even those that are owned.
  const std::vector<bool> inHand =
      c.assaultInHand ? std::vector<bool>{false, true, false} : std::vector<bool>(3, false);
  EXPECT_EQ(shown, inHand);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnviroActiveTest,
                         ::testing::Values(ModeCase{"Story", Mode::Story, true, false, false, false,
                                                    kRiflesBought, false},
                                           ModeCase{"FreeHunting", Mode::FreeHunting, false, true,
                                                    false, false, kRiflesUntouched, false},
                                           ModeCase{"ContractKilling", Mode::ContractKilling, true,
                                                    false, true, false, kRiflesBought, true},
                                           ModeCase{"Zombie", Mode::Zombie, true, false, false,
                                                    true, kRiflesBought, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A spawner turned on with the scene would send its creatures at a player still reading the
// objective; they wait for Play instead.
TEST_F(EnviroActiveTest, TheCreaturesOfTheSpawnerItTurnsOnWaitForPlay) {
  // The other two modes turn no spawner on, so they have no hold condition to check.
  const struct {
    Mode mode;
    Ref<GameObject>* setup;
  } cases[] = {{Mode::ContractKilling, &animalSpawner}, {Mode::Zombie, &zombieSpawner}};
  for (const auto& c : cases) {
    SniperMode::Constants::CurrentSelectedMode = c.mode;
    loadScene();
    const kit::Spawner& spawner = (*c.setup)->requireComponent<kit::Spawner>();
    // The condition looks at the scene afresh on each call, so one spawner can be followed from no
    // controller, through the shown objective, to Play.
    ASSERT_TRUE(spawner.holdWhile);
    EXPECT_FALSE(spawner.holdWhile()) << "no mission controller: nothing to wait for";
    auto& clock = engine.createObject("GameController").addComponent<GUI_Controller>();
    stepFrames(1);
    EXPECT_TRUE(spawner.holdWhile()) << "objective still shown";
    clock.overmethod();
    EXPECT_FALSE(spawner.holdWhile()) << "after Play";
    // The controller has to be gone before the next round, whose first check expects that there is
    // none.
    engine.destroy(clock.gameObject());
    stepFrames(1);
  }
}

using AssaultKillsTest = SceneServicesTest;

TEST_F(AssaultKillsTest, LowerTheLegacyEnemyCounterOncePerCreature) {
  // Has to come before the kill, since it ties creature deaths to the counter.
  countAssaultKills();
  Constants::EnemyCounter = 5;
  // Two counters share this name in different scopes. Starting both at 5 shows that the kill
  // lowers the first one and leaves this one alone.
  SniperMode::Constants::EnemyCounter = 5;
  auto& zombie = engine.createObject("Zombie").addComponent<kit::CreatureHealth>();
  zombie.ApplyDamage(60.0f);
  EXPECT_EQ(Constants::EnemyCounter, 5);
  // One hit of 60 does not kill but two do. The third finds the creature already dead and must not
  // count again, so the counter goes from 5 to 4 and not to 3.
  zombie.ApplyDamage(60.0f);
  zombie.ApplyDamage(60.0f);  // lands in the same frame, after the kill
  EXPECT_EQ(Constants::EnemyCounter, 4);
  EXPECT_EQ(SniperMode::Constants::EnemyCounter, 5);
}

// --- SimpleDayNight -------------------------------------------------------------------------

class SimpleDayNightTest : public SceneServicesTest {
 protected:
  SimpleDayNightTest() {
    GameObject& sunObject = engine.createObject("Sun");
    // The pitch of 30 and the heading of 0 have to be overwritten, while the roll of 10 must
    // survive.
    sunObject.transform().setEulerAngles(Vec3(30.0f, 0.0f, 10.0f));
    sun = &sunObject.addComponent<engine::Light>();
    probe = &engine.createObject("Probe").addComponent<engine::ReflectionProbe>();
    sky = std::make_shared<engine::SkyMaterial>();
    GameObject& lighting = engine.createObject("Lighting");
    lighting.setActive(false);  // filled first, like a scene builder would
    dayNight = &lighting.addComponent<SimpleDayNight>();
    dayNight->lightSource = sun;
    dayNight->skysphereMat = sky;
    dayNight->reflectionProbe = probe;
    dayNight->sunYRotation = 45.0f;
    dayNight->lightIntensityCurve = KeyframeCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    dayNight->ambientIntensityCurve = KeyframeCurve({{0.0f, 0.2f}, {0.5f, 0.8f}, {1.0f, 0.2f}});
    lighting.setActive(true);
  }

  void expectLighting(float pitch, float intensity, float exposure, float ambient) {
    const engine::Quat expected = engine::fromEuler(Vec3(pitch, 45.0f, 10.0f));
    // Both signs of a quaternion mean the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(sun->transform().rotation(), expected)), 1.0f, 1e-5f)
        << "pitch from the time of day, heading from sunYRotation, roll kept";
    EXPECT_NEAR(sun->intensity, intensity, 1e-5f);
    EXPECT_NEAR(sky->exposure(), exposure, 1e-5f);
    EXPECT_NEAR(engine.service<engine::RenderSettings>().ambient.intensity, ambient, 1e-5f);
  }

  engine::Light* sun = nullptr;
  engine::ReflectionProbe* probe = nullptr;
  std::shared_ptr<engine::SkyMaterial> sky;
  SimpleDayNight* dayNight = nullptr;
};

TEST_F(SimpleDayNightTest, AppliesOnceInTheFirstFrameAndAgainOnlyWhenTheTimeChanges) {
  stepFrames(1);
  EXPECT_EQ(probe->renderRequests(), 1);
  // The starting time of day is 0.5, where the light curve peaks at 1 and the ambient curve at
  // 0.8. The sun gets 1.1 times its curve value, and its pitch is 0.
  expectLighting(0.0f, 1.1f, 0.4f, 0.8f);

  sun->intensity = 3.0f;  // someone else's change stays while the time of day stands
  stepFrames(30);
  EXPECT_EQ(probe->renderRequests(), 1);
  EXPECT_FLOAT_EQ(sun->intensity, 3.0f);

  dayNight->timeOfDay = 0.75f;
  stepFrames(1);
  EXPECT_EQ(probe->renderRequests(), 2);
  // At 0.75 both curves are halfway down. The light curve gives 0.5, so the sun gets 1.1 * 0.5 =
  // 0.55, and the ambient curve gives 0.2 + 0.6 * 0.5 = 0.5. The sky's exposure is half the
  // ambient value, here as in the first check.
  expectLighting(45.0f, 0.55f, 0.25f, 0.5f);
  // The time last applied is kept here, and as long as timeOfDay equals it the lighting is left
  // alone.
  EXPECT_FLOAT_EQ(dayNight->_prevTimeOfDay, 0.75f);
}

}  // namespace
}  // namespace game::mission::testing
