// The renderer's GLSL 3.30 sources.
#pragma once

#include <string>

namespace engine::gl::shaders {

// Joint skinning, instancing and base textures, put after a shader's first line by withPrelude.
// Model meshes (SKINNED) weigh each vertex over up to four of 64 joint matrices; shapes take their
// vertices as they are. INSTANCED takes the model matrix, normal matrix and colour per instance
// from attributes instead of uniforms: one draw for every rigid copy of a mesh. TEXTURED
// multiplies the base colour by a texture.
inline constexpr const char* kVertexPrelude = R"(
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4x3 uJoints[64];
mat4x3 skinMatrix() {
  return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
         aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}
vec4 skinned(vec4 p) { return vec4(skinMatrix() * p, 1.0); }
vec3 skinnedDirection(vec3 d) { return skinMatrix() * vec4(d, 0.0); }
#else
vec4 skinned(vec4 p) { return p; }
vec3 skinnedDirection(vec3 d) { return d; }
#endif
#ifdef INSTANCED
layout(location = 7) in mat4 aInstanceModel;
layout(location = 11) in mat3 aInstanceNormals;
layout(location = 14) in vec4 aInstanceColour;
flat out vec4 vInstanceColour;
#endif
#ifdef TEXTURED
layout(location = 6) in vec2 aTexcoord;
out vec2 vTexcoord;
void passTexcoord() { vTexcoord = aTexcoord; }
#else
void passTexcoord() {}
#endif
)";

inline constexpr const char* kFragmentPrelude = R"(
#ifdef INSTANCED
flat in vec4 vInstanceColour;
#define OBJECT_COLOUR vInstanceColour
#else
#define OBJECT_COLOUR uColour
#endif
#ifdef TEXTURED
in vec2 vTexcoord;
uniform sampler2D uBaseTexture;
vec3 baseTexture() { return texture(uBaseTexture, vTexcoord).rgb; }
#else
vec3 baseTexture() { return vec3(1.0); }
#endif
)";

// `source` with `defines` ("SKINNED", "INSTANCED TEXTURED", ...) and the prelude after its #version
// line.
inline std::string withPrelude(const char* source, const char* prelude,
                               const std::string& defines = {}) {
  std::string text(source);
  std::string head;
  std::size_t start = 0;
  while (start < defines.size()) {
    const std::size_t end = std::min(defines.find(' ', start), defines.size());
    if (end > start) head += "#define " + defines.substr(start, end - start) + "\n";
    start = end + 1;
  }
  const std::size_t line = text.find('\n') + 1;
  return text.substr(0, line) + head + prelude + text.substr(line);
}

// Lit models and shapes. Their faces are flat or nearly so, so the vertex works out the light at
// both ends of the sun's shadow, with snow and fog (all of them linear in the light and in the
// texture): each pixel only looks up the shadow, mixes the two and multiplies in a texture. Needs
// the lit common GLSL (withLitCommon) for the shadow.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColour;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uSunTravel;   // the way sunlight travels
uniform vec3 uSunColour;   // black without a sun
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform float uSnowCover;  // the scene's snow, on whatever faces up
uniform vec3 uSnowColour;
out vec3 vShadow;
out vec3 vShaded;  // in the shadow
out vec3 vSunlit;
#ifdef TEXTURED
out vec3 vShadedTextured;  // the share the texture multiplies
out vec3 vSunlitTextured;
#endif
void main() {
#ifdef INSTANCED
  vec4 world = aInstanceModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aInstanceNormals * aNormal);
  vInstanceColour = aInstanceColour;
  vec3 base = aInstanceColour.rgb * aColour;
#else
  vec4 world = uModel * skinned(vec4(aPosition, 1.0));
  vec3 n = normalize(uNormalMatrix * skinnedDirection(aNormal));
  vec3 base = uColour.rgb * aColour;
#endif
  passTexcoord();
  vec3 sunlight = uAmbient + uSunColour * max(dot(n, -uSunTravel), 0.0);
  float snow = uSnowCover * smoothstep(0.2, 0.55, n.y);
  float fog = 1.0 - exp(-uFogDensity * distance(world.xyz, uCameraPosition));
#ifdef TEXTURED
  vec3 kept = base * ((1.0 - snow) * (1.0 - fog));
  vShadedTextured = kept * uAmbient;
  vSunlitTextured = kept * sunlight;
  vec3 snowKept = uSnowColour * (snow * (1.0 - fog));
  vShaded = snowKept * uAmbient + uFogColour * fog;
  vSunlit = snowKept * sunlight + uFogColour * fog;
