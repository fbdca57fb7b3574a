// What every lit drawing of one camera shares: the view, the sun and its shadow map, the
// ambient light, the fog and the scene's snow cover. The renderer fills it once per camera; the
// ground, plant and water painters set it on their own programs. Include only from .cpp files
// that already see the GL headers.
#pragma once

#include <string>

#include "engine/render/gl/gl_program.h"

namespace engine::gl {

struct LitFrame {
  Mat4 viewProj{1.0f};
  Mat4 lightViewProj{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 sunTravel{0.0f, -1.0f, 0.0f};
  Vec3 sunColour{0.0f};     // black without a sun
  bool sunShadows = false;  // a shadow map was drawn this frame (a sun above the horizon)
  Vec3 ambient{0.0f};
  Vec3 fogColour{0.0f};
  float fogDensity = 0.0f;
  GLuint shadowMap = 0;
  float snowCover = 0.0f;
  Vec3 snowColour{0.9f, 0.92f, 0.96f};
  Vec3 skyZenith{0.0f};  // what ponds reflect: the sky's colours this frame
  Vec3 skyHorizon{0.0f};
  float time = 0.0f;  // game seconds, for wind and ripples
};

// Sets the uniforms of the names above (uViewProj, uSunTravel, ...) that the program has, and
// binds the shadow map to texture unit 0.
inline void applyLitFrame(const Program& program, const LitFrame& frame) {
  setMat4(program.uniform("uViewProj"), frame.viewProj);
  setMat4(program.uniform("uLightViewProj"), frame.lightViewProj);
  setVec3(program.uniform("uCameraPosition"), frame.cameraPosition);
  setVec3(program.uniform("uSunTravel"), frame.sunTravel);
  setVec3(program.uniform("uSunColour"), frame.sunColour);
  setVec3(program.uniform("uAmbient"), frame.ambient);
  setVec3(program.uniform("uFogColour"), frame.fogColour);
  glUniform1f(program.uniform("uFogDensity"), frame.fogDensity);
  glUniform1f(program.uniform("uSnowCover"), frame.snowCover);
  setVec3(program.uniform("uSnowColour"), frame.snowColour);
  setVec3(program.uniform("uSkyZenith"), frame.skyZenith);
  setVec3(program.uniform("uSkyHorizon"), frame.skyHorizon);
  glUniform1f(program.uniform("uSunShadows"), frame.sunShadows ? 1.0f : 0.0f);
  glUniform1f(program.uniform("uTime"), frame.time);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame.shadowMap);
  glUniform1i(program.uniform("uShadowMap"), 0);
}

// GLSL shared by the outdoor shaders: the sun's shadow and value noise in world space.
inline constexpr const char* kLitCommonGlsl = R"(
uniform sampler2DShadow uShadowMap;
uniform float uSunShadows;  // 0: no shadow map this frame
uniform mat4 uLightViewProj;
// Where a world point falls in the shadow map, for a vertex shader: the sun's projection is
// orthographic, so this interpolates exactly and each pixel is spared the matrix and divide.
vec3 shadowPlace(vec4 world) { return (uLightViewProj * world).xyz * 0.5 + 0.5; }
// One compare sample, no branch: llvmpipe runs both sides of a branch anyway. Outside the map
// (and without a shadow map) everything is lit.
float sunlitAt(vec3 p) {
  vec2 inside = step(vec2(0.0), p.xy) * step(p.xy, vec2(1.0));
  float shadowed = inside.x * inside.y * (1.0 - step(1.0, p.z)) * uSunShadows;
  return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.001)), shadowed);
}
float hash2(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
// Smooth value noise, 0..1, one feature per unit.
float valueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), f.x),
             mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0)), f.x), f.y);
}
)";

// A shader's source with the shared GLSL after its first line (the #version).
inline std::string withLitCommon(const char* source) {
  std::string s(source);
  const std::size_t eol = s.find('\n');
  return s.substr(0, eol + 1) + kLitCommonGlsl + s.substr(eol + 1);
}

}  // namespace engine::gl
