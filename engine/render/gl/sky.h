// The sky and the light of the outdoors, worked out once a frame from the sun's height, the
// scene's weather and the player's quality level, then used by the sky, the lit shapes and the
// weather particles alike:
//
//   const gl::SkyLook look = gl::skyLookFor({.sun = sun, .weather = settings.weather, ...});
//   skyPainter.draw(look, inverseViewProj, time);   // after the scene, on the far plane
//
// The sky is a gradient from the horizon to the zenith: blue by day, warm with the sun low, dark
// blue by night; a sun disc (a moon at night) and clouds whose cover follows the weather. Below
// the horizon the sun gives no light and casts no shadows: a dim moon lights the scene instead.
// skyLookFor needs no GL, so it is tested headless.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace engine::gl {

struct SkyInputs {
  bool hasSun = false;
  Vec3 sunTravel{0.0f, -1.0f, 0.0f};  // the way sunlight travels, normalised
  Vec3 sunLight{0.0f};                // the light's colour times its intensity
  Vec3 ambient{0.0f};                 // the scene's ambient colour times its intensity
  Vec3 tint{1.0f};                    // the sky material's, times its exposure
  Weather weather = Weather::Clear;
  bool clouds = true;  // the quality level draws clouds
  bool fog = true;     // the quality level draws fog
};

struct SkyLook {
  Vec3 zenith{0.0f};  // sky colours, tint and exposure applied
  Vec3 horizon{0.0f};
  Vec3 ground{0.0f};                    // below the horizon, where no terrain hides it
  Vec3 sunGlow{0.0f};                   // added to the horizon on the sun's side
  Vec3 sunPosition{0.0f};               // towards the sun (or the moon at night), normalised
  Vec3 disc{0.0f};                      // the sun's or moon's disc colour; black hides it
  float discSize = 0.0f;                // cosine of the disc's angular radius
  Vec3 lightTravel{0.0f, -1.0f, 0.0f};  // the direct light shapes are lit by: sun or moon
  Vec3 light{0.0f};
  bool sunShadows = false;  // only a sun above the horizon casts shadows
  Vec3 ambient{0.0f};
  Vec3 fogColour{0.0f};  // the horizon's, so far shapes melt into it
  float fogDensity = 0.0f;
  float cloudCover = 0.0f;  // 0 none drawn .. 1 overcast
  Vec3 cloudColour{1.0f};
  Vec3 particleColour{1.0f};  // what rain and snow look like in this light
};

// The sun's height as the sine of its elevation: 1 overhead, 0 on the horizon, below 0 at night.
float sunHeight(const SkyInputs& in);
SkyLook skyLookFor(const SkyInputs& in);
// Fog per metre the weather brings when the quality level draws fog.
float fogDensityFor(Weather weather);

// Draws the sky where nothing else was drawn. Where it would give the plain ground colour
// (look.ground, well below the horizon) it may leave whole rows of the screen out: clear the
// surface to that colour first. Needs a current GL context for its life.
class SkyPainter {
 public:
  SkyPainter();
  ~SkyPainter();
  SkyPainter(const SkyPainter&) = delete;
  SkyPainter& operator=(const SkyPainter&) = delete;

  void draw(const SkyLook& look, const Mat4& inverseViewProj, float time);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
