#include "platform/render/Shaders.h"

#include "platform/render/Mesh.h"

namespace qv::shaders {

static_assert(Mesh::kMaxOutlineSides == 8, "the lit fragment shader's outline has eight sides");
static_assert(kInstanceModelLocation == 3 && kInstanceColorLocation == 7,
              "the lit vertex shader spells out its instance attributes");

// One draw covers many instances of a sub-mesh, each with its own model matrix and colour.
// Normals turn by the model's cofactor matrix: the inverse transpose up to a scale that the
// fragment normalises away, and a sign that follows the determinant.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vBaseColor;
#ifdef EDGE_BAND
out vec2 vLocalXz;
#endif
void main() {
#ifdef EDGE_BAND
  vLocalXz = aPosition.xz;
#endif
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
  vUv = aUv * uTextureScale;
  vBaseColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Toy-like shading: two soft light bands instead of a smooth falloff, a sky/ground ambient so
// shadowed sides keep their colour, a thin rim and a small hard highlight like plastic.
// TEXTURED samples the texture and cuts out below the alpha cutoff; without it the program never
// discards, so the rasteriser can test depth before shading. EDGE_BAND darkens faces turned up
// near the mesh's outline: eight sides, each its direction in x and z and its offset (sides
// past the mesh's own sit far away), four to a vector so that no loop runs per pixel.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vBaseColor;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#ifdef EDGE_BAND
in vec2 vLocalXz;
uniform vec4 uSideX[2];
uniform vec4 uSideZ[2];
uniform vec4 uSideOffset[2];
uniform float uEdgeBand;
#endif
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
#ifdef TEXTURED
  vec4 albedo = vBaseColor * texture(uTexture, vUv);
  if (albedo.a < uAlphaCutoff) discard;
#else
  vec4 albedo = vBaseColor;
#endif
#ifdef EDGE_BAND
  vec4 toSides = min(uSideOffset[0] - uSideX[0] * vLocalXz.x - uSideZ[0] * vLocalXz.y,
                     uSideOffset[1] - uSideX[1] * vLocalXz.x - uSideZ[1] * vLocalXz.y);
  float toEdge = min(min(toSides.x, toSides.y), min(toSides.z, toSides.w));
  float lip = (1.0 - smoothstep(uEdgeBand * 0.8, uEdgeBand, toEdge)) * smoothstep(0.3, 0.6, n.y);
  albedo.rgb *= 1.0 - 0.32 * lip;
#endif
  vec3 eyeRay = uCameraPosition - vWorld;
  float distance = length(eyeRay);
  vec3 toEye = eyeRay / max(distance, 1e-4);
  float ndl = dot(n, uToSun);
  float light = smoothstep(-0.1, 0.2, ndl) * 0.7 + smoothstep(0.45, 0.75, ndl) * 0.3;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo.rgb * (ambient + uSunColor * light);
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  float rim = facing * facing * facing;
  color += rim * 0.18 * uAmbientSky;
  float highlight = smoothstep(0.955, 0.985, dot(n, normalize(uToSun + toEye)));
  color += highlight * 0.22 * uSunColor;
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// A full-screen triangle on the far plane, so the depth test leaves it only the pixels no mesh
// covers. The view ray times the far point's w is linear across the screen, so it interpolates
// exactly and the fragment only normalises it.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vRay = far.xyz - uCameraPosition * far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
  vec3 direction = normalize(vRay);
  float height = clamp(direction.y, 0.0, 1.0);
  vec3 color = mix(uSkyHorizon, uSkyTop, pow(height, 0.55));
  float sun = max(dot(direction, uToSun), 0.0);
  color += uSunColor * (pow(sun, 12.0) * 0.18 + pow(sun, 400.0) * 0.5);
  outColor = vec4(color, 1.0);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aAux;
layout(location = 4) in vec4 aParams;
uniform mat4 uMatrix;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vAux;
flat out vec4 vParams;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  vAux = aAux;
  vParams = aParams;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Modes (vParams.w): 0 rounded rectangle (vAux: position from the centre and half size, vParams.x
// corner radius), 1 distance-field text (vAux: outline colour, vParams.x outline width in field
// units), 2 soft round dot, 3 plain texture.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vAux;
flat in vec4 vParams;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uUseFog;
out vec4 outColor;
void main() {
  // One fetch serves every mode: the rasteriser runs all branches of a mixed batch.
  vec4 texel = texture(uTexture, vUv);
  vec4 color = vColor * texel;
  int mode = int(vParams.w + 0.5);
  if (mode == 0) {
    vec2 q = abs(vAux.xy) - vAux.zw + vec2(vParams.x);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
    float coverage = clamp(0.5 - outside / max(fwidth(outside), 1e-4), 0.0, 1.0);
    color.a *= coverage;
  } else if (mode == 1) {
    float field = texel.a;
    float soft = max(fwidth(field) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - soft, 0.5 + soft, field);
    float edge = 0.5 - vParams.x;
    float outer = smoothstep(edge - soft, edge + soft, field);
    color = mix(vAux, vColor, fill);
    color.a *= vParams.x > 0.0 ? outer : fill;
  } else if (mode == 2) {
    float d = length(vUv * 2.0 - 1.0);
    color = vColor;
    color.a *= 1.0 - smoothstep(0.35, 1.0, d);
  }
  if (uUseFog > 0.5) {
    float distance = length(uCameraPosition - vWorld);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color.rgb = mix(color.rgb, uFogColor, fog);
  }
  if (color.a <= 0.002) discard;
  outColor = color;
}
)";

}  // namespace qv::shaders
