#include "engine/render/gl/terrain_look.h"

#include <string>

namespace engine::gl {
namespace {

// The broad and middle noises (tens of metres, several metres) change little over a 2 m cell:
// worked out per vertex, they spare every pixel two noises; only the fine one is per pixel.
constexpr const char* kTerrainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out float vFog;
out vec4 vLight;
out float vBroad;
out float vMid;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vFog = 1.0 - exp(-uFogDensity * distance(world.xyz, uCameraPosition));
  vNormal = uNormalMatrix * aNormal;
  vLight = uLightViewProj * world;
  vBroad = valueNoise(world.xz * 0.043) * 0.7 + valueNoise(world.xz * 0.11 + 17.0) * 0.3;
  vMid = valueNoise(world.xz * 0.17 + 5.0);
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kTerrainFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in float vFog;
in vec4 vLight;
in float vBroad;
in float vMid;
uniform vec3 uSunTravel;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform float uSnowCover;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uRock;
uniform vec3 uSand;
uniform vec3 uSnow;
uniform float uSandLine;
uniform float uSnowLine;
uniform float uDryness;
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  float mid = vMid;
  float fine = valueNoise(vWorld.xz * 1.7);  // under a metre
  float slope = 1.0 - n.y;
  // The flats: grass with patches of dirt, more of them the drier the scene.
  float dirt = smoothstep(0.6, 0.85, vBroad * 0.6 + mid * 0.4 + uDryness * 0.35);
  vec3 ground = mix(uGrass * (0.82 + 0.36 * vBroad), uDirt, dirt);
  // Sand at the shore, and in a dry scene's broad hollows.
  float shore = 1.0 - smoothstep(uSandLine - 0.2, uSandLine + 0.6, vWorld.y + (mid - 0.5) * 0.6);
  float dryPatch = uDryness * smoothstep(0.55, 0.75, 1.0 - vBroad + (mid - 0.5) * 0.3);
  ground = mix(ground, uSand * (0.9 + 0.2 * mid), max(shore, dryPatch));
  float rock = smoothstep(0.12, 0.24, slope + (mid - 0.5) * 0.1);
  vec3 albedo = mix(ground, uRock * (0.8 + 0.4 * mid), rock);
  // Snow above the snow line and wherever the scene is snowed over; steep faces stay bare.
  float snow = max(smoothstep(uSnowLine, uSnowLine + 3.0, vWorld.y + mid * 3.0),
                   uSnowCover * (0.8 + 0.2 * fine));
  snow *= 1.0 - smoothstep(0.3, 0.55, slope + (fine - 0.5) * 0.15);
  albedo = mix(albedo, uSnow, snow);
  albedo *= 0.9 + 0.2 * fine;
  float diffuse = max(dot(n, -uSunTravel), 0.0);
  vec3 lit = albedo * (uAmbient + uSunColour * diffuse * (diffuse > 0.0 ? sunlitAt(vLight) : 0.0));
  fragColour = vec4(mix(lit, uFogColour, vFog), 1.0);
}
)";

}  // namespace

TerrainPainter::TerrainPainter()
    : program_(withLitCommon(kTerrainVertex).c_str(), withLitCommon(kTerrainFragment).c_str()) {}

void TerrainPainter::draw(const LitFrame& frame, const TerrainLook& look,
                          const std::vector<TerrainDraw>& patches) const {
  if (patches.empty()) return;
  program_.use();
  applyLitFrame(program_, frame);
  setVec3(program_.uniform("uGrass"), look.grass);
  setVec3(program_.uniform("uDirt"), look.dirt);
  setVec3(program_.uniform("uRock"), look.rock);
  setVec3(program_.uniform("uSand"), look.sand);
  setVec3(program_.uniform("uSnow"), look.snow);
  glUniform1f(program_.uniform("uSandLine"), look.sandLine);
  glUniform1f(program_.uniform("uSnowLine"), look.snowLine);
  glUniform1f(program_.uniform("uDryness"), look.dryness);
  const GLint model = program_.uniform("uModel");
  const GLint normalMatrix = program_.uniform("uNormalMatrix");
  for (const TerrainDraw& patch : patches) {
    setMat4(model, patch.model);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(patch.model)));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &normals[0][0]);
    patch.mesh->draw();
  }
}

}  // namespace engine::gl
