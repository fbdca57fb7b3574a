#include "engine/render/gl/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/gl_program.h"

namespace engine::gl {
namespace {

constexpr Vec3 kDayZenith{0.16f, 0.40f, 0.86f};
constexpr Vec3 kDayHorizon{0.64f, 0.79f, 0.95f};
constexpr Vec3 kLowZenith{0.24f, 0.34f, 0.62f};
constexpr Vec3 kWarmHorizon{1.0f, 0.56f, 0.30f};
// Brighter than a real night sky: the night's low exposure darkens them again, and a sky that
// reads as dark blue rather than black tells the player it is night, not a fault.
constexpr Vec3 kNightZenith{0.07f, 0.11f, 0.30f};
constexpr Vec3 kNightHorizon{0.16f, 0.22f, 0.42f};
constexpr Vec3 kGroundShade{0.45f, 0.42f, 0.38f};  // of the horizon's colour
constexpr Vec3 kWarmLight{1.0f, 0.55f, 0.30f};
constexpr Vec3 kMoonLight{0.10f, 0.13f, 0.22f};
constexpr Vec3 kMoonlitAmbient{0.03f, 0.04f, 0.08f};
constexpr Vec3 kMoonDisc{0.85f, 0.88f, 0.95f};
constexpr float kSunDiscSize = 0.9994f;  // about two degrees across
constexpr float kMoonDiscSize = 0.9996f;
constexpr int kCloudTexels = 128;

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float luminance(Vec3 c) { return glm::dot(c, Vec3(0.299f, 0.587f, 0.114f)); }

// How grey the weather makes the sky, and how much of the sun's light it lets through.
struct WeatherShade {
  float grey = 0.0f;
  float sunThrough = 1.0f;
  float cover = 0.2f;  // cloud cover drawn
  float brightness = 1.0f;
};

WeatherShade shadeOf(Weather weather) {
  switch (weather) {
    case Weather::Clear:
      return {0.0f, 1.0f, 0.2f, 1.0f};
    case Weather::Overcast:
      return {0.75f, 0.35f, 0.85f, 0.9f};
    case Weather::Fog:
      return {0.8f, 0.45f, 0.5f, 1.0f};
    case Weather::Rain:
      return {0.85f, 0.25f, 0.95f, 0.7f};
    case Weather::Snow:
      return {0.8f, 0.35f, 0.9f, 0.95f};
  }
  return {};
}

Vec3 greyed(Vec3 colour, float grey) {
  const Vec3 neutral = Vec3(luminance(colour)) * Vec3(0.95f, 0.97f, 1.0f);
  return glm::mix(colour, neutral, grey);
}

struct Gradient {
  Vec3 zenith, horizon, glow;
};

// The clear sky's colours for the sun's height h: night below about -0.2, warm near the
// horizon, blue from about a quarter of the way up.
Gradient clearGradient(float h) {
  const float night = 1.0f - smooth(-0.22f, 0.02f, h);
  const float low = smooth(-0.18f, 0.02f, h) * (1.0f - smooth(0.04f, 0.5f, h));
  Gradient g;
  g.zenith = glm::mix(glm::mix(kDayZenith, kLowZenith, low), kNightZenith, night);
  g.horizon = glm::mix(glm::mix(kDayHorizon, kWarmHorizon, low * 0.7f), kNightHorizon, night);
  g.glow = kWarmHorizon * (low * 0.6f);
  return g;
}

// Tileable value noise in a few octaves: the clouds' shapes, drawn once into a small texture.
std::vector<std::uint8_t> cloudNoise() {
  auto lattice = [](int x, int y, int period) {
    x = (x % period + period) % period;
    y = (y % period + period) % period;
    std::uint32_t n = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(period) * 83492791u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>((n ^ (n >> 16)) & 0xFFFFu) / 65535.0f;
  };
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kCloudTexels * kCloudTexels));
  for (int y = 0; y < kCloudTexels; ++y) {
    for (int x = 0; x < kCloudTexels; ++x) {
      float value = 0.0f, weight = 0.5f, total = 0.0f;
      for (int period = 4; period <= 32; period *= 2) {
        const float fx = static_cast<float>(x * period) / kCloudTexels;
        const float fy = static_cast<float>(y * period) / kCloudTexels;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = smooth(0.0f, 1.0f, fx - static_cast<float>(ix));
        const float ty = smooth(0.0f, 1.0f, fy - static_cast<float>(iy));
        const float top = glm::mix(lattice(ix, iy, period), lattice(ix + 1, iy, period), tx);
        const float bottom =
            glm::mix(lattice(ix, iy + 1, period), lattice(ix + 1, iy + 1, period), tx);
        value += weight * glm::mix(top, bottom, ty);
        total += weight;
        weight *= 0.5f;
      }
      texels[static_cast<std::size_t>(y * kCloudTexels + x)] =
          static_cast<std::uint8_t>(std::clamp(value / total, 0.0f, 1.0f) * 255.0f);
    }
  }
  return texels;
}