#else
  vec3 albedo = mix(base, uSnowColour, snow);
  vShaded = mix(albedo * uAmbient, uFogColour, fog);
  vSunlit = mix(albedo * sunlight, uFogColour, fog);
#endif
  vShadow = shadowPlace(world);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vShadow;
in vec3 vShaded;
in vec3 vSunlit;
#ifdef TEXTURED
in vec3 vShadedTextured;
in vec3 vSunlitTextured;
#endif
uniform vec4 uColour;
out vec4 fragColour;
void main() {
  float sunlit = sunlitAt(vShadow);
  vec3 lit = mix(vShaded, vSunlit, sunlit);
#ifdef TEXTURED
  lit += mix(vShadedTextured, vSunlitTextured, sunlit) * baseTexture();
#endif
  fragColour = vec4(lit, OBJECT_COLOUR.a);
}
)";

// Depth only: the shadow map and the outline silhouettes.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProj;  // instanced: the view-projection alone
void main() {
#ifdef INSTANCED
  gl_Position = uModelViewProj * aInstanceModel * vec4(aPosition, 1.0);
#else
  gl_Position = uModelViewProj * skinned(vec4(aPosition, 1.0));
#endif
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The shell around a silhouette: each vertex pushed out a fixed number of pixels on screen.
inline constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutline;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 world = uModel * skinned(vec4(aPosition, 1.0));
  vec4 clip = uViewProj * world;
  vec4 ahead = uViewProj * (world + vec4(normalize(mat3(uModel) * skinnedDirection(aOutline)) * 0.01, 0.0));
  vec2 screenDir = ahead.xy / ahead.w - clip.xy / clip.w;
  if (length(screenDir) > 1e-7) screenDir = normalize(screenDir);
  clip.xy += screenDir * uWidth * 2.0 / uViewport * clip.w;
  gl_Position = clip;
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";

// The replacement shaders' output, for full-screen passes to read: linear view depth over the
// far plane in 16 bits (blue the high byte, alpha the low; 0 where nothing was drawn) and, for
// the depth-and-normals shader, the view-space normal's x and y in red and green (0.5 is 0).
inline constexpr const char* kEncodedDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uViewProj;
out vec3 vViewNormal;
out float vViewDepth;
void main() {
  vec4 world = uModel * skinned(vec4(aPosition, 1.0));
  vViewDepth = -(uView * world).z;
  vViewNormal = mat3(uView) * (uNormalMatrix * skinnedDirection(aNormal));
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kEncodedDepthFragment = R"(#version 330 core
in vec3 vViewNormal;
in float vViewDepth;
uniform float uFar;
out vec4 fragColour;
void main() {
  float v = clamp(floor(vViewDepth / uFar * 65535.0 + 0.5), 1.0, 65535.0);
  float high = floor(v / 256.0);
  fragColour = vec4(normalize(vViewNormal).xy * 0.5 + 0.5, high / 255.0, (v - high * 256.0) / 255.0);
}
)";

// Depth alone (red and green 0): no normals to carry, so less for each pixel to do.
inline constexpr const char* kEncodedDepthOnlyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProj;
out float vViewDepth;
void main() {
  vec4 world = uModel * skinned(vec4(aPosition, 1.0));
  vViewDepth = -(uView * world).z;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kEncodedDepthOnlyFragment = R"(#version 330 core
in float vViewDepth;
uniform float uFar;
out vec4 fragColour;
void main() {
  float v = clamp(floor(vViewDepth / uFar * 65535.0 + 0.5), 1.0, 65535.0);
  float high = floor(v / 256.0);
  fragColour = vec4(0.0, 0.0, high / 255.0, (v - high * 256.0) / 255.0);
}
)";

// One triangle covering the screen; no vertex buffer.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The same triangle on the far plane: drawn after the scene with depth test LEQUAL, the sky
// (sky.cpp) is shaded only where nothing else was drawn.
// The view ray is worked out at the corners: near and far points move linearly across the
// screen, so their difference interpolates exactly.
inline constexpr const char* kFarPlaneVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Black outside a circle, with a soft one-pixel edge.
inline constexpr const char* kScopeFragment = R"(#version 330 core
uniform vec2 uCentre;
uniform float uRadius;
out vec4 fragColour;
void main() {
  float outside = smoothstep(uRadius - 1.0, uRadius + 1.0, distance(gl_FragCoord.xy, uCentre));
  if (outside <= 0.0) discard;
  fragColour = vec4(0.0, 0.0, 0.0, outside);
}
)";

