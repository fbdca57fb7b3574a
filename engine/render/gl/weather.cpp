#include "engine/render/gl/weather.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_program.h"

namespace engine::gl {
namespace {

constexpr int kMostParticles = 600;
constexpr float kBox = 30.0f;  // metres a side, centred on the camera

// A particle's place in the box (0..1 each way) and which end of its streak a vertex is: the
// buffer holds two vertices a particle, rain draws them as lines, snow every other one as points.
constexpr const char* kWeatherVertex = R"(#version 330 core
layout(location = 0) in vec4 aSeed;
uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform float uTime;
uniform float uBox;
uniform vec3 uVelocity;
uniform float uStreak;
uniform float uSway;
uniform float uPointSize;
out float vFade;
void main() {
  vec3 p = aSeed.xyz * uBox + uVelocity * uTime;
  p.x += sin(uTime * 1.3 + aSeed.y * 40.0) * uSway;
  p.z += cos(uTime * 1.1 + aSeed.x * 40.0) * uSway;
  vec3 local = mod(p - uCamera, uBox) - 0.5 * uBox;
  vec3 world = uCamera + local - uVelocity * (uStreak * aSeed.w);
  vec4 clip = uViewProj * vec4(world, 1.0);
  gl_Position = clip;
  gl_PointSize = clamp(uPointSize / max(clip.w, 0.1), 1.0, 5.0);
  vFade = 1.0 - smoothstep(0.25 * uBox, 0.5 * uBox, length(local));
}
)";

constexpr const char* kWeatherFragment = R"(#version 330 core
in float vFade;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = vec4(uColour.rgb, uColour.a * vFade); }
)";

struct Fall {
  Vec3 velocity{0.0f};  // metres per second
  float streak = 0.0f;  // seconds of travel a streak shows
  float sway = 0.0f;    // metres
  float alpha = 1.0f;
  bool lines = true;
};

Fall fallOf(Weather weather) {
  if (weather == Weather::Snow) return {{0.4f, -1.2f, 0.2f}, 0.0f, 0.6f, 0.9f, false};
  return {{1.0f, -9.0f, 0.5f}, 0.05f, 0.0f, 0.45f, true};
}

// A fixed sequence, so every run shows the same weather.
std::vector<float> seeds() {
  std::vector<float> data;
  data.reserve(static_cast<std::size_t>(kMostParticles) * 8u);
  std::uint32_t state = 2463534242u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
  };
  for (int i = 0; i < kMostParticles; ++i) {
    const float x = next(), y = next(), z = next();
    for (float end : {0.0f, 1.0f}) data.insert(data.end(), {x, y, z, end});
  }
  return data;
}

}  // namespace

int particlesFor(Weather weather) {
  if (weather == Weather::Rain) return kMostParticles;
  if (weather == Weather::Snow) return 400;
  return 0;
}

struct WeatherPainter::Impl {
  Impl() : program(kWeatherVertex, kWeatherFragment) {
    const std::vector<float> data = seeds();
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // Lines read every vertex; points only each particle's first, by a stride of two vertices.
    glGenVertexArrays(2, vaos);
    for (int i = 0; i < 2; ++i) {
      glBindVertexArray(vaos[i]);
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE,
                            static_cast<GLsizei>((i + 1) * 4 * sizeof(float)), nullptr);
    }
    glBindVertexArray(0);
  }
  ~Impl() {
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(1, &buffer);
  }
  Program program;
  GLuint buffer = 0;
  GLuint vaos[2] = {0, 0};
};

WeatherPainter::WeatherPainter() : impl_(std::make_unique<Impl>()) {}
WeatherPainter::~WeatherPainter() = default;

void WeatherPainter::draw(Weather weather, const Mat4& viewProj, Vec3 camera, float time,
                          Vec3 colour) {
  const int count = particlesFor(weather);
  if (count == 0) return;
  const Fall fall = fallOf(weather);
  const Program& p = impl_->program;
  p.use();
  setMat4(p.uniform("uViewProj"), viewProj);
  setVec3(p.uniform("uCamera"), camera);
  // Wrapped, so positions stay precise however long a scene runs; the box repeats anyway.
  glUniform1f(p.uniform("uTime"), std::fmod(time, 600.0f));
  glUniform1f(p.uniform("uBox"), kBox);
  setVec3(p.uniform("uVelocity"), fall.velocity);
  glUniform1f(p.uniform("uStreak"), fall.streak);
  glUniform1f(p.uniform("uSway"), fall.sway);
  glUniform1f(p.uniform("uPointSize"), 40.0f);
  setVec4(p.uniform("uColour"), Vec4(colour, fall.alpha));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!fall.lines) glEnable(GL_PROGRAM_POINT_SIZE);
  glBindVertexArray(impl_->vaos[fall.lines ? 0 : 1]);
  glDrawArrays(fall.lines ? GL_LINES : GL_POINTS, 0, fall.lines ? count * 2 : count);
  if (!fall.lines) glDisable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