// The sky on a coarse grid over the screen, on the far plane. The gradient and the clouds'
// place on their plane overhead change slowly across the screen, so they are worked out per
// vertex; each pixel only looks up the clouds in a small noise texture.
constexpr int kGridColumns = 32;  // 40 pixels a cell at 1280 x 720
constexpr int kGridRows = 18;

constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform ivec2 uCells;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunGlow;
uniform vec2 uSunAcross;  // the sun's heading on the ground plane, normalised
uniform float uCloudCover;
uniform vec2 uDrift;
out vec3 vColour;
out vec3 vCloud;  // the clouds' texture place, and how much of them shows
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1),
                                   ivec2(0, 1));
void main() {
  int cell = gl_VertexID / 6;
  ivec2 corner = ivec2(cell % uCells.x, cell / uCells.x) + kCorners[gl_VertexID % 6];
  vec2 p = vec2(corner) / vec2(uCells) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = max(dir.y, 0.0);
  float toSun = max(dot(dir.xz, uSunAcross) * inversesqrt(dot(dir.xz, dir.xz) + 1e-8), 0.0);
  vec3 horizon = uHorizon + uSunGlow * toSun * toSun * (1.0 - up);
  vColour = dir.y >= 0.0 ? mix(horizon, uZenith, sqrt(up))
                         : mix(horizon, uGround, min(-dir.y * 4.0, 1.0));
  // Level below the horizon, so a cell across it blends sane places where no cloud shows.
  vCloud.xy = dir.xz / (up + 0.1) * 0.35 + uDrift;
  vCloud.z = uCloudCover > 0.0 ? smoothstep(0.01, 0.2, dir.y) : 0.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Shared by both sky shaders: how much cloud covers a pixel, from the vertex's cloud place.
constexpr const char* kCloudGlsl = R"(
uniform float uCloudCover;
uniform sampler2D uClouds;
float cloudAt(vec3 cloud) {
  float edge = 1.0 - uCloudCover;
  return smoothstep(edge - 0.12, edge + 0.18, texture(uClouds, cloud.xy).r) * cloud.z * 0.92;
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColour;
in vec3 vCloud;
uniform vec3 uCloudColour;
out vec4 fragColour;
void main() { fragColour = vec4(mix(vColour, uCloudColour, cloudAt(vCloud)), 1.0); }
)";

// The sun's (or moon's) disc, added on a small square round it after the rest of the sky: few
// pixels pay for its per-pixel shape. Seen through the same clouds as the sky behind it.
constexpr const char* kDiscVertex = R"(#version 330 core
uniform mat4 uViewProj;
uniform vec3 uSunPosition;
uniform float uHalfSize;  // of the square, at unit distance
uniform vec2 uDrift;
out vec3 vRay;
out vec3 vCloud;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 side = normalize(cross(uSunPosition, abs(uSunPosition.y) < 0.99 ? vec3(0.0, 1.0, 0.0)
                                                                         : vec3(1.0, 0.0, 0.0)));
  vec3 across = cross(side, uSunPosition);
  vRay = uSunPosition + (side * corner.x + across * corner.y) * uHalfSize;
  vec3 dir = normalize(vRay);
  vCloud.xy = dir.xz / (max(dir.y, 0.0) + 0.1) * 0.35 + uDrift;
  vCloud.z = uCloudCover > 0.0 ? smoothstep(0.01, 0.2, dir.y) : 0.0;
  gl_Position = (uViewProj * vec4(vRay, 0.0)).xyww;  // on the far plane
}
)";

