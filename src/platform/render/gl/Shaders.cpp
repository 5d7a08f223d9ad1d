// Shader sources without their #version line (ShaderDialect adds it), valid GLSL 3.30 core and
// GLSL ES 3.00 alike. Colours arrive as the artist picked them (display space); the lit shader
// lights in linear space and converts back, everything drawn flat (UI, sprites) stays as is.
#include "platform/render/gl/GLProgram.h"

namespace shaders {

// Each instance brings its model matrix as four columns in locations 4 to 7 and its normal matrix
// in 8 to 10, whose spare w parts carry the two flags. Location 3 is skipped here; the outline
// shader reads its smooth normals there. vShadowPos is used without a divide by w, so
// uShadowMatrix must be an affine (orthographic) transform, and it has to map the shadowed area to
// 0..1, the range Shadow() tests.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;   // normal matrix columns; w: receive shadows, unlit
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadowPos;
flat out vec2 vFlags;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColor = aColor * iColor;
    // Sampling the shadow map a little off the surface keeps flat faces free of acne.
    vec3 n = normalize(vNormal);
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
    vFlags = vec2(iNormal0.w, iNormal1.w);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadowPos;
flat in vec2 vFlags;
uniform vec3 uToLight;      // unit vector towards the light
uniform vec3 uLightColor;   // linear, times intensity
uniform vec3 uAmbient;      // linear
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Shadow() {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear comparisons: a soft 3x3-texel edge for the cost of four taps.
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2( 0.75, -0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75,  0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2( 0.75,  0.75) * uShadowTexel, p.z));
    return s * 0.25;
}

void main() {
    if (vFlags.y > 0.5) {
        fragColor = vColor;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 albedo = pow(vColor.rgb, vec3(2.2));
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = 1.0;
    if (uShadows != 0 && vFlags.x > 0.5 && ndl > 0.0) lit = mix(1.0 - uShadowStrength, 1.0, Shadow());
    // Sky from above, a dimmer bounce from the floor: gives low-poly faces their separation.
    float hemi = mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 light = uAmbient * hemi + uLightColor * ndl * lit;
    vec3 c = albedo * light;
    c = c / (1.0 + 0.15 * c);  // gentle roll-off instead of hard clipping on bright faces
    fragColor = vec4(pow(c * 1.15, vec3(1.0 / 2.2)), vColor.a);
}
)";

// Places meshes as the light sees them. The model columns sit in the same locations as in
// kLitVertex, so the same instance layout serves both; the two must build the same matrix, or
// shadows would come loose from their meshes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// Empty because the pass needs only depth, which is written without any shader output. It still
// has to exist: GLES will not link a program that lacks a fragment shader.
const char* const kShadowFragment = R"(
void main() {}
)";

// The mesh pushed out along its averaged normals by a fixed number of pixels on screen.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 clip = uViewProj * uModel * vec4(aPos, 1.0);
    vec3 n = uNormalMatrix * aSmoothNormal;
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy * uViewport;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";

// One flat colour for the whole rim, written out without lighting or conversion.
const char* const kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Spans the quad along uRight and uUp, so it faces the camera when these are the camera's own
// axes. v runs downwards to suit textures stored top row first: the upper left corner (-0.5, 0.5)
// gets uv (0, 0).
const char* const kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;    // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;   // world position, width
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iHeightRot; // height, rotation (radians)
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    float c = cos(iHeightRot.y), s = sin(iHeightRot.y);
    vec2 p = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * vec2(iPosSize.w, iHeightRot.x);
    vec3 world = iPosSize.xyz + uRight * p.x + uUp * p.y;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Without a texture, d is 0 at the centre and 1 where the dot touches the quad's sides, so the
// corners fall away. uSoftness is the share of the radius that fades: at 0.5, alpha is full up to
// d = 0.5, half at 0.75 and zero at 1. The fade is kept at least about a pixel wide by fwidth,
// which smooths hard dots and keeps smoothstep's two edges apart.
const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform float uSoftness;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (uTextured != 0) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else {
        float d = length(vUv - 0.5) * 2.0;
        float aa = max(fwidth(d), 1e-4);
        float a = 1.0 - smoothstep(1.0 - max(uSoftness, aa), 1.0, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    }
    if (fragColor.a <= 0.004) discard;
}
)";

// Turns pixels from the bottom-left into clip space: on a 1280x720 screen (0, 0) becomes (-1, -1)
// and (640, 360) the centre. Everything gets depth 0, so overlap depends on draw order. Shape and
// mode are flat and must be the same at all corners of an element.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode arrives as a float, hence the tests halfway between its values. Glyphs take only
// coverage from the atlas's red channel and keep their own colour. The rect test applies to all
// three modes. For half size 50x20, radius 8 and softness 1, the corner (50, 20) has q = (8, 8)
// and d = 11.3 - 8 = 3.3, so it is cut away, while the middle of a side has d = 0 and half alpha.
// Softness is a divisor and must be above 0.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;   // half size, corner radius, softness
flat in float vMode;   // 0 solid, 1 texture, 2 glyph
uniform sampler2D uAtlas;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vMode > 1.5) {
        c.a *= texture(uAtlas, vUv).r;
    } else if (vMode > 0.5) {
        c *= texture(uTexture, vUv);
    }
    // Signed distance to the (rounded) rect edge in pixels; the feather lies inside the rect.
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    c.a *= clamp((0.5 - d) / vShape.w, 0.0, 1.0);
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

}  // namespace shaders
