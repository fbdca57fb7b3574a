// The renderer's GLSL 3.30 sources.
#pragma once

namespace engine::gl::shaders {

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vColour;
out vec3 vWorld;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColour = aColour;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColour;
in vec3 vWorld;
in vec4 vLight;
uniform vec4 uColour;
uniform vec3 uSunTravel;   // the way sunlight travels
uniform vec3 uSunColour;   // black without a sun
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform float uFogDensity;
out vec4 fragColour;
float sunlit() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  return texture(uShadowMap, vec3(p.xy, p.z - 0.001));
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uSunTravel), 0.0);
  vec3 albedo = uColour.rgb * vColour;
  vec3 lit = albedo * (uAmbient + uSunColour * diffuse * (diffuse > 0.0 ? sunlit() : 0.0));
  float fog = 1.0 - exp(-uFogDensity * distance(vWorld, uCameraPosition));
  fragColour = vec4(mix(lit, uFogColour, fog), uColour.a);
}
)";

// Depth only: the shadow map and the outline silhouettes.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProj;
void main() { gl_Position = uModelViewProj * vec4(aPosition, 1.0); }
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
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProj * world;
  vec4 ahead = uViewProj * (world + vec4(normalize(mat3(uModel) * aOutline) * 0.01, 0.0));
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

// One triangle covering the screen; no vertex buffer.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uTint;
uniform float uExposure;
uniform vec3 uSunTravel;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
  vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 zenith = vec3(0.22, 0.42, 0.78);
  vec3 horizon = vec3(0.72, 0.82, 0.92);
  vec3 ground = vec3(0.36, 0.34, 0.30);
  vec3 colour = dir.y >= 0.0 ? mix(horizon, zenith, sqrt(dir.y)) : mix(horizon, ground, pow(-dir.y, 0.4));
  float sun = max(dot(dir, -uSunTravel), 0.0);
  colour += uSunColour * (pow(sun, 800.0) * 4.0 + pow(sun, 8.0) * 0.15);
  fragColour = vec4(colour * uTint * uExposure, 1.0);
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

}  // namespace engine::gl::shaders