constexpr const char* kDiscFragment = R"(#version 330 core
in vec3 vRay;
in vec3 vCloud;
uniform vec3 uSunPosition;
uniform vec3 uDisc;
uniform float uDiscSize;
out vec4 fragColour;
void main() {
  float facing = dot(vRay, uSunPosition) * inversesqrt(dot(vRay, vRay));
  float disc = smoothstep(uDiscSize, uDiscSize + 0.0002, facing);
  fragColour = vec4(uDisc * (disc * (1.0 - cloudAt(vCloud))), 1.0);
}
)";

// Below this the vertex shader gives the plain ground colour (and no cloud): 1 / 4 down, with a
// margin for the GPU's rounding.
constexpr float kPlainGroundBelow = -0.26f;

// The grid rows with anything but the plain ground colour, bottom row 0: from `first` up to
// before `end`. Looking level, the bottom quarter of the screen needs none.
struct GridRows {
  int first = 0, end = kGridRows;
};

GridRows rowsWithSky(const Mat4& inverseViewProj) {
  std::array<bool, kGridRows + 1> plainLine{};
  for (int row = 0; row <= kGridRows; ++row) {
    plainLine[static_cast<std::size_t>(row)] = true;
    for (int column = 0; column <= kGridColumns; ++column) {
      const Vec2 p = Vec2(column, row) / Vec2(kGridColumns, kGridRows) * 2.0f - 1.0f;
      const Vec4 nearPoint = inverseViewProj * Vec4(p, -1.0f, 1.0f);
      const Vec4 farPoint = inverseViewProj * Vec4(p, 1.0f, 1.0f);
      const Vec3 dir = glm::normalize(Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w);
      if (!(dir.y <= kPlainGroundBelow)) {
        plainLine[static_cast<std::size_t>(row)] = false;
        break;
      }
    }
  }
  const auto plainRow = [&](int row) {
    return plainLine[static_cast<std::size_t>(row)] && plainLine[static_cast<std::size_t>(row + 1)];
  };
  GridRows rows;
  while (rows.first < rows.end && plainRow(rows.first)) ++rows.first;
  while (rows.end > rows.first && plainRow(rows.end - 1)) --rows.end;
  return rows;
}

// A shader's source with the cloud GLSL after its first line (the #version).
std::string withClouds(const char* source) {
  std::string s(source);
  const std::size_t eol = s.find('\n');
  return s.substr(0, eol + 1) + kCloudGlsl + s.substr(eol + 1);
}

}  // namespace

float sunHeight(const SkyInputs& in) { return in.hasSun ? -in.sunTravel.y : -1.0f; }

float fogDensityFor(Weather weather) {
  switch (weather) {
    case Weather::Clear:
      return 0.0015f;
    case Weather::Overcast:
      return 0.004f;
    case Weather::Fog:
      return 0.03f;
    case Weather::Rain:
      return 0.006f;
    case Weather::Snow:
      return 0.008f;
  }
  return 0.0015f;
}

SkyLook skyLookFor(const SkyInputs& in) {
  const float h = sunHeight(in);
  const WeatherShade shade = shadeOf(in.weather);
  const Gradient g = clearGradient(h);
  const float night = 1.0f - smooth(-0.22f, 0.02f, h);
  SkyLook look;
  look.zenith = greyed(g.zenith, shade.grey) * shade.brightness * in.tint;
  look.horizon = greyed(g.horizon, shade.grey) * shade.brightness * in.tint;
  look.ground = look.horizon * kGroundShade;
  look.sunGlow = g.glow * (1.0f - shade.grey) * in.tint;

  // Above the horizon the sun lights the scene, warmer the lower it stands; below, the moon
  // stands where the sun is not.
  const float above = in.hasSun ? smooth(-0.02f, 0.06f, h) : 0.0f;
  const Vec3 warmth = glm::mix(kWarmLight, Vec3(1.0f), smooth(0.0f, 0.5f, h));
  const Vec3 sunLight = in.sunLight * warmth * above * shade.sunThrough;
  const bool moonUp = in.hasSun && h < 0.0f;
  look.sunPosition = moonUp ? in.sunTravel : -in.sunTravel;
  if (!in.hasSun) look.sunPosition = Vec3(0.0f, -1.0f, 0.0f);  // no disc anywhere in view
  look.lightTravel = -look.sunPosition;
  look.light = moonUp ? kMoonLight * night * shade.sunThrough : sunLight;
  look.sunShadows = in.hasSun && h > 0.02f;
  const float discShows = (1.0f - shade.grey) * (1.0f - shade.grey);
  look.disc = (moonUp ? kMoonDisc * night : sunLight * 2.5f) * discShows;
  look.discSize = moonUp ? kMoonDiscSize : kSunDiscSize;

  // The sky lights what the sun does not, the more so under cloud: with a low sun the ground
  // would otherwise go dark long before the sky does.
  const Vec3 skyFill = look.horizon * (0.2f + 0.3f * shade.grey);
  look.ambient = in.ambient + skyFill + (moonUp ? kMoonlitAmbient * night : Vec3(0.0f));
  look.fogColour = look.horizon;
  look.fogDensity = in.fog ? fogDensityFor(in.weather) : 0.0f;
  look.cloudCover = in.clouds ? shade.cover : 0.0f;
  const Vec3 litCloud = glm::clamp(look.horizon * 0.55f + sunLight * 0.5f + look.ambient * 0.6f,
                                   Vec3(0.0f), Vec3(1.0f));
  look.cloudColour = greyed(litCloud, shade.grey * 0.6f) * (1.0f - 0.25f * shade.grey);
  look.particleColour =
      glm::clamp(look.ambient * 1.5f + look.light * 0.6f + look.horizon * 0.5f, 0.05f, 1.0f);
  return look;
}