// Full-screen passes read their uniforms from the material's properties of the same names;
// _MainTex is the pass's source image.
inline constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D _MainTex;
out vec4 fragColour;
void main() { fragColour = texture(_MainTex, vNdc * 0.5 + 0.5); }
)";

// Wall vision: where a wall-vision object (its depth and normals in _Silhouette) lies behind an
// occluder (its depth in _Occluder), the picture shows the object's silhouette in _Color, tinted
// by _RampTex across the silhouette (facing the camera at the left of the ramp, edge-on at the
// right), patterned by _PatternTex (_PatternScale repeats per screen height, _PatternWeight how
// strongly) and glowing towards its rim by _GlowStrength. Elsewhere the picture is unchanged.
inline constexpr const char* kSilhouetteFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D _MainTex;
uniform sampler2D _Silhouette;
uniform sampler2D _Occluder;
uniform sampler2D _PatternTex;
uniform sampler2D _RampTex;
uniform vec4 _Color;
uniform float _PatternScale;
uniform float _PatternWeight;
uniform float _GlowStrength;
uniform float _Aspect;
out vec4 fragColour;
float depthOf(vec4 encoded) { return (encoded.b * 65280.0 + encoded.a * 255.0) / 65535.0; }
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec4 picture = texture(_MainTex, uv);
  vec4 silhouette = texture(_Silhouette, uv);
  float seen = depthOf(silhouette);
  float occluder = depthOf(texture(_Occluder, uv));
  if (seen <= 0.0 || occluder <= 0.0 || occluder >= seen - 2.0 / 65535.0) {
    fragColour = picture;
    return;
  }
  vec2 side = silhouette.rg * 2.0 - 1.0;
  float rim = 1.0 - sqrt(clamp(1.0 - dot(side, side), 0.0, 1.0));
  vec3 tint = _Color.rgb * texture(_RampTex, vec2(rim, 0.5)).rgb;
  float pattern = texture(_PatternTex, uv * vec2(_Aspect, 1.0) * _PatternScale).r;
  vec3 fill = tint * mix(1.0, pattern, clamp(_PatternWeight, 0.0, 1.0));
  vec3 glow = tint * (_GlowStrength * rim * rim);
  fragColour = vec4(mix(picture.rgb, fill, _Color.a) + glow, picture.a);
}
)";

// Night vision: the picture's luminance amplified by _Gain (linear: a night picture holds only a
// few levels, and a curve would flatten the little contrast they carry), spread around mid grey
// by _Contrast (1 unchanged) so shapes stand apart from the ground, tinted by _Tint, with grain
// that changes with _Time (_NoiseAmount: how much) and the edges darkened by _Vignette (0 none,
// 1 black corners). A _Gain or _Contrast of 0 or a _Tint with alpha 0 (properties never set)
// takes the goggles' usual values.
inline constexpr const char* kNightVisionFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Gain;
uniform float _Contrast;
uniform float _NoiseAmount;
uniform float _Vignette;
uniform float _Time;
out vec4 fragColour;
float grain(vec2 pixel, float frame) {
  // Small inputs keep sin precise enough on every GPU.
  vec2 p = mod(pixel + frame * vec2(37.0, 17.0), 512.0);
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
}
void main() {
  vec4 picture = texture(_MainTex, vNdc * 0.5 + 0.5);
  float gain = _Gain > 0.0 ? _Gain : 24.0;
  vec3 tint = _Tint.a > 0.0 ? _Tint.rgb : vec3(0.35, 1.0, 0.35);
  float luminance = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
  float contrast = _Contrast > 0.0 ? _Contrast : 1.5;
  float bright = (luminance * gain - 0.5) * contrast + 0.5;
  bright += grain(gl_FragCoord.xy, mod(floor(_Time * 30.0), 64.0)) * _NoiseAmount;
  float edge = smoothstep(0.5, 1.45, length(vNdc));
  vec3 colour = tint * clamp(bright, 0.0, 1.0) * (1.0 - clamp(_Vignette, 0.0, 1.0) * edge);
  fragColour = vec4(colour, picture.a);
}
)";

}  // namespace engine::gl::shaders
