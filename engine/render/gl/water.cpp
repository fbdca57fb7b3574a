/*
 * Draws water as flat, see-through rectangles over a scene that is already in the depth buffer.
 * The constructor builds one shader program and one unit quad, and draw() reuses both for each
 * surface, changing only the model matrix and the colour. Ripples, reflection and glint are worked
 * out per pixel from world position, so surfaces that meet at one height share one wave pattern.
 * Both shaders call functions they don't define, so their source has to pass through withLitCommon
 * before it compiles.
 */
#include "engine/render/gl/water.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine::gl {
namespace {

// Fog grows from 0 at the camera towards 1 far away: with a density of 0.01, a corner 100 units
// off gets 1 - exp(-1), about 0.63.
constexpr const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec3 vWorld;
out float vFog;
out vec3 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vFog = 1.0 - exp(-uFogDensity * distance(world.xyz, uCameraPosition));
  vShadow = shadowPlace(world);
  gl_Position = uViewProj * world;
}
)";

// The sky's gradient is the sky shader's, so the reflection matches the sky above it.
constexpr const char* kWaterFragment = R"(#version 330 core
in vec3 vWorld;
in float vFog;
in vec3 vShadow;
uniform vec3 uCameraPosition;
uniform vec3 uSunTravel;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uWaterColour;
uniform float uTime;
out vec4 fragColour;
vec3 skyAbove(vec3 dir) {
  return mix(uSkyHorizon, uSkyZenith, sqrt(max(dir.y, 0.0)));
}
void main() {
  vec2 p = vWorld.xz;
  // Ripples: a few travelling waves and slow noise tilt the surface a little.
  vec2 tilt = vec2(sin(p.x * 1.3 + uTime * 1.7) + sin((p.x + p.y) * 2.1 - uTime * 2.3),
                   cos(p.y * 1.1 + uTime * 1.3) + sin((p.y - p.x) * 2.7 + uTime * 1.9)) * 0.02;
  tilt += (vec2(valueNoise(p * 0.8 + uTime * 0.3), valueNoise(p * 0.8 - uTime * 0.3 + 7.0)) - 0.5) * 0.06;
  vec3 n = normalize(vec3(-tilt.x, 1.0, -tilt.y));
  vec3 view = normalize(vWorld - uCameraPosition);
  vec3 r = reflect(view, n);
  r.y = abs(r.y);
  float facing = clamp(dot(-view, n), 0.0, 1.0);
  float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
  vec3 reflected = skyAbove(r);
  vec3 body = uWaterColour * (uAmbient + uSunColour * max(-uSunTravel.y, 0.0) * 0.5);
  float glint = pow(max(dot(r, -uSunTravel), 0.0), 400.0) * 5.0 * sunlitAt(vShadow);
  vec3 colour = mix(body, reflected, fresnel) + uSunColour * glint;
  fragColour = vec4(mix(colour, uFogColour, vFog), mix(0.82, 1.0, fresnel));
}
)";

MeshData quadMesh() {
  MeshData mesh;
  for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
    mesh.vertices.push_back({Vec3(c.x, 0.0f, c.y), kUp, kUp, Vec3(1.0f)});
  // This order winds both triangles counter-clockwise seen from above; 0, 1, 2 would make the
  // first face down.
  mesh.indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

}  // namespace

WaterPainter::WaterPainter()
    : program_(withLitCommon(kWaterVertex).c_str(), withLitCommon(kWaterFragment).c_str()),
      quad_(quadMesh()) {}

void WaterPainter::draw(const LitFrame& frame,
                        const std::vector<const WaterSurface*>& surfaces) const {
  if (surfaces.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Depth is tested but not written, so where two surfaces overlap both still blend, whichever is
  // drawn first.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  applyLitFrame(program_, frame);
  const GLint model = program_.uniform("uModel");
  const GLint colour = program_.uniform("uWaterColour");
  for (const WaterSurface* surface : surfaces) {
    // Flat at the object's height whatever its rotation: water lies level.
    const Vec3 at = surface->transform().position();
    // Scaling happens before the move: a halfSize of (5, 3) takes corner (1, 0, -1) to (5, 0, -3)
    // from the object, a 10 by 6 sheet.
    setMat4(model, glm::scale(glm::translate(Mat4(1.0f), at),
                              Vec3(surface->halfSize.x, 1.0f, surface->halfSize.y)));
    setVec3(colour, surface->colour);
    quad_.draw();
  }
  glDisable(GL_BLEND);
  // A depth mask left off would also stop a later glClear from clearing depth.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