struct SkyPainter::Impl {
  Impl()
      : program(kSkyVertex, withClouds(kSkyFragment).c_str()),
        disc(withClouds(kDiscVertex).c_str(), withClouds(kDiscFragment).c_str()) {
    glGenVertexArrays(1, &vao);
    clouds = repeatingNoiseTexture(cloudNoise(), kCloudTexels);
  }
  ~Impl() {
    glDeleteTextures(1, &clouds);
    glDeleteVertexArrays(1, &vao);
  }
  Program program;
  Program disc;
  GLuint vao = 0;
  GLuint clouds = 0;
};

SkyPainter::SkyPainter() : impl_(std::make_unique<Impl>()) {}
SkyPainter::~SkyPainter() = default;

void SkyPainter::draw(const SkyLook& look, const Mat4& inverseViewProj, float time) {
  // Kept small, so the texture coordinates stay precise however long a scene runs.
  const float drift = std::fmod(time * 0.004f, 1.0f);
  const auto setClouds = [&](const Program& p) {
    glUniform1f(p.uniform("uCloudCover"), look.cloudCover);
    glUniform2f(p.uniform("uDrift"), drift, drift * 0.37f);
    glUniform1i(p.uniform("uClouds"), 0);
  };
  const Program& p = impl_->program;
  p.use();
  setMat4(p.uniform("uInverseViewProj"), inverseViewProj);
  setVec3(p.uniform("uZenith"), look.zenith);
  setVec3(p.uniform("uHorizon"), look.horizon);
  setVec3(p.uniform("uGround"), look.ground);
  setVec3(p.uniform("uSunGlow"), look.sunGlow);
  const Vec2 across{look.sunPosition.x, look.sunPosition.z};
  const Vec2 heading = glm::length(across) > 1e-5f ? glm::normalize(across) : Vec2(0.0f);
  glUniform2f(p.uniform("uSunAcross"), heading.x, heading.y);
  setVec3(p.uniform("uCloudColour"), look.cloudColour);
  setClouds(p);
  glUniform2i(p.uniform("uCells"), kGridColumns, kGridRows);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, impl_->clouds);
  glBindVertexArray(impl_->vao);
  const GridRows rows = rowsWithSky(inverseViewProj);
  glDrawArrays(GL_TRIANGLES, rows.first * kGridColumns * 6,
               (rows.end - rows.first) * kGridColumns * 6);

  if (std::max({look.disc.x, look.disc.y, look.disc.z}) < 1.0f / 512.0f || look.discSize <= 0.0f ||
      look.discSize >= 1.0f)
    return;
  const Program& d = impl_->disc;
  d.use();
  setMat4(d.uniform("uViewProj"), glm::inverse(inverseViewProj));
  setVec3(d.uniform("uSunPosition"), look.sunPosition);
  setVec3(d.uniform("uDisc"), look.disc);
  glUniform1f(d.uniform("uDiscSize"), look.discSize);
  // The square reaches a little past the disc's soft edge.
  const float edge = std::sqrt(1.0f - look.discSize * look.discSize) / look.discSize;
  glUniform1f(d.uniform("uHalfSize"), edge * 1.25f);
  setClouds(d);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
