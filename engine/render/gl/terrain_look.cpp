#include "engine/render/gl/terrain_look.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

constexpr int kDetailTexels = 128;  // the fine noise repeats every 75 m: too far to see it tile
constexpr float kFinePerMetre = 1.7f;

// The ground's colour before snow hangs on the broad and middle noises (tens of metres, several
// metres), the height and the slope: all change little over a 2 m cell, so the vertex works the
// colour out and the sun's diffuse light with it. Each pixel adds only what changes within a
// cell: the fine noise (from a small texture: one filtered sample costs llvmpipe less than four
// hashes), the snow's ragged edge, the shadow and the fog. The varyings are packed into three
// vec4s, the fewest llvmpipe has to interpolate.
constexpr const char* kTerrainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uSunTravel;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uRock;
uniform vec3 uSand;
uniform float uSandLine;
uniform float uSnowLine;
uniform float uDryness;
uniform float uDetailScale;
out vec4 vAlbedoFog;    // colour before snow, fog
out vec4 vShadowU;      // shadow map place, fine noise u
out vec4 vSlopeSnowV;   // slope, snow line share, diffuse light, fine noise v
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float broad = valueNoise(world.xz * 0.043) * 0.7 + valueNoise(world.xz * 0.11 + 17.0) * 0.3;
  float mid = valueNoise(world.xz * 0.17 + 5.0);
  float slope = 1.0 - n.y;
  // The flats: grass with patches of dirt, more of them the drier the scene.
  float dirt = smoothstep(0.6, 0.85, broad * 0.6 + mid * 0.4 + uDryness * 0.35);
  vec3 ground = mix(uGrass * (0.82 + 0.36 * broad), uDirt, dirt);
  // Sand at the shore, and in a dry scene's broad hollows.
  float shore = 1.0 - smoothstep(uSandLine - 0.2, uSandLine + 0.6, world.y + (mid - 0.5) * 0.6);
  float dryPatch = uDryness * smoothstep(0.55, 0.75, 1.0 - broad + (mid - 0.5) * 0.3);
  ground = mix(ground, uSand * (0.9 + 0.2 * mid), max(shore, dryPatch));
  float rock = smoothstep(0.12, 0.24, slope + (mid - 0.5) * 0.1);
  vec3 albedo = mix(ground, uRock * (0.8 + 0.4 * mid), rock);
  float fog = 1.0 - exp(-uFogDensity * distance(world.xyz, uCameraPosition));
  vAlbedoFog = vec4(albedo, fog);
  vec2 detail = world.xz * uDetailScale;
  vShadowU = vec4(shadowPlace(world), detail.x);
  float snowLine = smoothstep(uSnowLine, uSnowLine + 3.0, world.y + mid * 3.0);
  vSlopeSnowV = vec4(slope, snowLine, max(dot(n, -uSunTravel), 0.0), detail.y);
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kTerrainFragment = R"(#version 330 core
in vec4 vAlbedoFog;
in vec4 vShadowU;
in vec4 vSlopeSnowV;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform float uSnowCover;
uniform vec3 uSnow;
uniform sampler2D uDetail;
out vec4 fragColour;
void main() {
  float fine = texture(uDetail, vec2(vShadowU.w, vSlopeSnowV.w)).r;  // under a metre
#ifdef SNOW
  // Snow above the snow line and wherever the scene is snowed over; steep faces stay bare.
  float snow = max(vSlopeSnowV.y, uSnowCover * (0.8 + 0.2 * fine));
  snow *= 1.0 - smoothstep(0.3, 0.55, vSlopeSnowV.x + (fine - 0.5) * 0.15);
  vec3 albedo = mix(vAlbedoFog.rgb, uSnow, snow) * (0.9 + 0.2 * fine);
#else
  vec3 albedo = vAlbedoFog.rgb * (0.9 + 0.2 * fine);
#endif
  vec3 lit = albedo * (uAmbient + uSunColour * (vSlopeSnowV.z * sunlitAt(vShadowU.xyz)));
  fragColour = vec4(mix(lit, uFogColour, vAlbedoFog.a), 1.0);
}
)";

// A snow line at least this high is none: no ground reaches it.
constexpr float kNoSnowLine = 1.0e4f;

// Tileable value noise, one feature a texel: the texture's filtering blends the lattice.
std::vector<std::uint8_t> detailNoise() {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kDetailTexels * kDetailTexels));
  for (int y = 0; y < kDetailTexels; ++y) {
    for (int x = 0; x < kDetailTexels; ++x) {
      std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                        static_cast<std::uint32_t>(y) * 0xd8163841u ^ 0x9e3779b9u;
      h ^= h >> 13;
      h *= 0x5bd1e995u;
      h ^= h >> 15;
      texels[static_cast<std::size_t>(y * kDetailTexels + x)] = static_cast<std::uint8_t>(h >> 24);
    }
  }
  return texels;
}

}  // namespace

TerrainPainter::TerrainPainter()
    : snowy_(withLitCommon(kTerrainVertex).c_str(),
             shaders::withPrelude(withLitCommon(kTerrainFragment).c_str(), "", "SNOW").c_str()),
      bare_(withLitCommon(kTerrainVertex).c_str(), withLitCommon(kTerrainFragment).c_str()) {
  // Far off, the fog and the vertex noises carry the look where mipmaps would.
  detail_ = repeatingNoiseTexture(detailNoise(), kDetailTexels);
}

TerrainPainter::~TerrainPainter() { glDeleteTextures(1, &detail_); }

void TerrainPainter::draw(const LitFrame& frame, const TerrainLook& look,
                          const std::vector<TerrainDraw>& patches) const {
  if (patches.empty()) return;
  const bool snowless = look.snowCover <= 0.0f && look.snowLine >= kNoSnowLine;
  const Program& program = snowless ? bare_ : snowy_;
  program.use();
  applyLitFrame(program, frame);
  setVec3(program.uniform("uGrass"), look.grass);
  setVec3(program.uniform("uDirt"), look.dirt);
  setVec3(program.uniform("uRock"), look.rock);
  setVec3(program.uniform("uSand"), look.sand);
  setVec3(program.uniform("uSnow"), look.snow);
  glUniform1f(program.uniform("uSandLine"), look.sandLine);
  glUniform1f(program.uniform("uSnowLine"), look.snowLine);
  glUniform1f(program.uniform("uDryness"), look.dryness);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, detail_);
  glUniform1i(program.uniform("uDetail"), 1);
  glUniform1f(program.uniform("uDetailScale"), kFinePerMetre / static_cast<float>(kDetailTexels));
  const GLint model = program.uniform("uModel");
  const GLint normalMatrix = program.uniform("uNormalMatrix");
  // Faces turned away (the far sides of hills, the skirts' inner sides) are hidden behind the near
  // ones: culling them spares binning them. The ground's meshes wind the other way round from the
  // models', so its front faces are the clockwise ones.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  for (const TerrainDraw& patch : patches) {
    setMat4(model, patch.model);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(patch.model)));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, &normals[0][0]);
    patch.mesh->draw();
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::gl
