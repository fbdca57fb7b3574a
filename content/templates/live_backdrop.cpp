/*
 * Builds a small living landscape: a patch of ground, animals on it and, as the settings ask,
 * scenery, daylight and a camera. The height field comes first because everything standing on the
 * ground takes its height from it; the walkers share ownership and go on reading it as they move.
 * Layout is computed from indices, not random numbers, so the same settings give the same scene.
 * After building, BackdropWalker moves the animals round their circles and BackdropDrift sways the
 * camera.
 */
#include "content/templates/live_backdrop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/art/creature_models.h"
#include "content/templates/layers.h"
#include "content/templates/play_on_start.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/mission/level_environment.h"
#include "game/state/scene_names.h"

namespace content {
namespace {

constexpr float kHalfSize = 70.0f;  // small: a few hundred ground cells
constexpr float kCellSize = 3.5f;
// Trees stand less than 50 m from this focus, so even one due north stays within the patch's 70 m
// half size. Raising this or the trees' greatest distance would put some beyond the edge.
constexpr float kFocusAhead = 20.0f;  // the herd grazes this far north of the patch's centre
constexpr int kTrees = 34;
constexpr int kRocks = 9;

// The result is from 0 up to 1 for negative input too: -0.25 gives 0.75. The scenery multiplies an
// index by a constant and keeps this part to get a spread of values that repeats on each build.
float fract(float v) { return v - std::floor(v); }

// Gentle swells in the middle, rising to hills round the edge so the horizon is not a cliff.
float heightAt(const LiveBackdrop& backdrop, engine::Vec2 from) {
  // The offset is measured from the patch's centre, so the terrain keeps its shape wherever the
  // backdrop is placed.
  const float r = glm::length(from);
  const float swell = backdrop.swell * std::sin(0.11f * from.x) * std::cos(0.08f * from.y);
  const float rise = std::max(0.0f, r - backdrop.flatRadius);
  // The rise starts at zero on the flat radius and grows with the square, so there is no crease
  // where the hills begin: 10 m further out adds 0.6 m, 30 m adds 5.4 m.
  return swell + 0.006f * rise * rise;
}

std::shared_ptr<engine::HeightField> groundOf(const LiveBackdrop& backdrop) {
  const engine::Vec2 at = backdrop.at;
  auto field = std::make_shared<engine::HeightField>();
  field->cellSize = kCellSize;
  // One more sample than cells, so both edges have a height: 140 / 3.5 is 40 cells, hence 41
  // samples a side. Rounding keeps a small float error from losing a column.
  field->columns = field->rows = static_cast<int>(std::lround(2.0f * kHalfSize / kCellSize)) + 1;
  field->origin = engine::Vec3(at.x - kHalfSize, 0.0f, at.y - kHalfSize);
  field->heights.resize(static_cast<std::size_t>(field->columns) *
                        static_cast<std::size_t>(field->rows));
  for (int z = 0; z < field->rows; ++z) {
    for (int x = 0; x < field->columns; ++x) {
      const engine::Vec2 from(static_cast<float>(x) * kCellSize - kHalfSize,
                              static_cast<float>(z) * kCellSize - kHalfSize);
      // Heights are stored row by row along z, with x running fastest.
      field->heights[static_cast<std::size_t>(z * field->columns + x)] = heightAt(backdrop, from);
    }
  }
  return field;
}

engine::Vec3 onGround(const engine::HeightField& ground, engine::Vec2 at, float lift = 0.0f) {
  return {at.x, ground.heightAt(at.x, at.y) + lift, at.y};
}

// True where a tree or rock would stand in an animal's way or right in front of the camera.
bool keptClear(const LiveBackdrop& backdrop, engine::Vec2 focus, engine::Vec2 spot) {
  for (const BackdropAnimal& animal : backdrop.animals) {
    // The first test keeps a band 2.5 m to either side of the animal's circle clear, the second
    // the middle, where an animal of radius 0 stands. For a radius of 6 m, spots from 3.5 to 8.5 m
    // and those under 2.5 m from the centre are refused.
    if (std::abs(glm::distance(spot, backdrop.at + animal.centre) - animal.radius) < 2.5f ||
        glm::distance(spot, backdrop.at + animal.centre) < 2.5f) {
      return true;
    }
  }
  const engine::Vec2 fromFocus = spot - focus;
  // The y of these 2D points is the world's z, so this clears a strip 32 m wide from 4 m beyond
  // the focus back past the camera.
  return fromFocus.y < 4.0f && std::abs(fromFocus.x) < 16.0f;  // the camera's side of the herd
}

// Trees and rocks on a golden-angle spiral round the herd; nothing carries a collider.
void buildScenery(engine::GameObject& root, const LiveBackdrop& backdrop,
                  const engine::HeightField& ground, engine::Vec2 focus) {
  engine::Engine& engine = root.engine();
  engine::GameObject& trees = engine.createObject("Trees", &root);
  for (int i = 0; i < kTrees; ++i) {
    const float angle = glm::radians(137.5f * static_cast<float>(i));
    // Between 12 and 50 m from the focus: tree 0 stands at about 35.5 m, tree 1 at about 21 m.
    const float distance = 12.0f + 38.0f * fract(0.618034f * static_cast<float>(i + 1));
    const engine::Vec2 spot = focus + distance * engine::Vec2(std::sin(angle), std::cos(angle));
    // A refused spot is skipped, not replaced, so there may be fewer than kTrees trees, while the
    // others keep their places.
    if (keptClear(backdrop, focus, spot)) continue;
    const std::string file = art::treeFile(backdrop.trees, i);
    const float height = 7.0f + 5.0f * fract(0.377f * static_cast<float>(i));
    engine::GameObject& tree = engine.createObject("Tree", &trees);
    // Sunk by 10 cm so that the trunk's foot does not show a gap on sloping ground.
    tree.transform().setPosition(onGround(ground, spot, -0.1f));
    // Dividing by the file's own height makes the tree come out at the chosen 7 to 12 m: a 4 m
    // model wanted at 7 m is scaled by 1.75.
    art::showPlaced(tree, file,
                    {.yaw = std::fmod(97.0f * static_cast<float>(i), 360.0f),
                     .scale = engine::Vec3(height / art::treeFileHeight(file))});
  }
  engine::GameObject& rocks = engine.createObject("Rocks", &root);
  for (int i = 0; i < kRocks; ++i) {
    // Start and step differ from the trees' angles, so the rocks do not fall into the same spiral.
    const float angle = glm::radians(71.0f + 151.0f * static_cast<float>(i));
    const float distance = 8.0f + 20.0f * fract(0.4142f * static_cast<float>(i + 1));
    const engine::Vec2 spot = focus + distance * engine::Vec2(std::sin(angle), std::cos(angle));
    if (keptClear(backdrop, focus, spot)) continue;
    const float size = 0.8f + 1.4f * fract(0.732f * static_cast<float>(i));
    engine::GameObject& rock = engine.createObject("Rock", &rocks);
    rock.transform().setPosition(onGround(ground, spot, 0.1f * size));
    art::showPlaced(
        rock, art::rockFile(i),
        {.yaw = std::fmod(53.0f * static_cast<float>(i), 360.0f), .scale = engine::Vec3(size)});
  }
}

void buildAnimals(engine::GameObject& root, const LiveBackdrop& backdrop,
                  const std::shared_ptr<const engine::HeightField>& ground) {
  engine::Engine& engine = root.engine();
  engine::GameObject& herd = engine.createObject("Herd", &root);
  for (const BackdropAnimal& animal : backdrop.animals) {
    engine::GameObject& object = engine.createObject(animal.model, &herd);
    engine::MeshModel& model = art::showCreature(object, animal.model);
    art::addCreatureClips(object.addComponent<engine::ClipPlayer>(), model);
    object.addComponent<PlayOnStart>().clip = animal.speed > 0.0f ? "Walk" : "Idle1";
    auto& walker = object.addComponent<BackdropWalker>();
    walker.ground = ground;
    walker.centre = backdrop.at + animal.centre;
    walker.radius = animal.radius;
    walker.speed = animal.speed;
    walker.degrees = animal.startDegrees;
    // Placed at once, because a standing animal's everyFrame returns early and would leave it at
    // its starting position for good.
    walker.place();
  }
}

// The sun and sky by the backdrop's time of day, lit as the sites are.
void buildDaylight(engine::GameObject& root, const LiveBackdrop& backdrop) {
  engine::Engine& engine = root.engine();
  engine::GameObject& sun = engine.createObject("Sun", &root);
  auto& light = sun.addComponent<engine::Light>();
  light.colour = {1.0f, 0.96f, 0.88f, 1.0f};
  auto sky = std::make_shared<engine::SkyMaterial>();
  // The settings service may be absent; the sky is then still given to the daylight component.
  // When present, both hold the same material, so changes made through one are seen by the other.
  if (auto* settings = engine.findService<engine::RenderSettings>()) {
    settings->ambient.colour = {0.3f, 0.31f, 0.33f, 1.0f};
    settings->skyMaterial = sky;
  }
  auto& daylight = sun.addComponent<SimpleDayNight>();
  daylight.lightSource = light;
  daylight.skysphereMat = sky;
  daylight.reflectionProbe = sun.addComponent<engine::ReflectionProbe>();
  // These two calls work on the component, so its light, sky and probe are filled in first.
  lightOutdoors(daylight);
  applySky(engine, daylight, backdrop.sky, backdrop.sunHeading);
}

void buildCamera(engine::GameObject& root, engine::Vec3 focus) {
  engine::GameObject& eye = root.engine().createObject("BackdropCamera", &root);
  eye.setTag(game::names::tags::kMainCamera);
  auto& camera = eye.addComponent<engine::Camera>();
  camera.farClip = 400.0f;
  auto& drift = eye.addComponent<BackdropDrift>();
  drift.focus = focus;
  // Gives the camera its view of the herd before its first update.
  drift.place();
}

}  // namespace

engine::GameObject& buildLiveBackdrop(engine::Engine& engine, const LiveBackdrop& backdrop,
                                      engine::GameObject* parent) {
  engine::GameObject& root = engine.createObject("MenuBackdrop", parent);
  const std::shared_ptr<const engine::HeightField> ground = groundOf(backdrop);
  engine::GameObject& terrain = engine.createObject("Terrain", &root);
  terrain.setLayer(layers::kTerrain);
  terrain.addComponent<engine::TerrainCollider>(*ground);
  terrain.addComponent<engine::TerrainLook>().setPalette(backdrop.ground);

  const engine::Vec2 focus = backdrop.at + engine::Vec2(0.0f, kFocusAhead);
  if (backdrop.scenery) buildScenery(root, backdrop, *ground, focus);
  buildAnimals(root, backdrop, ground);
  if (backdrop.daylight) buildDaylight(root, backdrop);
  // The camera aims 1 m above the ground at the focus, nearer the animals' bodies than their feet.
  if (backdrop.camera) buildCamera(root, onGround(*ground, focus, 1.0f));
  return root;
}

void BackdropWalker::everyFrame() {
  // A radius of zero would divide by zero below, and a speed of zero has nothing to move.
  if (speed <= 0.0f || radius <= 0.0f) return;
  // Speed over radius is the turn in radians per second: 1.2 m/s on a 6 m circle is 0.2, or about
  // 11.5 degrees a second. Wrapping at 360 keeps the float small, so tiny frame steps are not lost
  // in a long run.
  degrees = std::fmod(
      degrees + glm::degrees(speed * static_cast<float>(engine().time().deltaTime) / radius),
      360.0f);
  place();
}

// The heading is the tangent of the circle, so the animal faces the way it walks: at 0 degrees it
// stands east of the centre and faces north. Without a ground it is placed at height 0.
void BackdropWalker::place() {
  const float a = glm::radians(degrees);
  const engine::Vec2 at = centre + radius * engine::Vec2(std::cos(a), std::sin(a));
  const engine::Vec2 heading(-std::sin(a), std::cos(a));  // anticlockwise seen from above
  transform().setPosition(ground ? onGround(*ground, at) : engine::Vec3(at.x, 0.0f, at.y));
  transform().setRotation(engine::lookRotation(engine::Vec3(heading.x, 0.0f, heading.y)));
}

void BackdropDrift::everyFrame() { place(); }

// The position comes from the clock and not from the last frame, so no drift builds up. A quarter
// of the way through the period the sine is 1 and the camera is swayDegrees off due south of the
// focus; at half it is back in the middle. periodSeconds must not be zero.
void BackdropDrift::place() {
  const double phase = 6.283185307 * engine().time().time / static_cast<double>(periodSeconds);
  const float yaw = glm::radians(swayDegrees * static_cast<float>(std::sin(phase)));
  const engine::Vec3 at =
      focus + engine::Vec3(-distance * std::sin(yaw), height, -distance * std::cos(yaw));
  transform().setPosition(at);
  // Turning to the focus after moving keeps the herd in the centre of the view throughout the
  // sway.
  transform().setRotation(engine::lookRotation(focus - at));
}

}  // namespace content
